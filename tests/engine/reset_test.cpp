/*
 * Checks what a reset wipes and keeps, and how Execute treats codes it must store, drop or ignore.
 * Each test puts non-default values into a fresh machine first, so that a field left untouched can
 * be told from one that was cleared. The cases share no state and can run in any order.
 */
#include <cmath>
#include <cstdlib>

#include "engine_test_util.h"

namespace {

TEST(Reset, ClearsTheWholeMachineAndMarksItSaved) {
  TCalcEngine e;
  HookRecorder rec;
  rec.Wire(e);
  for (double& r : e.Reg) r = 7;
  e.X1 = e.X = e.Y = e.Z = e.T = 3;
  for (auto& p : e.Prog) p = 0x50;
  for (int& r : e.RetStack) r = 9;
  e.PC = 44;
  e.FShift = e.ProgMode = e.Running = e.Error = 1;
  e.RegOp = 6;
  e.AddrDigits = 2;
  e.JumpState = 3;
  e.EntryState = 10;
  e.DecPos = 4;
  e.PointEntered = 1;
  for (auto& d : e.Digits) d = 5;

  e.Reset();

  for (double r : e.Reg) EXPECT_EQ(r, 0.0);
  EXPECT_EQ(e.X, 0.0);
  EXPECT_EQ(e.X1, 0.0);
  EXPECT_EQ(e.T, 0.0);
  for (auto p : e.Prog) EXPECT_EQ(p, 0);
  for (int r : e.RetStack) EXPECT_EQ(r, 0);
  EXPECT_EQ(e.PC, 0);
  EXPECT_EQ(e.FShift + e.KShift + e.ProgMode + e.Running + e.Error, 0);
  EXPECT_EQ(e.RegOp + e.AddrDigits + e.JumpState + e.EntryState + e.DecPos + e.Addr, 0);
  EXPECT_EQ(e.PointEntered, 0);
  EXPECT_EQ(DisplayText(e), "0._______|___");
  EXPECT_EQ(rec.refreshes, 1);
  EXPECT_EQ(rec.saved, std::vector<int>{1});
}

TEST(Reset, LeavesTheRandomSequenceAlone) {
  TCalcEngine e;
  e.SeedRandom(42);
  const int first = e.DrawRandom();
  // Seeding again rewinds the generator, so the next draw equals first only if Reset leaves the
  // generator's state alone.
  e.SeedRandom(42);
  e.Reset();
  EXPECT_EQ(e.DrawRandom(), first);
}

TEST(Execute, ProgrammingModeStoresCodesAndLeavesJumpStatePending) {
  TCalcEngine e;
  e.ProgMode = 1;
  // A jump is already waiting for its address, yet 0x23 must go into cell 11 as a plain code
  // instead of completing it.
  e.JumpState = 1;
  e.PC = 10;
  e.Execute(0x51);
  e.Execute(0x23);
  EXPECT_EQ(e.Prog[10], 0x51);
  EXPECT_EQ(e.Prog[11], 0x23);
  EXPECT_EQ(e.PC, 12);
  EXPECT_EQ(e.JumpState, 1);
}

TEST(Execute, ProgrammingModeOutsideTheMemoryDropsTheCode) {
  TCalcEngine e;
  e.ProgMode = 1;
  // Valid steps are 0 to 104, so -1 and 105 are the nearest misses on either side.
  for (int pc : {-1, 105, 1000}) {
    e.PC = pc;
    e.Execute(0x13);
    EXPECT_EQ(e.PC, pc);
  }
  for (auto p : e.Prog) EXPECT_EQ(p, 0);
}

TEST(Execute, IgnoredCodesChangeNothing) {
  TCalcEngine e;
  e.X = 2;
  e.Y = 3;
  e.EntryState = 4;
  // Unassigned byte values come first, then numbers outside 0 to 0xFF. One machine takes them all,
  // so a change made by one code also shows up in the checks after it.
  for (int code : {0x1F, 0x27, 0x2B, 0x37, 0x3A, 0x3C, 0x4F, 0x54, 0x55, 0x5F, 0x6F, 0x7F, 0xDF,
                   0xEF, 0xFF, 0x100, -1, -100000, 1 << 30}) {
    e.Execute(code);
    EXPECT_EQ(e.X, 2) << code;
    EXPECT_EQ(e.Y, 3) << code;
    EXPECT_EQ(e.EntryState, 4) << code;
    EXPECT_EQ(e.Error, 0) << code;
  }
}

}  // namespace
