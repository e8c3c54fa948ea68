#include "run_loop.h"

#include <QByteArray>
#include <cstring>
#include <limits>

#include "key_table.h"
#include "trace_csv.h"

namespace {

// At speed 0 the program runs in slices of this length between passes of the event loop: long
// enough that the views, brought up to date once a slice, cost little beside the steps, short
// enough that a key stops the run at once.
constexpr int64_t SliceNs = 5'000'000;

}  // namespace

TRunLoop::TRunLoop(TCalcEngine& engine, TIndicatorDriver& driver, QObject* parent)
    : QObject(parent), engine_(engine), driver_(driver) {
  timer_.setInterval(speed_);
  connect(&timer_, &QTimer::timeout, this, &TRunLoop::Tick);
  idle_.setInterval(0);
  connect(&idle_, &QTimer::timeout, this, &TRunLoop::Tick);
  TakeWatchBase();
}

void TRunLoop::PressKey(int tag) {
  if (tag == keys::RunStop && run_.BreakStop()) {
    // С/П keyed after a breakpoint stop goes on as if the run had never stopped: the machine's
    // С/П would end a number being keyed in and drop a jump waiting for its address, and a
    // breakpoint must not change what the program computes. It changes the machine as a key
    // does.
    engine_.NotifySaved(0);
    TakeWatchBase();
    run_.Resume();
    driver_.Refresh();
    return;
  }
  run_.ForgetBreakStop();
  if (!engine_.Running) TakeWatchBase();
  engine_.DecodeKey(tag);
}

void TRunLoop::Follow() {
  NoteRunState(TStopReason::Key);
  if (!synchronous_) UpdateTimers();
}

void TRunLoop::MachineReplaced(TReplaced how) {
  run_.ForgetBreakStop();
  if (how == TReplaced::Power) {
    NoteRunState(TStopReason::Power);
    ClearBreakpoints();
  } else if (!keepBreakpoints_) {
    ClearBreakpoints();
  }
  if (how != TReplaced::Listing) TakeWatchBase();
}

void TRunLoop::SetSpeed(int ms) {
  speed_ = ms;
  if (speed_ != 0) timer_.setInterval(speed_);
  UpdateTimers();
}

// --- Running -------------------------------------------------------------------------------------

void TRunLoop::Tick() {
  NoteRunState(TStopReason::Key);
  // Speed 0 takes a slice of steps; a timer tick takes one instruction, as the speed asks (a
  // jump with its address byte is one).
  const bool slice = speed_ == 0;
  FinishSteps(run_.Execute(slice ? std::numeric_limits<int64_t>::max() : 1, slice ? SliceNs : 0));
}

// Both timers tick only while a program runs, so an idle calculator sleeps: a free-running
// 10 ms timer would wake the process a hundred times a second for steps that return at once.
// At speed 0 the views follow once a slice, and painting is held and let through once a frame.
void TRunLoop::UpdateTimers() {
  const bool running = engine_.Running != 0;
  const bool timer = running && speed_ != 0;
  if (timer != timer_.isActive()) {
    if (timer) {
      timer_.start();
    } else {
      timer_.stop();
    }
  }
  const bool idle = running && speed_ == 0;
  if (idle == idle_.isActive()) return;
  if (idle) {
    idle_.start();
  } else {
    idle_.stop();
  }
  emit RepaintsHeld(idle);
}

void TRunLoop::FinishSteps(int64_t executed) {
  if (run_.NoteStepsDone()) emit RunStopped();
  // A stop found outside the program memory shows nothing new: the state is the one shown
  // after the last step.
  if (executed > 0 || run_.Stop() == TStopReason::Breakpoint) {
    driver_.Refresh();
    emit Stepped();
  }
  if (!synchronous_) UpdateTimers();
}

int64_t TRunLoop::RunToStop(int64_t budget) {
  synchronous_ = true;
  NoteRunState(TStopReason::Key);
  const int64_t n = run_.Execute(budget);
  FinishSteps(n);
  synchronous_ = false;
  stepsRunToStop_ += n;
  return n;
}

void TRunLoop::NoteRunState(TStopReason cause) {
  const bool wasActive = run_.Active();
  if (run_.NoteRunState(cause)) emit RunStopped();
  if (!wasActive && run_.Active()) emit RunStarted();
}

// --- Breakpoints ---------------------------------------------------------------------------------

bool TRunLoop::SetBreakpoint(int step, bool on) {
  bool changed = false;
  if (!run_.Set(step, on, &changed)) return false;
  if (changed) emit BreakpointsChanged();
  return true;
}

void TRunLoop::ClearBreakpoints() {
  if (run_.Clear()) emit BreakpointsChanged();
}

void TRunLoop::SetKeepBreakpointsOnLoad(bool keep) {
  if (keep == keepBreakpoints_) return;
  keepBreakpoints_ = keep;
  emit KeepBreakpointsChanged(keep);
}

TSaveResult TRunLoop::ExportTrace(const QString& path, int onlyStep) const {
  // The same writer as a save: only a regular file is replaced, a failed write says why.
  return WriteFileSafely(path, QByteArray::fromStdString(TraceCsv(run_.Trace(), onlyStep)));
}

// --- Changed fields ------------------------------------------------------------------------------

namespace {

double WatchValue(const TCalcEngine& e, int field) {
  switch (field) {
    case TRunLoop::WatchT:
      return e.T;
    case TRunLoop::WatchZ:
      return e.Z;
    case TRunLoop::WatchY:
      return e.Y;
    case TRunLoop::WatchX:
      return e.X;
    case TRunLoop::WatchX1:
      return e.X1;
    default:
      return e.Reg[field - TRunLoop::WatchReg0];
  }
}

}  // namespace

void TRunLoop::TakeWatchBase() {
  for (int f = 0; f < WatchCount; ++f) watchBase_[size_t(f)] = WatchValue(engine_, f);
}

void TRunLoop::ForgetChange(int field) {
  if (field >= 0 && field < WatchCount) watchBase_[size_t(field)] = WatchValue(engine_, field);
}

uint32_t TRunLoop::ChangedFields() const {
  uint32_t mask = 0;
  for (int f = 0; f < WatchCount; ++f) {
    const double now = WatchValue(engine_, f);
    // Bit for bit: a NaN that stays is no change.
    if (std::memcmp(&now, &watchBase_[size_t(f)], sizeof now) != 0) mask |= 1u << f;
  }
  return mask;
}
