// Placeholder until the operations land.
#include "calc_engine.h"
#include "opcodes.h"

namespace ops {

void Enter(TCalcEngine&, int) {}
void LastX(TCalcEngine&, int) {}
void Add(TCalcEngine&, int) {}
void Subtract(TCalcEngine&, int) {}
void Multiply(TCalcEngine&, int) {}
void Divide(TCalcEngine&, int) {}
void Swap(TCalcEngine&, int) {}
void Pow10(TCalcEngine&, int) {}
void Exp(TCalcEngine&, int) {}
void Lg(TCalcEngine&, int) {}
void Ln(TCalcEngine&, int) {}
void ArcSin(TCalcEngine&, int) {}
void ArcCos(TCalcEngine&, int) {}
void ArcTan(TCalcEngine&, int) {}
void Sin(TCalcEngine&, int) {}
void Cos(TCalcEngine&, int) {}
void Tan(TCalcEngine&, int) {}
void Pi(TCalcEngine&, int) {}
void Sqrt(TCalcEngine&, int) {}
void Square(TCalcEngine&, int) {}
void Reciprocal(TCalcEngine&, int) {}
void Power(TCalcEngine&, int) {}
void Rotate(TCalcEngine&, int) {}
void DegMinToDeg(TCalcEngine&, int) {}
void DegToDegMinSec(TCalcEngine&, int) {}
void DegMinSecToDeg(TCalcEngine&, int) {}
void Abs(TCalcEngine&, int) {}
void Signum(TCalcEngine&, int) {}
void DegToDegMin(TCalcEngine&, int) {}
void IntPart(TCalcEngine&, int) {}
void FracPart(TCalcEngine&, int) {}
void Max(TCalcEngine&, int) {}
void Random(TCalcEngine&, int) {}

}  // namespace ops

void TCalcEngine::SetBinaryResult(double) {}
void TCalcEngine::SetUnaryResult(double) {}
void TCalcEngine::PreModify(int) {}
void TCalcEngine::RunStep() {}
void TCalcEngine::StepOnce() {}
