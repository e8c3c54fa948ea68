// One program step, shared by the run and the single step.
#include <climits>

#include "calc_engine.h"

void TCalcEngine::StepOnce() {
  if (!PCInRange()) return;
  Execute(Prog[PC]);
  // A return can bring back any PC pushed from the keyboard; at INT_MAX the counter stays put
  // (outside the program memory, so a run stops) instead of overflowing.
  if (PC != INT_MAX) ++PC;
}

void TCalcEngine::RunStep() {
  if (!Running) return;
  if (!PCInRange()) {
    Running = 0;
    return;
  }
  NotifyFillAll();
  StepOnce();
  NotifyRefresh();
  NotifyRefreshView();
}
