/*
 * Drives the engine in batches and keeps the record of a run around them. Execute moves the
 * machine and leaves the reason for a stop in stop_; NoteRunState and NoteStepsDone compare the
 * engine's Running flag with runActive_ to open or close the run, and End freezes the report that
 * RunReportLine prints. The start has to be noted before Execute, because Start zeroes the step
 * count and arms the breakpoint skip.
 */
#include "run_control.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "c_locale.h"
#include "listing_glyphs.h"

namespace {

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

namespace {

// The trace records every cell of an instruction, the address byte as its own step.
struct TTraceWatch {
  TTrace& trace;
  void Before(const TCalcEngine& e) { trace.Before(e); }
  void After(const TCalcEngine& e) { trace.After(e); }
};

}  // namespace

int64_t TRunControl::Execute(int64_t budget, int64_t sliceNs) {
  // A batch that ends on its budget or slice leaves None here, since the program is still running.
  stop_ = TStopReason::None;
  const int64_t deadline = sliceNs > 0 ? NowNs() + sliceNs : 0;
  int64_t n = 0;
  for (int64_t instructions = 0; engine_.Running && n < budget; ++instructions) {
    // The first reading comes after 64 instructions, so even a slice that is already over makes
    // progress.
    if (deadline && instructions % ClockEvery == 0 && instructions > 0 && NowNs() >= deadline)
      break;
    // The range test comes first because PC indexes the bitset.
    if (engine_.PCInRange() && breakpoints_[size_t(engine_.PC)] && !skipBreakpoint_) {
      engine_.Running = 0;
      stop_ = TStopReason::Breakpoint;
      breakStop_ = true;
      break;
    }
    skipBreakpoint_ = false;
    const int cells =
        tracing_ ? engine_.RunInstruction(TTraceWatch{trace_}) : engine_.RunInstruction();
    if (cells == 0) {
      stop_ = TStopReason::OutOfRange;
      break;
    }
    if (engine_.Error) driver_.Refresh();
    // With a budget of 1, a two-cell jump still completes and 2 is returned.
    n += cells;
    if (!engine_.Running) stop_ = TStopReason::RunStop;
  }
  runSteps_ += n;
  return n;
}

bool TRunControl::NoteRunState(TStopReason cause) {
  // Only a change of the flag counts, so calling this again during the same run does not restart
  // its counters.
  if (engine_.Running && !runActive_) {
    Start();
  } else if (!engine_.Running && runActive_) {
    End(cause);
    return true;
  }
  return false;
}

bool TRunControl::NoteStepsDone() {
  if (engine_.Running || !runActive_) return false;
  End(stop_);
  return true;
}

void TRunControl::Resume() {
  breakStop_ = false;
  engine_.Running = 1;
}

bool TRunControl::CanBreakAt(int step) const {
  return step >= 0 && step < TCalcEngine::ProgSize && !listing::IsAddressCell(engine_.Prog, step);
}

bool TRunControl::Set(int step, bool on, bool* changed) {
  if (changed) *changed = false;
  if (step < 0 || step >= TCalcEngine::ProgSize) return false;
  // Clearing is not refused on an address cell, so a mark can be removed after the program under
  // it has changed.
  if (on && !CanBreakAt(step)) return false;
  if (breakpoints_[size_t(step)] != on) {
    breakpoints_[size_t(step)] = on;
    if (changed) *changed = true;
  }
  return true;
}

bool TRunControl::Clear() {
  if (breakpoints_.none()) return false;
  breakpoints_.reset();
  return true;
}

void TRunControl::SetTracing(bool on) {
  if (on) trace_.Reserve();
  tracing_ = on;
}

void TRunControl::Start() {
  runActive_ = true;
  breakStop_ = false;
  skipBreakpoint_ = true;
  runSteps_ = 0;
  runStartNs_ = NowNs();
}

void TRunControl::End(TStopReason reason) {
  // SoFar has to be taken while runActive_ is still set; afterwards it returns an empty report.
  lastRun_ = SoFar();
  lastRun_.Reason = reason;
  runActive_ = false;
}

TRunReport TRunControl::SoFar() const {
  TRunReport r;
  if (!runActive_) return r;
  r.Steps = runSteps_;
  r.Nanoseconds = NowNs() - runStartNs_;
  r.PC = engine_.PC;
  return r;
}

std::string RunReportLine(const TRunControl& run, bool ran, size_t n) {
  const std::string head = "run " + std::to_string(n) + ": ";
  if (!ran) return head + "no run";
  TRunReport r = run.Last();
  // During a run Last() still describes the run before it.
  if (run.Active()) {
    r = run.SoFar();
    r.Reason = TStopReason::StepLimit;
  }
  // '.' whatever the locale: the line's fields are separated by commas.
  const std::string seconds = CFormat("%.6f", double(r.Nanoseconds) / 1e9);
  return head + "steps " + std::to_string(r.Steps) + ", seconds " + seconds + ", stop " +
         StopReasonWord(r.Reason) + ", PC " + std::to_string(r.PC);
}
