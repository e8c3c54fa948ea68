// A jump, call, condition or loop and its address byte act as one instruction for everything
// outside the program: a keyed jump lands on its target, the single step takes both cells,
// and a run stops (and keys come) only between whole instructions.
#include <climits>
#include <string>
#include <vector>

#include "engine_test_util.h"

namespace {

// Keys that complete a jump in automatic mode, with the machine before and PC after.
TEST(KeyedJump, LandsOnItsTargetWhenItTransfersAndStaysWhenNot) {
  const struct {
    const char* what;
    std::vector<const char*> keys;
    double x;
    double reg;  // register 0 for the loops; 4 for the indirect jumps
    int pc_after;
    double reg_after;
  } cases[] = {
      {"БП", {"БП", "2", "3"}, 0, 0, 23, 0},
      {"БП to 103", {"БП", "·", "3"}, 0, 0, 103, 0},
      {"F x=0 taken", {"F", "ШГ←", "4", "5"}, 3, 0, 45, 0},
      {"F x=0 not taken", {"F", "ШГ←", "4", "5"}, 0, 0, 7, 0},
      {"F x≠0 taken", {"F", "С/П", "4", "5"}, 0, 0, 45, 0},
      {"F x≥0 taken", {"F", "В/О", "4", "5"}, -1, 0, 45, 0},
      {"F x<0 not taken", {"F", "ШГ→", "4", "5"}, -1, 0, 7, 0},
      {"F L0 taken", {"F", "П→X", "0", "5"}, 0, 3, 5, 2},
      {"F L0 falls through", {"F", "П→X", "0", "5"}, 0, 1, 7, 0},
      {"K БП 4", {"K", "БП", "4"}, 0, 19.7, 20, 20},
      {"K x=0 4 taken", {"K", "ШГ←", "4"}, 5, 30, 31, 31},
      {"K x=0 4 not taken", {"K", "ШГ←", "4"}, 0, 30, 7, 30},
  };
  for (const auto& c : cases) {
    TCalcEngine e;
    e.PC = 7;
    e.X = c.x;
    const int reg = c.keys.front() == std::string("K") ? 4 : 0;
    e.Reg[reg] = c.reg;
    Press(e, c.keys);
    EXPECT_EQ(e.PC, c.pc_after) << c.what;
    EXPECT_EQ(e.Reg[reg], c.reg_after) << c.what;
    EXPECT_EQ(e.JumpState, 0) << c.what;
    EXPECT_EQ(e.Running, 0) << c.what;
  }
}

// БП 2 3 С/П starts the run at step 23 itself: steps 22..24 hold 1, 2, С/П.
TEST(KeyedJump, RunStartsOnTheKeyedStep) {
  TCalcEngine e;
  LoadProgram(e, {0x01, 0x02, 0x50}, 22);
  Press(e, {"БП", "2", "3", "С/П"});
  while (e.Running) e.RunStep();
  EXPECT_EQ(e.X, 2);
  EXPECT_EQ(e.PC, 25);
}

// The programming display shows the step keyed: PC itself is the target.
TEST(KeyedJump, ProgrammingModeShowsTheKeyedStep) {
  TCalcEngine e;
  Press(e, {"БП", "4", "2", "F", "ВП"});
  EXPECT_EQ(e.ProgMode, 1);
  EXPECT_EQ(e.PC, 42);
  for (auto cell : e.Prog) ASSERT_EQ(cell, 0) << "nothing is stored by the jump";
}

// In programming mode the jump is stored with its address, as before.
TEST(KeyedJump, ProgrammingModeStoresBothCells) {
  TCalcEngine e;
  e.ProgMode = 1;
  e.PC = 10;
  Press(e, {"БП", "2", "3", "K", "БП", "4"});
  EXPECT_EQ(e.Prog[10], 0x51);
  EXPECT_EQ(e.Prog[11], 0x23);
  EXPECT_EQ(e.Prog[12], 0x84);
  EXPECT_EQ(e.PC, 13);
}

// A keyed K ПП n lands on its target; its В/О comes back to the step PC stood on when it was
// keyed, and the run goes on from there.
TEST(KeyedJump, KeyedIndirectCallReturnsToTheStepItWasKeyedOn) {
  TCalcEngine e;
  LoadProgram(e, {0x61, 0x50}, 7);   // 7: П→X 1, 8: С/П
  LoadProgram(e, {0x62, 0x52}, 30);  // 30: П→X 2, 31: В/О
  e.Reg[1] = 11;
  e.Reg[2] = 22;
  e.Reg[9] = 30;
  e.PC = 7;
  Press(e, {"K", "ПП", "9"});
  EXPECT_EQ(e.PC, 30);
  EXPECT_EQ(e.RetStack[0], 6);
  Press(e, {"С/П"});
  while (e.Running) e.RunStep();
  EXPECT_EQ(e.X, 11);
  EXPECT_EQ(e.Y, 22);
  EXPECT_EQ(e.PC, 9);
}

TEST(KeyedJump, KeyedIndirectCallAtTheEdgesOfTheCounter) {
  for (int pc : {0, 105, INT_MIN, INT_MAX}) {
    TCalcEngine e;
    e.Reg[9] = 30;
    e.PC = pc;
    Press(e, {"K", "ПП", "9"});
    EXPECT_EQ(e.PC, 30) << pc;
    EXPECT_EQ(e.RetStack[0], pc == INT_MIN ? INT_MIN : pc - 1) << pc;
  }
}

// The single step takes a jump with its address byte; the next key is keyed, not taken for
// the address.
TEST(SingleStep, TakesAWholeInstruction) {
  const struct {
    const char* what;
    std::vector<int> program;  // from step 0
    double x;
    int pc_after;
    int ret0_after;
  } cases[] = {
      {"БП 05", {0x51, 0x05}, 0, 5, 0},
      {"F x=0 05 taken", {0x5E, 0x05}, 3, 5, 0},
      {"F x=0 05 not taken", {0x5E, 0x05}, 0, 2, 0},
      {"ПП 50", {0x53, 0x50}, 0, 50, 1},
      {"БП with the address byte 0x50", {0x51, 0x50}, 0, 50, 0},
      {"a plain code", {0x07, 0x51}, 0, 1, 0},
  };
  for (const auto& c : cases) {
    TCalcEngine e;
    for (size_t i = 0; i < c.program.size(); ++i) e.Prog[i] = static_cast<int16_t>(c.program[i]);
    e.X = c.x;
    Press(e, {"ПП"});
    EXPECT_EQ(e.PC, c.pc_after) << c.what;
    EXPECT_EQ(e.RetStack[0], c.ret0_after) << c.what;
    EXPECT_EQ(e.JumpState, 0) << c.what;
    EXPECT_EQ(e.Running, 0) << c.what;
  }
}

// БП 05 1 1 1 7 С/П; В/О ПП С/П runs from step 5.
TEST(SingleStep, RunStopAfterASteppedJumpStartsTheRun) {
  TCalcEngine e;
  LoadProgram(e, {0x51, 0x05, 0x01, 0x01, 0x01, 0x07, 0x50});
  Press(e, {"В/О", "ПП", "С/П"});
  EXPECT_EQ(e.Running, 1);
  while (e.Running) e.RunStep();
  EXPECT_EQ(e.X, 7);
  EXPECT_EQ(e.PC, 7);
}

// A jump code on the last step has its address byte outside the memory: the step drops the
// jump, so the next key is a key.
TEST(SingleStep, JumpWithoutRoomForItsAddressIsDropped) {
  TCalcEngine e;
  LoadProgram(e, {0x51}, 104);
  e.PC = 104;
  Press(e, {"ПП"});
  EXPECT_EQ(e.PC, 105);
  EXPECT_EQ(e.JumpState, 0);
  Press(e, {"5"});
  EXPECT_EQ(e.X, 5);
  EXPECT_EQ(e.PC, 105);
}

TEST(RunInstruction, CountsCellsAndNeverStopsInsideAnInstruction) {
  TCalcEngine e;
  LoadProgram(e, {0x51, 0x00});  // БП 00
  e.PC = 0;
  e.Running = 1;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(e.RunInstruction(), 2);
    EXPECT_EQ(e.PC, 0);
    EXPECT_EQ(e.JumpState, 0);
  }
  // СХ keeps the run going and lands between instructions.
  e.X = 9;
  Press(e, {"СХ"});
  EXPECT_EQ(e.Running, 1);
  EXPECT_EQ(e.X, 0);
  EXPECT_EQ(e.RunInstruction(), 2);
  EXPECT_EQ(e.PC, 0);
}

