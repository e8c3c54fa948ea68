// С/П, В/О, pending jumps with their address byte, the return stack and the indirect transfers,
// driven code by code (the run itself is in run_step_test.cpp).
#include <climits>
#include <limits>

#include "engine_test_util.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Jumps, PendingCodesOnlySetJumpState) {
  const struct {
    int code, state;
  } cases[] = {{0x51, 1}, {0x57, 2},  {0x59, 3},  {0x5C, 4},  {0x5E, 5},
               {0x53, 6}, {0x5D, 10}, {0x5B, 11}, {0x58, 12}, {0x5A, 13}};
  for (const auto& c : cases) {
    TCalcEngine e;
    e.X = 4;
    e.PC = 7;
    e.EntryState = 3;
    TCalcEngine expected = e;
    expected.JumpState = c.state;
    e.Execute(c.code);
    EXPECT_EQ(MachineDifferences(expected, e), "") << std::hex << c.code;
  }
}

// The hex digits of the byte read as tens and units; targets are stored less one.
TEST(Jumps, AddressByteDecoding) {
  const struct {
    int byte, pc;
  } cases[] = {{0x00, -1},  {0x01, 0},   {0x25, 24}, {0x99, 98}, {0xA0, 99},
               {0xA4, 103}, {0xA5, 104}, {0x0F, 14}, {0x1A, 19}, {0xFF, 164},
               {0x125, 24}, {-0xDB, 24}};  // only the low byte counts: -0xDB is 0x25 there
  for (const auto& c : cases) {
    TCalcEngine e;
    e.PC = 50;
    e.Execute(0x51);
    e.Execute(c.byte);
    EXPECT_EQ(e.PC, c.pc) << std::hex << c.byte;
    EXPECT_EQ(e.JumpState, 0);
  }
}

// A conditional jump falls through when its condition holds and jumps when it fails.
TEST(Jumps, ConditionalJumpsJumpWhenTheConditionFails) {
  const struct {
    int code;
    double x;
    bool jumps;
  } cases[] = {
      {0x57, 0, true},       {0x57, -0.0, true}, {0x57, 1e-300, false}, {0x57, -3, false},
      {0x59, -1e-300, true}, {0x59, 0, false},   {0x59, -0.0, false},   {0x59, 3, false},
      {0x5C, -2, false},     {0x5C, 0, true},    {0x5C, 5, true},       {0x5C, -0.0, true},
      {0x5E, 0, false},      {0x5E, 3, true},    {0x5E, -1e-300, true},
  };
  for (const auto& c : cases) {
    TCalcEngine e;
    e.X = c.x;
    e.PC = 0;
    e.EntryState = 5;
    e.Execute(c.code);
    e.Execute(0x05);
    EXPECT_EQ(e.PC, c.jumps ? 4 : 0) << std::hex << c.code << " with X = " << c.x;
    EXPECT_EQ(e.JumpState, 0);
    EXPECT_EQ(e.EntryState, -1);
    EXPECT_EQ(e.X, c.x);
  }
}

// The loop counts its register down and jumps while it is not (nearly) zero; no rounding.
TEST(Jumps, LoopCountsDownAndJumpsUnlessZero) {
  const struct {
    int code, reg;
    double before, after;
    bool jumps;
  } cases[] = {
      {0x5D, 0, 3, 2, true},   {0x5D, 0, 1, 0, false},      {0x5D, 0, 0, -1, true},
      {0x5D, 0, -2, -3, true}, {0x5D, 0, 0.5, -0.5, true},  {0x5B, 1, 2, 1, true},
      {0x58, 2, 1, 0, false},  {0x5A, 3, 7.25, 6.25, true}, {0x5D, 0, kInf, kInf, true},
  };
  for (const auto& c : cases) {
    TCalcEngine e;
    for (int i = 0; i < TCalcEngine::RegCount; ++i) e.Reg[i] = 50 + i;
    e.Reg[c.reg] = c.before;
    e.PC = 60;
    e.Execute(c.code);
    e.Execute(0x12);
    for (int i = 0; i < TCalcEngine::RegCount; ++i)
      EXPECT_EQ(e.Reg[i], i == c.reg ? c.after : 50 + i) << std::hex << c.code << " reg " << i;
    EXPECT_EQ(e.PC, c.jumps ? 11 : 60) << std::hex << c.code << " from " << c.before;
    EXPECT_EQ(e.EntryState, -1);
  }
}

TEST(Jumps, AddressByteIsConsumedWhateverItsValue) {
  // Codes that would otherwise act (С/П, a store, a digit) only complete the jump.
  for (int byte : {0x50, 0x43, 0x07, 0x0E}) {
    TCalcEngine e;
    e.X = 2;
    e.Execute(0x51);
    const TCalcEngine before = e;
    e.Execute(byte);
    EXPECT_EQ(e.Running, 0);
    EXPECT_EQ(e.Reg[3], 0);
    EXPECT_EQ(e.X, 2);
    EXPECT_EQ(e.Y, before.Y);
  }
}

TEST(Jumps, RunStopTogglesAndClearsPendingEntry) {
  TCalcEngine e;
  e.AddrDigits = 2;
  e.EntryState = 4;
  e.Execute(0x50);
  EXPECT_EQ(e.Running, 1);
  EXPECT_EQ(e.AddrDigits, 0);
  EXPECT_EQ(e.EntryState, -1);
  e.Execute(0x50);
  EXPECT_EQ(e.Running, 0);
}

