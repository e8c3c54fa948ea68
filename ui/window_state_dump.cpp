#include "window_state_dump.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QToolButton>
#include <QWindow>
#include <initializer_list>
#include <string>

#include "calculator.h"
#include "indicator_text.h"
#include "main_window.h"
#include "run_report.h"
#include "settings_tab.h"
#include "state_json.h"

TWindowStateDump::TWindowStateDump(TForm1& form)
    : QObject(&form), form_(form), path_(qEnvironmentVariable("QV27_STATE_DUMP")) {
  timer_.setSingleShot(true);
  timer_.setInterval(30);
  connect(&timer_, &QTimer::timeout, this, &TWindowStateDump::Write);
}

void TWindowStateDump::Schedule() {
  if (Enabled() && !timer_.isActive()) timer_.start();
}

void TWindowStateDump::Write() {
  if (!Enabled()) return;
  const TCalculator& calc = form_.Calc();
  TJsonObject j;
  AddMachineState(j, calc);
  j.Integer("Saved", calc.FileState.Saved);
  j.String("Indicator", IndicatorText(calc.Driver));
  j.Integer("Width", form_.width());
  j.Integer("Height", form_.height());
  QWindow* window = form_.windowHandle();
  j.Integer("Shown", form_.isVisible() && window && window->isExposed() ? 1 : 0);
  j.String("Platform", QGuiApplication::platformName().toStdString());
  j.Number("Zoom", form_.Zoom());
  j.Integer("Menu", form_.MenuPanel->isVisible() ? 1 : 0);
  j.Integer("Speed", calc.Settings.Speed);
  j.String("CurFile", calc.CurFileName().toStdString());
  j.String("Page", form_.MenuPages->currentWidget()->objectName().toStdString());
  std::string breakpoints;
  for (int s = 0; s < TCalcEngine::ProgSize; ++s) {
    if (!calc.HasBreakpoint(s)) continue;
    if (!breakpoints.empty()) breakpoints += ',';
    breakpoints += std::to_string(s);
  }
  j.String("Breakpoints", breakpoints);
  j.String("RunStop", StopReasonWord(calc.LastRun().Reason));
  for (QWidget* w : std::initializer_list<QWidget*>{
           form_.MenuButton, form_.CloseButton, form_.MainPanel, form_.FileTab->FileName,
           form_.FileTab->OpenButt, form_.FileTab->SaveButt, form_.OpsTab->SaveOpsButton,
           form_.MemoTab->ProgList}) {
    const QRect r(w->mapTo(&form_, QPoint(0, 0)), w->size());
    const QString key = QStringLiteral("Geometry.") + w->objectName();
    j.String(key.toUtf8().constData(), QStringLiteral("%1,%2,%3,%4")
                                           .arg(r.x())
                                           .arg(r.y())
                                           .arg(r.width())
                                           .arg(r.height())
                                           .toStdString());
  }
  QSaveFile out(path_);
  if (!out.open(QIODevice::WriteOnly)) return;
  out.write(QByteArray::fromStdString(j.Finish() + "\n"));
  out.commit();
}
