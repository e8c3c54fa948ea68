// Placeholder until the operations land.
#include "calc_engine.h"
#include "opcodes.h"

namespace ops {

void RunStop(TCalcEngine&, int) {}
void Return(TCalcEngine&, int) {}
void PendingJump(TCalcEngine&, int) {}
void IndirectJumpIfNotZero(TCalcEngine&, int) {}
void IndirectGoto(TCalcEngine&, int) {}
void IndirectJumpIfGE(TCalcEngine&, int) {}
void IndirectCall(TCalcEngine&, int) {}
void IndirectJumpIfLT(TCalcEngine&, int) {}
void IndirectJumpIfZero(TCalcEngine&, int) {}
void AddressByte(TCalcEngine&, int) {}

}  // namespace ops