TEST(Subroutines, CallPushesAndReturnPops) {
  TCalcEngine e;
  e.PC = 11;  // in a run, the step of the address byte
  e.Execute(0x53);
  e.Execute(0x50);
  EXPECT_EQ(e.PC, 49);
  EXPECT_EQ(e.RetStack[0], 11);
  e.EntryState = 3;
  e.Execute(0x52);
  EXPECT_EQ(e.PC, 11);
  EXPECT_EQ(e.EntryState, 3);  // the return leaves number entry alone
}

TEST(Subroutines, PushMovesTheStackDownAndDropsTheOldest) {
  TCalcEngine e;
  for (int pc : {10, 20, 30, 40, 50}) {
    e.PC = pc;
    e.Execute(0x53);
    e.Execute(0x01);
  }
  EXPECT_EQ(std::vector<int>(e.RetStack, e.RetStack + 5), (std::vector<int>{50, 40, 30, 20, 10}));
  e.PC = 60;
  e.Execute(0x53);
  e.Execute(0x01);
  EXPECT_EQ(std::vector<int>(e.RetStack, e.RetStack + 5), (std::vector<int>{60, 50, 40, 30, 20}));
}

TEST(Subroutines, PopLeavesTheLastElementInPlace) {
  TCalcEngine e;
  const int stack[] = {1, 2, 3, 4, 5};
  std::copy(std::begin(stack), std::end(stack), e.RetStack);
  const int expected_pc[] = {1, 2, 3, 4, 5, 5, 5};
  for (int pc : expected_pc) {
    e.Execute(0x52);
    EXPECT_EQ(e.PC, pc);
  }
  for (int r : e.RetStack) EXPECT_EQ(r, 5);
}

struct IndirectCase {
  const char* name;
  int code;
  double reg;
  double x;
  int pc;  // PC afterwards (50 when no jump)
  double reg_after;
};

TEST(Jumps, IndirectTransfers) {
  const IndirectCase cases[] = {
      {"K БП 4 with 19.7", 0x84, 19.7, 1, 19, 20},
      {"K БП 0 with 30", 0x80, 30, 1, 28, 29},
      {"K БП 7 with 0", 0x87, 0, 1, -1, 0},
      {"K БП 8 with -5", 0x88, -5, 1, -6, -5},
      {"K БП 9 with 105", 0x89, 105, 1, 104, 105},
      {"K БП d with 2.5", 0x8D, 2.5, 1, 1, 2},
      {"K x≠0 2 with X = 5 does not jump", 0x72, 9.5, 5, 50, 9.5},
      {"K x≠0 2 with X = 0 jumps", 0x72, 9.5, 0, 7, 8},
      {"K x≥0 3 with X = 0 does not jump", 0x93, 9.5, 0, 50, 9.5},
      {"K x≥0 3 with X < 0 jumps", 0x93, 9.5, -1, 7, 8},
      {"K x<0 5 with X < 0 does not jump", 0xC5, 9.5, -1, 50, 9.5},
      {"K x<0 5 with X = 0 jumps", 0xC5, 9.5, 0, 9, 10},
      {"K x=0 e with X = 0 does not jump", 0xEE, 9.5, 0, 50, 9.5},
      {"K x=0 e with X = 2 jumps", 0xEE, 9.5, 2, 8, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TCalcEngine e;
    const int n = c.code & 0xF;
    e.Reg[n] = c.reg;
    e.X = c.x;
    e.PC = 50;
    e.EntryState = 2;
    e.Execute(c.code);
    EXPECT_EQ(e.PC, c.pc);
    EXPECT_EQ(e.Reg[n], c.reg_after);
    EXPECT_EQ(e.EntryState, -1);
    for (int r : e.RetStack) EXPECT_EQ(r, 0);
  }
}

// Register values that do not fit the integer conversion land far outside the program memory.
TEST(Jumps, IndirectTransferBeyondTheIntegerRangeStaysOutsideTheMemory) {
  for (double reg : {1e20, -1e20, kInf, -kInf, kNaN, 3e9, -3e9, 2147483648.0}) {
    for (int code : {0x87, 0xA7}) {
      TCalcEngine e;
      e.Reg[7] = reg;
      e.PC = 5;
      e.Execute(code);
      EXPECT_TRUE(e.PC < -1000 || e.PC > 1000) << reg << " gives " << e.PC;
      // Room is left for the step's advance and for stepping by hand.
      EXPECT_LT(e.PC, INT_MAX - 1000) << reg;
      EXPECT_GT(e.PC, INT_MIN + 1000) << reg;
    }
  }
}

TEST(Subroutines, IndirectCallPushesTheStepOfTheCode) {
  TCalcEngine e;
  e.Reg[4] = 29.5;
  e.PC = 12;
  e.Execute(0xA4);
  EXPECT_EQ(e.Reg[4], 30);
  EXPECT_EQ(e.PC, 29);
  EXPECT_EQ(e.RetStack[0], 12);
  e.Execute(0x52);
  EXPECT_EQ(e.PC, 12);
}

}  // namespace
