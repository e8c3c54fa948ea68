// Placeholder until the operations land.
#include "calc_engine.h"
#include "opcodes.h"

namespace ops {

void Store(TCalcEngine&, int) {}
void Recall(TCalcEngine&, int) {}
void IndirectStore(TCalcEngine&, int) {}
void IndirectRecall(TCalcEngine&, int) {}

}  // namespace ops
