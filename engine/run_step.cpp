// The run's step, and a code keyed in automatic mode.
#include <climits>

#include "calc_engine.h"
#include "opcodes.h"

int TCalcEngine::RunStep() {
  if (Running && PCInRange()) NotifyFillAll();
  const int cells = RunInstruction();
  if (cells > 0) NotifyRefresh();
  return cells;
}

void TCalcEngine::ExecuteKeyed(int code) {
  if (ProgMode) {
    Execute(code);
    return;
  }
  // Return addresses are kept less one, as a program's call pushes the step of its address
  // byte; pushing PC - 1 brings a keyed call's В/О back to the step PC stands on now.
  const bool keyedCall = JumpState == 0 && ops::HandlerFor(code) == ops::IndirectCall;
  if (keyedCall && PC != INT_MIN) --PC;
  Jumped = 0;
  Execute(code);
  if (Jumped && PC != INT_MAX) ++PC;
}
