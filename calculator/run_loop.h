// The timers that step a running program: a tick per instruction at speeds above 0, slices of
// steps between passes of the event loop at speed 0 (with repaints held, let through by the
// views at the display's rate). Neither ticks unless a program runs, so an idle calculator
// sleeps. Everything else about a run (stop rules, breakpoints, the trace, the report) is the
// core's; the loop only calls its RunSlice.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include "calculator_core.h"
#include "file_access.h"

class TRunLoop : public QObject {
  Q_OBJECT

 public:
  // The core outlives this object.
  explicit TRunLoop(TCalculatorCore& core, QObject* parent = nullptr);

  // After anything that may have started or stopped a run or changed the speed: the timers
  // follow the machine.
  void Follow();

  bool TimerTicking() const { return timer_.isActive(); }
  bool IdleTicking() const { return idle_.isActive(); }
  int TimerInterval() const { return timer_.interval(); }

  // The trace as CSV (trace_csv.h), all of it or only the steps run at `onlyStep`, written as a
  // save writes (WriteFileSafely): not Ok, with the reason, when the file could not be written.
  TSaveResult ExportTrace(const QString& path, int onlyStep = -1) const;

 signals:
  // Speed 0 runs with repaints held; the views let them through at the display's rate.
  void RepaintsHeld(bool hold);

 private:
  void Tick();

  TCalculatorCore& core_;
  QTimer timer_;
  QTimer idle_;
};
