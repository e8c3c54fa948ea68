// Stores and recalls, direct and indirect, and the register modification of the indirect codes.
#include <cmath>

#include "calc_engine.h"
#include "opcodes.h"

void TCalcEngine::PreModify(int n) {
  if (n < 0 || n >= RegCount) return;
  Reg[n] = std::floor(Reg[n]);
  if (n <= 3)
    Reg[n] -= 1;
  else if (n <= 6)
    Reg[n] += 1;
}

namespace {

// The register an indirect store or recall names through Reg[n], or -1 when the (already
// floored) value is no register index. NaN fails both comparisons.
int IndirectIndex(double v) {
  if (v >= 0 && v < TCalcEngine::RegCount) return static_cast<int>(v);
  return -1;
}

}  // namespace

namespace ops {

void Store(TCalcEngine& e, int code) {
  e.Reg[RegisterOf(code)] = e.X;
  e.XToDisplay();
  e.EntryState = -1;
}

void Recall(TCalcEngine& e, int code) {
  e.LiftStack();
  e.X = e.Reg[RegisterOf(code)];
  e.XToDisplay();
  e.EntryState = -1;
}

void IndirectStore(TCalcEngine& e, int code) {
  const int n = RegisterOf(code);
  e.PreModify(n);
  const int target = IndirectIndex(e.Reg[n]);
  if (target >= 0) e.Reg[target] = e.X;
  e.EntryState = -1;
}

// The stack lifts even when nothing is recalled; X then stays, now also in Y.
void IndirectRecall(TCalcEngine& e, int code) {
  const int n = RegisterOf(code);
  e.LiftStack();
  e.PreModify(n);
  const int source = IndirectIndex(e.Reg[n]);
  if (source >= 0) {
    e.X = e.Reg[source];
    e.XToDisplay();
  }
  e.EntryState = -1;
}

}  // namespace ops
