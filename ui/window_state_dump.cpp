/*
 * Gathers the calculator's state and the window's facts into one JSON object and replaces a file
 * with it. Requests and expose events end in Schedule, which starts a short single-shot timer; its
 * timeout runs DumpNow, which completes the facts and hands them to WriteWindowState. The path is
 * read from the environment once, at construction; while it is empty, Schedule and DumpNow return
 * at once.
 */
#include "window_state_dump.h"

#include <QGuiApplication>
#include <QSaveFile>
#include <QWidget>
#include <QWindow>

#include "calculator.h"
#include "indicator_text.h"
#include "run_report.h"

void WriteWindowState(const QString& path, const TCalculator& calc, const TWindowFacts& window) {
  TJsonObject j;
  calc.Core().AddState(j);
  j.Integer("Saved", calc.Core().Saved() ? 1 : 0);
  j.String("Indicator", IndicatorText(calc.Core().Driver()));
  j.Integer("Width", window.Width);
  j.Integer("Height", window.Height);
  j.Integer("Shown", window.Shown ? 1 : 0);
  j.String("Platform", window.Platform);
  j.Number("Zoom", window.Zoom);
  j.Integer("Menu", window.Menu ? 1 : 0);
  j.Integer("Speed", calc.Core().Settings().Speed);
  j.String("CurFile", calc.Files().CurFileName().toStdString());
  j.String("Page", window.Page);
  j.String("StartupProblems", window.StartupProblems);
  std::string breakpoints;
  for (int s = 0; s < TCalcEngine::ProgSize; ++s) {
    // Steps come out in ascending order with commas between them: breakpoints at 3 and 12 give
    // "3,12", none gives an empty text.
    if (!calc.Core().HasBreakpoint(s)) continue;
    if (!breakpoints.empty()) breakpoints += ',';
    breakpoints += std::to_string(s);
  }
  j.String("Breakpoints", breakpoints);
  j.String("RunStop", StopReasonWord(calc.Core().LastRun().Reason));
  j.String("FileDescr", calc.Core().FileDescr().Text());
  for (const auto& [name, text] : window.Texts) j.String(name.c_str(), text);
  for (const auto& [name, r] : window.Controls) {
    j.String(("Geometry." + name).c_str(), QStringLiteral("%1,%2,%3,%4")
                                               .arg(r.x())
                                               .arg(r.y())
                                               .arg(r.width())
                                               .arg(r.height())
                                               .toStdString());
  }
  // QSaveFile writes beside the target and renames on commit, so a test that polls the path sees
  // the old state or the new one, not half a line.
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly)) return;
  out.write(QByteArray::fromStdString(j.Finish() + "\n"));
  out.commit();
}

TStateDump::TStateDump(const TCalculator& calc, QWidget& window,
                       std::function<TWindowFacts()> facts)
    : QObject(&window), calc_(calc), window_(window), facts_(std::move(facts)) {
  path_ = qEnvironmentVariable("QV27_STATE_DUMP");
  timer_.setSingleShot(true);
  timer_.setInterval(30);
  connect(&timer_, &QTimer::timeout, this, &TStateDump::DumpNow);
  connect(&calc.Files(), &TFileSession::FileWritten, this, &TStateDump::Schedule);
  connect(&calc, &TCalculator::BreakpointsChanged, this, &TStateDump::Schedule);
  window.winId();  // creates the platform window
  // Expose events go to the QWindow, not to the widget, so the filter sits on the handle, which
  // exists only after winId().
  window.windowHandle()->installEventFilter(this);
}

void TStateDump::Schedule() {
  // A running timer is not restarted: a burst of requests gives one dump 30 ms after the first,
  // and a steady stream cannot put it off.
  if (!path_.isEmpty() && !timer_.isActive()) timer_.start();
}

void TStateDump::DumpNow() {
  if (path_.isEmpty()) return;
  if (!problemsTaken_) {
    for (const TFileSession::TStartupProblem& p : calc_.Files().StartupProblems())
      startupProblems_ += (startupProblems_.empty() ? "" : "\n") + p.Path.toStdString();
    problemsTaken_ = true;
  }
  TWindowFacts facts = facts_();
  // These assignments come after facts_() and replace whatever it put into the same fields.
  facts.StartupProblems = startupProblems_;
  facts.Width = window_.width();
  facts.Height = window_.height();
  facts.Shown =
      window_.isVisible() && window_.windowHandle() && window_.windowHandle()->isExposed();
  facts.Platform = QGuiApplication::platformName().toStdString();
  WriteWindowState(path_, calc_, facts);
}

bool TStateDump::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::Expose && watched == window_.windowHandle()) Schedule();
  return QObject::eventFilter(watched, e);
}
