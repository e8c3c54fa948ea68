// The two result operations, the stack codes and the four arithmetic operations.
#include "calc_engine.h"
#include "opcodes.h"

void TCalcEngine::SetBinaryResult(double r) {
  X1 = X;
  DropStack();
  X = r;
  EntryState = -1;
  XToDisplay();
}

void TCalcEngine::SetUnaryResult(double r) {
  X1 = X;
  X = r;
  EntryState = -1;
  XToDisplay();
}

namespace ops {

void Enter(TCalcEngine& e, int) {
  e.LiftStack();
  e.XToDisplay();
  e.EntryState = 0;
}

// Every move renders X, so a value too large to show raises the error word even when X1 then
// replaces it.
void LastX(TCalcEngine& e, int) {
  e.T = e.Z;
  e.XToDisplay();
  e.Z = e.Y;
  e.XToDisplay();
  e.Y = e.X;
  e.XToDisplay();
  e.X = e.X1;
  e.XToDisplay();
}

void Add(TCalcEngine& e, int) { e.SetBinaryResult(e.X + e.Y); }
void Subtract(TCalcEngine& e, int) { e.SetBinaryResult(e.Y - e.X); }
void Multiply(TCalcEngine& e, int) { e.SetBinaryResult(e.Y * e.X); }

void Divide(TCalcEngine& e, int) {
  if (e.X == 0) {
    e.Error = 1;
    return;
  }
  e.SetBinaryResult(e.Y / e.X);
}

void Swap(TCalcEngine& e, int) {
  const double old_x = e.X;
  e.X1 = old_x;
  e.X = e.Y;
  e.Y = old_x;
  e.XToDisplay();
  e.EntryState = -1;
}

void Rotate(TCalcEngine& e, int) {
  const double old_x = e.X;
  e.X1 = old_x;
  e.X = e.Y;
  e.Y = e.Z;
  e.Z = e.T;
  e.T = old_x;
  e.XToDisplay();
}

}  // namespace ops
