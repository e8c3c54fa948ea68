/*
 * Puts a run's report into one line of Russian text by joining the stop reason, the grouped step
 * count and a time scaled to its size, and words the speed of a run still going on.
 */
#include "run_text.h"

#include <algorithm>
#include <cmath>

std::string StopReasonText(const TRunReport& report) {
  switch (report.Reason) {
    case TStopReason::None:
      return {};
    case TStopReason::RunStop:
      return "С/П";
    case TStopReason::Key:
      return "клавиша";
    case TStopReason::Breakpoint:
      return "точка останова " + std::to_string(report.PC);
    case TStopReason::OutOfRange:
      return "шаг " + std::to_string(report.PC) + " вне 0–104";
    case TStopReason::Power:
      return "выключатель";
    case TStopReason::StepLimit:
      return "предел шагов";
  }
  return {};
}

std::string RunReportText(const TRunReport& report) {
  if (report.Reason == TStopReason::None) return {};
  const double ms = double(report.Nanoseconds) / 1e6;
  // 5.25 ms keeps two decimals, 52.4 ms is written as 52 мс, and 1500 ms becomes 1,50 с.
  const std::string time =
      ms < 1000 ? FixedNumber(ms, ms < 10 ? 2 : 0) + " мс" : FixedNumber(ms / 1000, 2) + " с";
  const std::string steps = GroupedNumber(static_cast<unsigned long long>(report.Steps));
  return "Стоп: " + StopReasonText(report) + ", шагов: " + steps + ", " + time;
}

std::string RunningText(double stepsPerSecond) {
  // The negated test also catches NaN, which fails every comparison.
  if (!(stepsPerSecond >= 0)) return "Работа…";
  return "Работа…, шагов в секунду: " +
         GroupedNumber(std::llround(std::min(stepsPerSecond, 1e15)));
}
