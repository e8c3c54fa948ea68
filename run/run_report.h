// What a program run did: how many steps it executed, how long it took and why it stopped.
#pragma once

#include <cstdint>

enum class TStopReason {
  None,        // no run has ended yet
  RunStop,     // the program executed С/П
  Key,         // a key other than СХ was pressed
  Breakpoint,  // the next step carries a breakpoint
  OutOfRange,  // the step counter left 0..104
  Power,       // the power switch cleared the machine
  StepLimit,   // the command line's step budget ran out (the program still runs)
};

struct TRunReport {
  int64_t Steps = 0;        // steps executed by the run
  int64_t Nanoseconds = 0;  // from the start to the stop
  TStopReason Reason = TStopReason::None;
  int PC = 0;  // where it stopped
};

// Short English word for the command line: "run-stop", "key", "breakpoint", "out-of-range",
// "power", "step-limit", "none".
const char* StopReasonWord(TStopReason reason);
