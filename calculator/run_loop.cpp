// The run loop of TCalculator and what it offers for debugging programs: breakpoints, the
// trace, the report of a run and the fields a key, step or run changed.
#include <QSaveFile>
#include <chrono>
#include <cstring>
#include <limits>

#include "calculator.h"
#include "key_table.h"
#include "listing_glyphs.h"
#include "trace_csv.h"

namespace {

// At speed 0 the program runs in slices of this length between passes of the event loop: long
// enough that the views, brought up to date once a slice, cost little beside the steps, short
// enough that a key stops the run at once.
constexpr int64_t SliceNs = 5'000'000;
// The clock is read once per this many instructions of a slice, so a slice ends after a multiple
// of it: a short loop whose length divides it is then always left at the same place.
constexpr int ClockEvery = 64;

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

const char* StopReasonWord(TStopReason reason) {
  switch (reason) {
    case TStopReason::None:
      return "none";
    case TStopReason::RunStop:
      return "run-stop";
    case TStopReason::Key:
      return "key";
    case TStopReason::Breakpoint:
      return "breakpoint";
    case TStopReason::OutOfRange:
      return "out-of-range";
    case TStopReason::Power:
      return "power";
    case TStopReason::StepLimit:
      return "step-limit";
  }
  return "none";
}

void TCalculator::PressKey(int tag) {
  if (tag == keys::RunStop && breakStop_) {
    ResumeFromBreakpoint();
    return;
  }
  breakStop_ = false;
  // A key pressed while a program runs adds its change to the run's.
  if (!Engine.Running) TakeWatchBase();
  Engine.DecodeKey(tag);
}

// С/П keyed after a breakpoint stop goes on as if the run had never stopped: the machine's С/П
// would end a number being keyed in and drop a jump waiting for its address, and a breakpoint
// must not change what the program computes. Any other key first makes it the machine's С/П.
void TCalculator::ResumeFromBreakpoint() {
  breakStop_ = false;
  MarkChanged();
  TakeWatchBase();
  Engine.Running = 1;
  Driver.Refresh();
  Engine.NotifyRefreshView();
}

// --- Running -------------------------------------------------------------------------------------

void TCalculator::OnRefreshView() {
  // Every key ends with this refresh: a key that started or stopped a run is seen here.
  NoteRunState(TStopReason::Key);
  emit ViewChanged();
  if (!synchronous_) UpdateRunDrivers();
}

void TCalculator::RunTick() {
  NoteRunState(TStopReason::Key);
  // Speed 0 takes a slice of steps; a timer tick takes one instruction, as the speed asks (a
  // jump with its address byte is one).
  const bool slice = Settings.Speed == 0;
  FinishSteps(ExecuteSteps(slice ? std::numeric_limits<int64_t>::max() : 1, slice ? SliceNs : 0));
}

void TCalculator::ApplySpeed() {
  if (Settings.Speed != 0) Timer1.setInterval(Settings.Speed);
  UpdateRunDrivers();
}

// Both drivers tick only while a program runs, so an idle calculator sleeps: a free-running
// 10 ms timer would wake the process a hundred times a second for steps that return at once.
// At speed 0 the views follow once a slice, and painting is held and let through once a frame.
void TCalculator::UpdateRunDrivers() {
  const bool running = Engine.Running != 0;
  const bool timer = running && Settings.Speed != 0;
  if (timer != Timer1.isActive()) {
    if (timer) {
      Timer1.start();
    } else {
      Timer1.stop();
    }
  }
  const bool idle = running && Settings.Speed == 0;
  if (idle == IdleTimer.isActive()) return;
  if (idle) {
    IdleTimer.start();
  } else {
    IdleTimer.stop();
  }
  emit RepaintsHeld(idle);
}

namespace {
// The trace records every cell of an instruction, the address byte as its own step.
struct TTraceWatch {
  TTrace& trace;
  void Before(const TCalcEngine& e) { trace.Before(e); }
  void After(const TCalcEngine& e) { trace.After(e); }
};
}  // namespace

// The machine's own run step (RunInstruction: one whole instruction) with the breakpoints
// between instructions; steps are counted per cell. Everything that ends a batch (the budget,
// the end of a slice, a breakpoint) falls between instructions, never between a jump and its
// address byte, so the budget may be passed by the one cell that completes an instruction.
// The indicator and the views are brought up to date by the caller once the steps are done:
// they only show the machine, except for the error word, which ends number entry and so is
// shown after every step that leaves it, as a step by step run would.
int64_t TCalculator::ExecuteSteps(int64_t budget, int64_t sliceNs) {
  stop_ = TStopReason::None;
  const int64_t deadline = sliceNs > 0 ? NowNs() + sliceNs : 0;
  int64_t n = 0;
  for (int64_t instructions = 0; Engine.Running && n < budget; ++instructions) {
    if (deadline && instructions % ClockEvery == 0 && instructions > 0 && NowNs() >= deadline)
      break;
    if (Engine.PCInRange() && breakpoints_[size_t(Engine.PC)] && !skipBreakpoint_) {
      Engine.Running = 0;
      stop_ = TStopReason::Breakpoint;
      breakStop_ = true;
      break;
    }
    skipBreakpoint_ = false;
    const int cells =
        tracing_ ? Engine.RunInstruction(TTraceWatch{trace_}) : Engine.RunInstruction();
    if (cells == 0) {
      stop_ = TStopReason::OutOfRange;
      break;
    }
    if (Engine.Error) Driver.Refresh();
    n += cells;
    if (!Engine.Running) stop_ = TStopReason::RunStop;
  }
  runSteps_ += n;
  return n;
}

void TCalculator::FinishSteps(int64_t executed) {
  if (!Engine.Running && runActive_) EndRun(stop_);
  // A stop found outside the program memory shows nothing new: the state is the one shown
  // after the last step.
  if (executed > 0 || stop_ == TStopReason::Breakpoint) {
    Driver.Refresh();
    Engine.NotifyRefreshView();
  } else if (!synchronous_) {
    UpdateRunDrivers();
  }
}

int64_t TCalculator::RunToStop(int64_t budget) {
  synchronous_ = true;
  NoteRunState(TStopReason::Key);
  const int64_t n = ExecuteSteps(budget, 0);
  FinishSteps(n);
  synchronous_ = false;
  Steps += n;
  return n;
}

void TCalculator::NoteRunState(TStopReason cause) {
  if (Engine.Running && !runActive_) {
    StartRun();
  } else if (!Engine.Running && runActive_) {
    EndRun(cause);
  }
}

void TCalculator::StartRun() {
  runActive_ = true;
  breakStop_ = false;
  skipBreakpoint_ = true;
  runSteps_ = 0;
  runClock_.start();
}

void TCalculator::EndRun(TStopReason reason) {
  lastRun_ = RunSoFar();
  lastRun_.Reason = reason;
  runActive_ = false;
  emit RunStopped();
}

TRunReport TCalculator::RunSoFar() const {
  TRunReport r;
  if (!runActive_) return r;
  r.Steps = runSteps_;
  r.Nanoseconds = runClock_.nsecsElapsed();
  r.PC = Engine.PC;
  return r;
}

// --- Breakpoints ---------------------------------------------------------------------------------

bool TCalculator::CanBreakAt(int step) const {
  return step >= 0 && step < TCalcEngine::ProgSize && !listing::IsAddressCell(Engine.Prog, step);
}

bool TCalculator::SetBreakpoint(int step, bool on) {
  if (step < 0 || step >= TCalcEngine::ProgSize) return false;
  if (on && !CanBreakAt(step)) return false;
  if (breakpoints_[size_t(step)] != on) {
    breakpoints_[size_t(step)] = on;
    emit BreakpointsChanged();
  }
  return true;
}

bool TCalculator::ToggleBreakpoint(int step) { return SetBreakpoint(step, !HasBreakpoint(step)); }

void TCalculator::ClearBreakpoints() {
  if (breakpoints_.none()) return;
  breakpoints_.reset();
  emit BreakpointsChanged();
}

bool TCalculator::HasBreakpoint(int step) const {
  return step >= 0 && step < TCalcEngine::ProgSize && breakpoints_[size_t(step)];
}

void TCalculator::SetKeepBreakpointsOnLoad(bool keep) {
  if (keep == keepBreakpoints_) return;
  keepBreakpoints_ = keep;
  emit KeepBreakpointsChanged(keep);
}

// --- Trace ---------------------------------------------------------------------------------------

void TCalculator::SetTraceRecording(bool on) {
  if (on) trace_.Reserve();
  tracing_ = on;
}

void TCalculator::ClearTrace() { trace_.Clear(); }

bool TCalculator::ExportTrace(const QString& path, int onlyStep) {
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly)) return false;
  const std::string csv = TraceCsv(trace_, onlyStep);
  if (out.write(csv.data(), qint64(csv.size())) != qint64(csv.size())) {
    out.cancelWriting();
    return false;
  }
  return out.commit();
}

// --- Watch ---------------------------------------------------------------------------------------

double TCalculator::WatchValue(const TCalcEngine& e, int field) {
  switch (field) {
    case WatchT:
      return e.T;
    case WatchZ:
      return e.Z;
    case WatchY:
      return e.Y;
    case WatchX:
      return e.X;
    case WatchX1:
      return e.X1;
    default:
      return e.Reg[field - WatchReg0];
  }
}

void TCalculator::TakeWatchBase() {
  for (int f = 0; f < WatchCount; ++f) watchBase_[size_t(f)] = WatchValue(Engine, f);
}

uint32_t TCalculator::ChangedFields() const {
  uint32_t mask = 0;
  for (int f = 0; f < WatchCount; ++f) {
    const double now = WatchValue(Engine, f);
    // Bit for bit: a NaN that stays is no change.
    if (std::memcmp(&now, &watchBase_[size_t(f)], sizeof now) != 0) mask |= 1u << f;
  }
  return mask;
}
