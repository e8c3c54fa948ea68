// Placeholder until the operations land.
#include "calc_engine.h"
#include "opcodes.h"

namespace ops {

void Digit(TCalcEngine&, int) {}
void Point(TCalcEngine&, int) {}
void ChangeSign(TCalcEngine&, int) {}
void EnterExponent(TCalcEngine&, int) {}
void ClearX(TCalcEngine&, int) {}

}  // namespace ops

void TCalcEngine::DecodeKey(int) {}