TEST(RunInstruction, StopsOutsideTheMemoryWithoutExecuting) {
  TCalcEngine e;
  e.PC = 105;
  e.Running = 1;
  EXPECT_EQ(e.RunInstruction(), 0);
  EXPECT_EQ(e.Running, 0);
  EXPECT_EQ(e.RunInstruction(), 0) << "nothing runs when not running";
}

// A jump code at step 104 runs; its address byte would lie outside, so the jump is dropped and
// the next step stops the run.
TEST(RunInstruction, JumpCodeOnTheLastStepEndsTheRun) {
  TCalcEngine e;
  LoadProgram(e, {0x5D}, 104);  // F L0, no room for its address
  e.Reg[0] = 3;
  EXPECT_EQ(RunFrom(e, 104), 1);
  EXPECT_EQ(e.Running, 0);
  EXPECT_EQ(e.PC, 105);
  EXPECT_EQ(e.JumpState, 0);
  EXPECT_EQ(e.Reg[0], 3) << "the loop never completed";
}

// Under programming mode each cell stays its own step (it is stored, not run).
TEST(RunInstruction, ProgrammingModeTakesOneCell) {
  TCalcEngine e;
  LoadProgram(e, {0x51, 0x00});
  e.ProgMode = 1;
  e.PC = 0;
  e.Running = 1;
  EXPECT_EQ(e.RunInstruction(), 1);
  EXPECT_EQ(e.PC, 2) << "stored back and stepped past, as any cell under programming mode";
  EXPECT_EQ(e.JumpState, 0);
}

// The watch sees every cell, the address byte as its own step.
TEST(RunInstruction, WatchSeesBothCells) {
  struct Log {
    std::vector<std::string>& out;
    void Before(const TCalcEngine& e) { out.push_back("before " + std::to_string(e.PC)); }
    void After(const TCalcEngine& e) { out.push_back("after " + std::to_string(e.PC)); }
  };
  TCalcEngine e;
  LoadProgram(e, {0x53, 0x40});  // ПП 40
  e.PC = 0;
  e.Running = 1;
  std::vector<std::string> log;
  EXPECT_EQ(e.RunInstruction(Log{log}), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"before 0", "after 1", "before 1", "after 40"}));
}

}  // namespace
