// The run loop under the calculator: what steps a running program (a timer tick per instruction
// at speeds above 0, slices of steps between passes of the event loop at speed 0, or a whole
// run at once for the command line), with the run control's breakpoints, trace and run
// reports, and the stack and register fields a key, step or run changed.
//
// The loop steps the machine and says so (Stepped); the calculator shows it. It knows nothing
// of files, settings or views.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>

#include "calc_engine.h"
#include "file_access.h"
#include "indicator_driver.h"
#include "run_control.h"
#include "run_report.h"
#include "trace.h"

class TRunLoop : public QObject {
  Q_OBJECT

 public:
  // Both outlive this object.
  TRunLoop(TCalcEngine& engine, TIndicatorDriver& driver, QObject* parent = nullptr);

  // --- What the calculator tells the loop ------------------------------------------------------
  // A calculator key (a click or a mapped PC key). С/П right after a run stopped at a
  // breakpoint resumes the run exactly where it stopped; any other key ends that stop and goes
  // to the machine. A key pressed while a program runs adds its change to the run's.
  void PressKey(int tag);
  // After anything that may have started or stopped a run (a key, a step of the loop): the run
  // report and the timers follow the machine.
  void Follow();
  // Anything done to the machine that is not a key (a step chosen, the mode switched) ends a
  // breakpoint stop.
  void ForgetBreakStop() { run_.ForgetBreakStop(); }
  // The program was replaced. A load and a listing clear the breakpoints unless they are kept
  // across loads; the power switch ends a run and clears them always. A load and the power
  // switch also start the changed-field marks afresh.
  enum class TReplaced { Load, Listing, Power };
  void MachineReplaced(TReplaced how);
  // A value typed into a stack or register field is no change made by a key or a step.
  void ForgetChange(int field);
  // Milliseconds between steps; 0 runs as fast as the event loop allows.
  void SetSpeed(int ms);

  // --- Running ---------------------------------------------------------------------------------
  // Steps the running program without an event loop until it stops or `budget` steps have
  // run; returns the steps executed (the command line's "run"). Steps are cells, and a run
  // stops only between whole instructions: when the budget ends between a jump and its
  // address byte, the address byte still runs, and one step more than the budget is taken.
  int64_t RunToStop(int64_t budget);
  // All the steps RunToStop executed so far (the command line's budget is for all its runs).
  int64_t StepsRunToStop() const { return stepsRunToStop_; }

  // What steps the program now: the timer at speeds above 0, the event loop's idle passes at
  // speed 0; neither ticks unless a program runs.
  bool TimerTicking() const { return timer_.isActive(); }
  bool IdleTicking() const { return idle_.isActive(); }
  int TimerInterval() const { return timer_.interval(); }

  // What the last run that ended did, and the run going on now.
  const TRunReport& LastRun() const { return run_.Last(); }
  bool RunInProgress() const { return run_.Active(); }
  TRunReport RunSoFar() const { return run_.SoFar(); }
  // The run and its debugging state, for the command-line runner's report.
  const TRunControl& Run() const { return run_; }

  // --- Debugging -------------------------------------------------------------------------------
  // A run, at any speed, stops before executing a step that carries a breakpoint, as a key
  // would stop it; С/П then executes that step and goes on. The single step ignores them.
  // They are never written into a file. A step outside 0..104 is refused (false), and so is
  // setting one on a cell the listing shows as an address: a run steps over an address byte
  // with its jump, so a breakpoint there would never be reached.
  using TBreakpoints = TRunControl::TBreakpoints;
  bool SetBreakpoint(int step, bool on);
  bool CanBreakAt(int step) const { return run_.CanBreakAt(step); }
  bool ToggleBreakpoint(int step) { return SetBreakpoint(step, !HasBreakpoint(step)); }
  void ClearBreakpoints();
  bool HasBreakpoint(int step) const { return run_.Has(step); }
  const TBreakpoints& Breakpoints() const { return run_.Breakpoints(); }
  bool KeepBreakpointsOnLoad() const { return keepBreakpoints_; }
  void SetKeepBreakpointsOnLoad(bool keep);

  // The trace of executed steps: recorded only while switched on (the trace view is open, or
  // the command line asked for it).
  void SetTraceRecording(bool on) { run_.SetTracing(on); }
  bool TraceRecording() const { return run_.Tracing(); }
  const TTrace& Trace() const { return run_.Trace(); }
  void ClearTrace() { run_.ClearTrace(); }
  // The trace as CSV (trace_csv.h), all of it or only the steps run at `onlyStep`, written as a
  // save writes (WriteFileSafely): not Ok, with the reason, when the file could not be written.
  TSaveResult ExportTrace(const QString& path, int onlyStep = -1) const;

  // The stack and register fields the last key, step or run changed: bit WatchT.. WatchX1 for
  // the stack, WatchReg0 + n for register n. A run counts from its start to its stop.
  enum TWatchField { WatchT, WatchZ, WatchY, WatchX, WatchX1, WatchReg0 };
  static constexpr int WatchCount = WatchReg0 + TCalcEngine::RegCount;
  uint32_t ChangedFields() const;

 signals:
  void RunStarted();
  // Steps of a run were executed: the machine is to be shown.
  void Stepped();
  // A run ended; LastRun() tells what it did.
  void RunStopped();
  // Speed 0 runs with repaints held; the views let them through at the display's rate.
  void RepaintsHeld(bool hold);
  void BreakpointsChanged();
  void KeepBreakpointsChanged(bool keep);

 private:
  void Tick();
  void UpdateTimers();
  // After steps of a run: ends the run if it stopped and has the state reached shown.
  void FinishSteps(int64_t executed);
  // A run starts when Running turns on and ends when it turns off; `cause` is why when
  // nobody else knows better (a key: the decoder cleared Running).
  void NoteRunState(TStopReason cause);
  void TakeWatchBase();

  TCalcEngine& engine_;
  TIndicatorDriver& driver_;
  TRunControl run_{engine_, driver_};
  QTimer timer_;
  QTimer idle_;
  int speed_ = 0;
  bool synchronous_ = false;  // RunToStop is stepping: no timers
  int64_t stepsRunToStop_ = 0;
  bool keepBreakpoints_ = false;
  std::array<double, WatchCount> watchBase_{};
};
