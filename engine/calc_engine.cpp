#include "calc_engine.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "opcodes.h"

TCalcEngine::TCalcEngine() {
  Reset();
  SeedRandom(static_cast<unsigned>(std::time(nullptr)));
}

void TCalcEngine::Reset() {
  std::fill(std::begin(Reg), std::end(Reg), 0.0);
  X1 = X = Y = Z = T = 0.0;
  std::fill(std::begin(Prog), std::end(Prog), int16_t{0});
  std::fill(std::begin(RetStack), std::end(RetStack), 0);
  FShift = KShift = RegOp = AddrDigits = Error = ProgMode = Running = PC = Addr = JumpState =
      EntryState = DecPos = 0;
  Digits[0] = 0;
  PointEntered = 0;
  Jumped = 0;
  std::fill(std::begin(Digits) + 1, std::end(Digits), symbols::Blank);
  NotifyRefresh();
  NotifySaved(1);
}

void TCalcEngine::Execute(int code) {
  if (ProgMode) {
    // A code keyed while PC stands outside the program memory (stepped or run past either end)
    // is dropped and PC stays where it is: nothing is ever written outside the 105 cells.
    if (!PCInRange()) return;
    Prog[PC] = static_cast<int16_t>(code);
    ++PC;
    return;
  }
  if (JumpState != 0) {
    ops::AddressByte(*this, code);
    return;
  }
  if (ops::Handler handler = ops::HandlerFor(code)) handler(*this, code);
}

void TCalcEngine::StepOnce() {
  if (!PCInRange()) return;
  Execute(Prog[PC]);
  // A return can bring back any PC pushed from the keyboard; at INT_MAX the counter stays put
  // (outside the program memory, so a run stops) instead of overflowing.
  if (PC != INT_MAX) ++PC;
}
