// A program run over the plain machine: the stop rules between the engine's steps (С/П, the
// step counter leaving the program memory, breakpoints), the resume after a breakpoint, the
// trace, and the report of what a run did. The window's calculator, both command-line runners
// and the page step through this one class.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>

#include "calc_engine.h"
#include "indicator_driver.h"
#include "run_report.h"
#include "trace.h"

class TRunControl {
 public:
  using TBreakpoints = std::bitset<TCalcEngine::ProgSize>;

  // Both outlive this object.
  TRunControl(TCalcEngine& engine, TIndicatorDriver& driver) : engine_(engine), driver_(driver) {}

  // Steps the running program, one whole instruction at a time (the engine's RunInstruction),
  // until it stops, `budget` steps (cells) have run or, with sliceNs > 0, that much time has
  // passed (the clock is read every ClockEvery instructions, so a slice ends after a multiple
  // of them). Everything that ends a batch falls between instructions, never between a jump
  // and its address byte, so the budget may be passed by the one cell that completes an
  // instruction. A step that leaves the error shows it at once, as a step by step run would;
  // the rest of the indicator is the caller's to refresh. Returns the cells executed; Stop()
  // tells why the run stopped, if it did.
  int64_t Execute(int64_t budget, int64_t sliceNs = 0);
  // The clock is read once per this many instructions of a slice: a short loop whose length
  // divides it is then always left at the same place.
  static constexpr int ClockEvery = 64;
  TStopReason Stop() const { return stop_; }

  // A run starts when Running turns on and ends when it turns off, whoever turned it: call
  // this after anything that may have done so. `cause` is why a run ended when nobody else
  // knows better (a key: the decoder cleared Running). Returns true when a run just ended.
  bool NoteRunState(TStopReason cause);
  // Ends the run when the steps just executed stopped it. Returns true when a run ended.
  bool NoteStepsDone();

  // After a breakpoint stop and until anything else happens to the machine, С/П goes on from
  // there: Resume sets the machine running again exactly as it was.
  bool BreakStop() const { return breakStop_; }
  void ForgetBreakStop() { breakStop_ = false; }
  void Resume();

  // Breakpoints: false for a step outside 0..104, and for setting one on a cell the listing
  // shows as an address (a run steps over an address byte with its jump, so a breakpoint there
  // would never be reached). Set and Clear tell whether anything changed.
  bool CanBreakAt(int step) const;
  bool Set(int step, bool on, bool* changed = nullptr);
  bool Clear();
  bool Has(int step) const {
    return step >= 0 && step < TCalcEngine::ProgSize && breakpoints_[size_t(step)];
  }
  const TBreakpoints& Breakpoints() const { return breakpoints_; }

  // The trace, recorded while switched on.
  void SetTracing(bool on);
  bool Tracing() const { return tracing_; }
  const TTrace& Trace() const { return trace_; }
  void ClearTrace() { trace_.Clear(); }

  // The last run that ended, and the one going on now.
  const TRunReport& Last() const { return lastRun_; }
  bool Active() const { return runActive_; }
  // The machine's own run flag: on from С/П until the run stops, even before a step ran.
  bool MachineRunning() const { return engine_.Running != 0; }
  TRunReport SoFar() const;

 private:
  void Start();
  void End(TStopReason reason);

  TCalcEngine& engine_;
  TIndicatorDriver& driver_;
  TBreakpoints breakpoints_;
  TTrace trace_;
  bool tracing_ = false;
  bool runActive_ = false;
  bool skipBreakpoint_ = false;  // the first step of a run may stand on a breakpoint
  bool breakStop_ = false;       // stopped at a breakpoint, nothing done to the machine since
  TStopReason stop_ = TStopReason::None;
  int64_t runSteps_ = 0;
  int64_t runStartNs_ = 0;
  TRunReport lastRun_;
};

// "run N: steps S, seconds T, stop REASON, PC P" for the run a runner's 'run' item ended or
// left going (a step limit); "run N: no run" when no program was running.
std::string RunReportLine(const TRunControl& run, bool ran, size_t n);
