// The run step, its stop conditions, and whole programs with jumps, loops and subroutines.
#include <climits>
#include <string>
#include <vector>

#include "engine_test_util.h"

namespace {

// Notes the PC of every cell as it runs.
struct CellLog {
  std::vector<int>& visited;
  void Before(const TCalcEngine& e) { visited.push_back(e.PC); }
  void After(const TCalcEngine&) {}
};

// Runs from `start` and returns the PC of every cell that executed, in order (bounded).
std::vector<int> Trace(TCalcEngine& e, int start, int max_steps = 200) {
  std::vector<int> visited;
  e.PC = start;
  e.Running = 1;
  while (visited.size() < size_t(max_steps) && e.Running) e.RunInstruction(CellLog{visited});
  return visited;
}

TEST(RunStep, ExecutesOneCodeBetweenFillAndRefresh) {
  TCalcEngine e;
  std::vector<std::string> calls;
  e.Hooks.FillAll = [&] { calls.push_back("fill X=" + std::to_string(static_cast<int>(e.X))); };
  e.Hooks.Refresh = [&] { calls.push_back("refresh X=" + std::to_string(static_cast<int>(e.X))); };
  e.Reg[2] = 7;
  LoadProgram(e, {0x62}, 30);
  e.PC = 30;
  e.Running = 1;
  e.RunStep();
  EXPECT_EQ(calls, (std::vector<std::string>{"fill X=0", "refresh X=7"}));
  EXPECT_EQ(e.PC, 31);
  EXPECT_EQ(e.Running, 1);
}

TEST(RunStep, DoesNothingWhenNotRunning) {
  TCalcEngine e;
  HookRecorder rec;
  rec.Wire(e);
  LoadProgram(e, {0x20});
  const TCalcEngine before = e;
  e.RunStep();
  EXPECT_EQ(MachineDifferences(before, e), "");
  EXPECT_EQ(rec.fills + rec.refreshes, 0);
}

TEST(RunStep, StopsWithoutExecutingWhenPCIsOutsideTheMemory) {
  for (int pc : {-1, 105, 164, INT_MAX, INT_MIN}) {
    TCalcEngine e;
    HookRecorder rec;
    rec.Wire(e);
    e.PC = pc;
    e.Running = 1;
    TCalcEngine expected = e;
    expected.Running = 0;
    e.RunStep();
    EXPECT_EQ(MachineDifferences(expected, e), "") << pc;
    EXPECT_EQ(rec.fills + rec.refreshes, 0) << pc;
  }
}

TEST(StepOnce, ExecutesAndAdvances) {
  TCalcEngine e;
  e.X = 5;
  LoadProgram(e, {0x43}, 104);
  e.PC = 104;
  e.StepOnce();
  EXPECT_EQ(e.Reg[3], 5);
  EXPECT_EQ(e.PC, 105);
}

TEST(StepOnce, DoesNothingAtAllOutsideTheMemory) {
  for (int pc : {-1, -2000000000, 105, 2000000000, INT_MAX, INT_MIN}) {
    TCalcEngine e;
    e.PC = pc;
    const TCalcEngine before = e;
    e.StepOnce();
    EXPECT_EQ(MachineDifferences(before, e), "") << pc;
  }
}

// A return can bring back a PC pushed from the keyboard at any value; the advance must not
// overflow.
TEST(StepOnce, AdvanceAtTheTopOfTheIntegerRangeStaysPut) {
  TCalcEngine e;
  e.RetStack[0] = INT_MAX;
  LoadProgram(e, {0x52});
  e.PC = 0;
  e.StepOnce();
  EXPECT_EQ(e.PC, INT_MAX);
}

TEST(Programs, RunStopCodeStopsAndTheNextStartContinues) {
  TCalcEngine e;
  // 0: П→X 1, 1: С/П, 2: П→X 2, 3: С/П
  e.Reg[1] = 11;
  e.Reg[2] = 22;
  LoadProgram(e, {0x61, 0x50, 0x62, 0x50});
  EXPECT_EQ(RunFrom(e, 0), 2);
  EXPECT_EQ(e.PC, 2);
  EXPECT_EQ(e.X, 11);
  e.Execute(0x50);  // С/П keyed again
  while (e.Running) e.RunStep();
  EXPECT_EQ(e.PC, 4);
  EXPECT_EQ(e.X, 22);
  EXPECT_EQ(e.Y, 11);
}

TEST(Programs, RunPastStep104Stops) {
  TCalcEngine e;
  e.X = 3;
  LoadProgram(e, {0x44}, 104);  // X→П 4 at the last step, no С/П
  EXPECT_EQ(RunFrom(e, 104), 1);
  EXPECT_EQ(e.Running, 0);
  EXPECT_EQ(e.PC, 105);
  EXPECT_EQ(e.Reg[4], 3);
}

TEST(Programs, JumpToA5StopsWithoutExecutingMore) {
  TCalcEngine e;
  // 0: БП A5; 104: П→X 1 must never run
  LoadProgram(e, {0x51, 0xA5});
  LoadProgram(e, {0x61}, 104);
  e.Reg[1] = 9;
  EXPECT_EQ(Trace(e, 0), (std::vector<int>{0, 1}));
  EXPECT_EQ(e.PC, 105);
  EXPECT_EQ(e.Running, 0);
  EXPECT_EQ(e.X, 0);
}

TEST(Programs, JumpToA4LandsOnTheLastStep) {
  TCalcEngine e;
  LoadProgram(e, {0x51, 0xA4});
  LoadProgram(e, {0x61}, 104);
  e.Reg[1] = 9;
  EXPECT_EQ(Trace(e, 0), (std::vector<int>{0, 1, 104}));
  EXPECT_EQ(e.X, 9);
}

TEST(Programs, ConditionalJumpAtStepZero) {
  const struct {
    double x;
    std::vector<int> trace;
  } cases[] = {{0, {0, 1, 2}}, {3, {0, 1, 5}}};
  for (const auto& c : cases) {
    TCalcEngine e;
    // 0: F x=0 05, 2: С/П, 5: С/П
    LoadProgram(e, {0x5E, 0x05, 0x50, 0, 0, 0x50});
    e.X = c.x;
    EXPECT_EQ(Trace(e, 0), c.trace) << "X = " << c.x;
  }
}

// Body: K X→П 5 counts register 5 up from 100 (it names no register, so nothing is stored).
// 0: K X→П 5, 1: F L0 00, 3: С/П
TEST(Programs, LoopRunsItsBodyAsOftenAsTheCounterSays) {
  const struct {
    double counter;
    int body_runs;  // -1: never ends within the bound
  } cases[] = {{3, 3}, {1, 1}, {2, 2}, {0, -1}, {-2, -1}, {2.5, -1}};
  for (const auto& c : cases) {
    TCalcEngine e;
    LoadProgram(e, {0xB5, 0x5D, 0x00, 0x50});
    e.Reg[0] = c.counter;
    e.Reg[5] = 100;
    RunFrom(e, 0, 3000);
    if (c.body_runs >= 0) {
      EXPECT_EQ(e.Running, 0) << c.counter;
      EXPECT_EQ(e.Reg[5] - 100, c.body_runs) << c.counter;
      EXPECT_EQ(e.Reg[0], 0) << c.counter;
      EXPECT_EQ(e.PC, 4);
    } else {
      EXPECT_EQ(e.Running, 1) << c.counter;
      EXPECT_EQ(e.Reg[5] - 100, 1000) << c.counter;
    }
  }
}

TEST(Programs, CallAtStep10ReturnsToStep12) {
  TCalcEngine e;
  LoadProgram(e, {0x53, 0x50}, 10);  // 10: ПП 50
  LoadProgram(e, {0x50}, 12);        // 12: С/П
  LoadProgram(e, {0x52}, 50);        // 50: В/О
  e.PC = 10;
  e.Running = 1;
  EXPECT_EQ(e.RunStep(), 2) << "the call and its address byte are one step of the run";
  EXPECT_EQ(e.RetStack[0], 11);
  EXPECT_EQ(e.PC, 50);
  while (e.Running) e.RunStep();
  EXPECT_EQ(e.PC, 13);
}

// Level k sits at step 10k: ПП to the next level, then В/О (step 0 ends in С/П instead).
void LoadNestedCalls(TCalcEngine& e, int depth) {
  LoadProgram(e, {0x53, 0x10, 0x50});
  for (int level = 1; level < depth; ++level)
    LoadProgram(e, {0x53, (level + 1) * 16, 0x52}, 10 * level);
  LoadProgram(e, {0x52}, 10 * depth);
}

TEST(Programs, FiveNestedCallsAllReturn) {
  TCalcEngine e;
  LoadNestedCalls(e, 5);
  EXPECT_EQ(Trace(e, 0),
            (std::vector<int>{0, 1, 10, 11, 20, 21, 30, 31, 40, 41, 50, 42, 32, 22, 12, 2}));
  EXPECT_EQ(e.PC, 3);
}

// The sixth call pushes the first return address out; the last В/О then keeps returning to
// itself through the oldest address still held.
TEST(Programs, SixthNestedCallLosesTheOldestReturn) {
  TCalcEngine e;
  LoadNestedCalls(e, 6);
  EXPECT_EQ(Trace(e, 0, 22), (std::vector<int>{0,  1,  10, 11, 20, 21, 30, 31, 40, 41, 50,
                                               51, 60, 52, 42, 32, 22, 12, 12, 12, 12, 12}));
  EXPECT_EQ(e.Running, 1);
}

TEST(Programs, ReturnWithoutCallAfterResetContinuesAtStep1) {
  TCalcEngine e;
  LoadProgram(e, {0x50, 0x50}, 0);
  LoadProgram(e, {0x52}, 40);
  EXPECT_EQ(Trace(e, 40), (std::vector<int>{40, 1}));
}

TEST(Programs, IndirectJumpAndCall) {
  TCalcEngine e;
  // 0: K БП 4 (register 4 holds 19.7, modified to 20)
  // 20: K ПП 0 (register 0 holds 31, modified to 30), 21: С/П
  // 30: В/О
  LoadProgram(e, {0x84});
  LoadProgram(e, {0xA0, 0x50}, 20);
  LoadProgram(e, {0x52}, 30);
  e.Reg[4] = 19.7;
  e.Reg[0] = 31;
  EXPECT_EQ(Trace(e, 0), (std::vector<int>{0, 20, 30, 21}));
  EXPECT_EQ(e.Reg[4], 20);
  EXPECT_EQ(e.Reg[0], 30);
}

TEST(Programs, IndirectJumpOutsideTheMemoryStopsTheRun) {
  for (double target : {-5.0, 106.0, 1e30}) {
    TCalcEngine e;
    LoadProgram(e, {0x88});
    e.Reg[8] = target;
    EXPECT_EQ(RunFrom(e, 0), 1) << target;
    EXPECT_EQ(e.Running, 0);
  }
}

// An error does not stop a run; the rejected step leaves the machine as it was.
TEST(Programs, ErrorInsideARunningProgram) {
  TCalcEngine e;
  HookRecorder rec;
  rec.Wire(e);
  // 0: ÷ (X = 0), 1: П→X 3, 2: С/П
  LoadProgram(e, {0x13, 0x63, 0x50});
  e.X = 0;
  e.Y = 8;
  e.Reg[3] = 4;
  EXPECT_EQ(RunFrom(e, 0), 3);
  EXPECT_EQ(e.Error, 1);
  EXPECT_EQ(e.X, 4);
  EXPECT_EQ(e.Y, 0);
  EXPECT_EQ(e.Z, 8);
  EXPECT_EQ(e.X1, 0);
  EXPECT_EQ(rec.refreshes, 3);
}

// With programming mode switched on under a run, each step stores the code back into its own
// cell and the counter advances twice.
TEST(Programs, ProgrammingModeUnderARunRewritesAndSkips) {
  TCalcEngine e;
  LoadProgram(e, {0x61, 0x13, 0x50, 0x20, 0x62, 0x11}, 99);
  int16_t before[TCalcEngine::ProgSize];
  std::copy(std::begin(e.Prog), std::end(e.Prog), before);
  e.ProgMode = 1;
  EXPECT_EQ(Trace(e, 99), (std::vector<int>{99, 101, 103}));
  EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(e.Prog)));
  EXPECT_EQ(e.PC, 105);
  EXPECT_EQ(e.X, 0);
}

// A whole computation: the sum 1 + 2 + ... + 10 with a loop on register 0.
TEST(Programs, SumWithALoop) {
  TCalcEngine e;
  // 0: П→X 1, 1: П→X 0, 2: +, 3: X→П 1, 4: F L0 00, 6: П→X 1, 7: С/П
  LoadProgram(e, {0x61, 0x60, 0x10, 0x41, 0x5D, 0x00, 0x61, 0x50});
  e.Reg[0] = 10;
  RunFrom(e, 0);
  EXPECT_EQ(e.X, 55);
  EXPECT_EQ(DisplayText(e), "55.______|___");
  EXPECT_EQ(e.Running, 0);
}

}  // namespace
