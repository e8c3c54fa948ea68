// The run loop of TCalculator and what it offers for debugging programs: breakpoints, the
// trace, the report of a run and the fields a key, step or run changed.
#include <cstring>
#include <limits>

#include "calculator.h"
#include "key_table.h"
#include "trace_csv.h"

namespace {

// At speed 0 the program runs in slices of this length between passes of the event loop: long
// enough that the views, brought up to date once a slice, cost little beside the steps, short
// enough that a key stops the run at once.
constexpr int64_t SliceNs = 5'000'000;

}  // namespace

void TCalculator::PressKey(int tag) {
  if (tag == keys::RunStop && run_.BreakStop()) {
    ResumeFromBreakpoint();
    return;
  }
  run_.ForgetBreakStop();
  // A key pressed while a program runs adds its change to the run's.
  if (!Engine.Running) TakeWatchBase();
  Engine.DecodeKey(tag);
}

// С/П keyed after a breakpoint stop goes on as if the run had never stopped: the machine's С/П
// would end a number being keyed in and drop a jump waiting for its address, and a breakpoint
// must not change what the program computes. Any other key first makes it the machine's С/П.
void TCalculator::ResumeFromBreakpoint() {
  MarkChanged();
  TakeWatchBase();
  run_.Resume();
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
  FinishSteps(run_.Execute(slice ? std::numeric_limits<int64_t>::max() : 1, slice ? SliceNs : 0));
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

void TCalculator::FinishSteps(int64_t executed) {
  if (run_.NoteStepsDone()) emit RunStopped();
  // A stop found outside the program memory shows nothing new: the state is the one shown
  // after the last step.
  if (executed > 0 || run_.Stop() == TStopReason::Breakpoint) {
    Driver.Refresh();
    Engine.NotifyRefreshView();
  } else if (!synchronous_) {
    UpdateRunDrivers();
  }
}

int64_t TCalculator::RunToStop(int64_t budget) {
  synchronous_ = true;
  NoteRunState(TStopReason::Key);
  const int64_t n = run_.Execute(budget);
  FinishSteps(n);
  synchronous_ = false;
  Steps += n;
  return n;
}

void TCalculator::NoteRunState(TStopReason cause) {
  if (run_.NoteRunState(cause)) emit RunStopped();
}

// --- Breakpoints ---------------------------------------------------------------------------------

bool TCalculator::CanBreakAt(int step) const { return run_.CanBreakAt(step); }

bool TCalculator::SetBreakpoint(int step, bool on) {
  bool changed = false;
  if (!run_.Set(step, on, &changed)) return false;
  if (changed) emit BreakpointsChanged();
  return true;
}

bool TCalculator::ToggleBreakpoint(int step) { return SetBreakpoint(step, !HasBreakpoint(step)); }

void TCalculator::ClearBreakpoints() {
  if (run_.Clear()) emit BreakpointsChanged();
}

bool TCalculator::HasBreakpoint(int step) const { return run_.Has(step); }

void TCalculator::SetKeepBreakpointsOnLoad(bool keep) {
  if (keep == keepBreakpoints_) return;
  keepBreakpoints_ = keep;
  emit KeepBreakpointsChanged(keep);
}

// --- Trace ---------------------------------------------------------------------------------------

void TCalculator::SetTraceRecording(bool on) { run_.SetTracing(on); }

void TCalculator::ClearTrace() { run_.ClearTrace(); }

TSaveResult TCalculator::ExportTrace(const QString& path, int onlyStep) {
  // The same writer as a save: only a regular file is replaced, a failed write says why.
  return WriteFileSafely(path, QByteArray::fromStdString(TraceCsv(run_.Trace(), onlyStep)));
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
