/*
 * Builds the Russian texts about program runs from plain values, keeping no state. The line for an
 * ended run wraps the stop reason with the step count and time.
 */
#include "run_info_text.h"

#include <cmath>

QLocale InterfaceLocale() { return QLocale(QLocale::Russian, QLocale::Russia); }

QString StopReasonText(const TRunReport& report) {
  switch (report.Reason) {
    case TStopReason::None:
      return {};
    case TStopReason::RunStop:
      return QStringLiteral("С/П");
    case TStopReason::Key:
      return QStringLiteral("клавиша");
    case TStopReason::Breakpoint:
      return QStringLiteral("точка останова %1").arg(report.PC);
    case TStopReason::OutOfRange:
      return QStringLiteral("шаг %1 вне 0–104").arg(report.PC);
    case TStopReason::Power:
      return QStringLiteral("выключатель");
    case TStopReason::StepLimit:
      return QStringLiteral("предел шагов");
  }
  // Reached only when Reason holds a value that no case names.
  return {};
}

QString RunInfoText(const TRunReport& report, const QLocale& locale) {
  if (report.Reason == TStopReason::None) return {};
  // 3456000 ns reads "3,46 мс", 52000000 ns "52 мс" and 1500000000 ns "1,50 с".
  const double ms = double(report.Nanoseconds) / 1e6;
  const QString time = ms < 1000 ? locale.toString(ms, 'f', ms < 10 ? 2 : 0) + QStringLiteral(" мс")
                                 : locale.toString(ms / 1000, 'f', 2) + QStringLiteral(" с");
  return QStringLiteral("Стоп: %1, шагов: %2, %3")
      .arg(StopReasonText(report), locale.toString(qlonglong(report.Steps)), time);
}

QString RunningText(double stepsPerSecond, const QLocale& locale) {
  // The negated test also catches NaN, which a plain "< 0" would let through.
  if (!(stepsPerSecond >= 0)) return QStringLiteral("Работа…");
  // The cap keeps huge or infinite rates within what llround can return.
  return QStringLiteral("Работа…, шагов в секунду: %1")
      .arg(locale.toString(qlonglong(std::llround(std::min(stepsPerSecond, 1e15)))));
}
