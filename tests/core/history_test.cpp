// Undo and redo over every kind of change a user makes to the machine, a run as one change,
// the history's bound, and the steps marked as changed since the last Open or save.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calculator_core.h"
#include "core_access.h"
#include "listing_text.h"
#include "program_text.h"

namespace {

using C = TCalculatorCore;
using namespace keys;

// Everything undo must bring back: the program file's text (program, stack, registers,
// descriptions), the state (PC, mode, the indicator) and the breakpoints.
// (The runner's step count at the JSON's end is no part of the machine.)
std::string Machine(const C& c) {
  const std::string json = c.StateJson();
  return c.ProgramText() + json.substr(0, json.find(",\"Steps\"")) + c.Breakpoints().to_string();
}

// 1 БП 05 + − × С/П, with a description and a breakpoint, as a loaded program.
void LoadFixture(C& core) {
  TProgramContents file;
  file.Held[secProgram] = true;
  const int codes[] = {0x01, 0x51, 0x05, 0x10, 0x11, 0x12, 0x50};
  file.ProgCount = 7;
  for (int i = 0; i < 7; ++i) file.Prog[i] = int16_t(codes[i]);
  file.ProgDescr = {"описание"};
  core.LoadProgram(file);
  core.SetBreakpoint(5, true);
  core.ClearHistory();
}

class HistoryTest : public ::testing::Test {
 protected:
  HistoryTest() { LoadFixture(core); }
  TCalculatorCore core;
};

TEST_F(HistoryTest, EveryKindOfChangeIsUndoneAndRedone) {
  TProgramContents other;
  other.Held[secProgram] = other.Held[secStack] = true;
  other.Prog[0] = 0x22;
  other.ProgCount = 1;
  other.StackCount = 2;
  other.Stack[1] = 7;
  struct Case {
    const char* what;
    std::function<void(C&)> act;
  };
  const Case cases[] = {
      {"a key in programming mode",
       [](C& c) {
         c.ToggleProgMode();
         c.ClearHistory();
         c.PressKey(D7);
       }},
      {"a key in automatic mode", [](C& c) { c.PressKey(D7); }},
      {"the mode label", [](C& c) { c.ToggleProgMode(); }},
      {"an inserted step", [](C& c) { c.InsertStep(3); }},
      {"deleted steps", [](C& c) { c.DeleteSteps(0, 3); }},
      {"pasted steps", [](C& c) { ASSERT_TRUE(c.PasteSteps(2, "10  22  F x²\n").Ok); }},
      {"an imported listing", [](C& c) { ASSERT_TRUE(c.ImportListingText("F sin\nС/П\n").Ok); }},
      {"an opened program", [&](C& c) { c.LoadProgram(other); }},
      {"the power switch", [](C& c) { c.PowerReset(); }},
      {"a stack field", [](C& c) { c.SetStackValue(C::TStackField::Y, 4.5); }},
      {"a register field", [](C& c) { c.SetRegister(3, -2); }},
      {"the program description", [](C& c) { c.SetProgDescr({"другое", "описание"}); }},
      {"the file description", [](C& c) { c.SetFileDescr({"файл"}); }},
      {"a breakpoint", [](C& c) { c.SetBreakpoint(3, true); }},
      {"breakpoints cleared", [](C& c) { c.ClearBreakpoints(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    C calc;
    LoadFixture(calc);
    c.act(calc);
    const std::string after = Machine(calc);
    ASSERT_EQ(calc.UndoCount(), 1u);
    ASSERT_TRUE(calc.CanUndo());
    EXPECT_FALSE(calc.CanRedo());
    ASSERT_TRUE(calc.Undo());
    const std::string before = Machine(calc);
    EXPECT_NE(before, after);
    EXPECT_FALSE(calc.CanUndo());
    ASSERT_TRUE(calc.Redo());
    EXPECT_EQ(Machine(calc), after);
    ASSERT_TRUE(calc.Undo());
    EXPECT_EQ(Machine(calc), before);
  }
}

TEST_F(HistoryTest, WhatChangesNothingOrNoMachineIsNoChange) {
  core.SetProgDescr({"описание"});  // the same
  core.SetBreakpoint(5, true);      // already set
  core.SetSpeed(30);                // a setting
  core.SetPC(4);                    // a step chosen in the listing
  core.PressKey(F);                 // a pending shift alone
  EXPECT_EQ(core.UndoCount(), 0u);
  EXPECT_FALSE(core.CanUndo());
}

TEST_F(HistoryTest, ARunIsOneChangeWithTheKeyThatStartedIt) {
  core.SetBreakpoint(5, false);
  core.ClearHistory();
  const std::string before = Machine(core);
  core.PressKey(RunStop);
  EXPECT_FALSE(core.CanUndo());  // nothing is undone while the program runs
  core.RunToStop(1000);
  EXPECT_FALSE(core.Running());
  EXPECT_EQ(core.UndoCount(), 1u);
  const std::string ran = Machine(core);
  EXPECT_NE(ran, before);
  ASSERT_TRUE(core.Undo());
  EXPECT_EQ(Machine(core), before);
  ASSERT_TRUE(core.Redo());
  EXPECT_EQ(Machine(core), ran);
}

TEST_F(HistoryTest, TheHistoryKeepsTheLastHundredChangesAndANewChangeEndsRedo) {
  for (int i = 1; i <= 150; ++i) core.SetRegister(0, i);
  EXPECT_EQ(core.UndoCount(), C::HistoryDepth);
  int undone = 0;
  while (core.Undo()) ++undone;
  EXPECT_EQ(undone, int(C::HistoryDepth));
  EXPECT_EQ(core.Engine().Reg[0], 50);  // the 51st value is the oldest one back
  EXPECT_EQ(core.RedoCount(), C::HistoryDepth);
  core.SetRegister(1, 9);
  EXPECT_FALSE(core.CanRedo());
  EXPECT_EQ(core.UndoCount(), 1u);
}

TEST_F(HistoryTest, UndoSaysWhatItChangedAndLeavesAChangeToSave) {
  std::vector<unsigned> notices;
  core.SetListener([&](unsigned changes) { notices.push_back(changes); });
  core.MarkSaved();
  core.InsertStep(0);
  notices.clear();
  core.Undo();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_TRUE(notices[0] & C::ChangedProgram);
  EXPECT_TRUE(notices[0] & C::ChangedHistory);
  EXPECT_TRUE(notices[0] & C::ChangedBreakpoints);  // the breakpoint moved back from 6 to 5
  EXPECT_FALSE(core.Saved());
  EXPECT_TRUE(core.HasBreakpoint(5));
}

TEST_F(HistoryTest, LargeDescriptionsAreSharedNotCopiedByEachChange) {
  std::vector<std::string> big(2000, std::string(80, 'x'));
  core.SetFileDescr(big);
  const TDescrLines* held = &core.FileDescr();
  for (int i = 1; i <= 50; ++i) core.SetRegister(2, i);
  for (int i = 0; i < 50; ++i) core.Undo();
  // The description restored is the very one, not a copy kept by each change.
  EXPECT_EQ(&core.FileDescr(), held);
}

TEST_F(HistoryTest, ChangedStepsAreThoseThatDifferFromTheLastOpenOrSave) {
  EXPECT_TRUE(core.ChangedSteps().none());
  core.DeleteSteps(3, 3);  // steps 03..05 move up, 06 empties; the jump at 02 names 04
  EXPECT_EQ(core.ChangedSteps(), program_edit::TMarks().set(2).set(3).set(4).set(5).set(6));
  EXPECT_TRUE(core.StepChanged(2));
  EXPECT_FALSE(core.StepChanged(1));
  core.MarkSaved();
  EXPECT_TRUE(core.ChangedSteps().none());
  core.Undo();
  EXPECT_TRUE(core.StepChanged(3));
  core.PowerReset();
  EXPECT_TRUE(core.ChangedSteps().none());
}

TEST_F(HistoryTest, EditsReportIndirectJumpsAndCopyTakesWholeInstructions) {
  core.PasteSteps(0, "K БП 4\n");
  EXPECT_EQ(core.LastEdit().Indirect, std::vector<int>{0});
  EXPECT_EQ(core.LastEditReportText(), "шаг 00: косвенный переход, адрес не изменён");
  // The copy of the address byte alone is the whole jump; pasted, it keeps reaching ×.
  const std::string copied = core.CopySteps(3, 3);
  EXPECT_EQ(copied, core.ListingSteps(2, 3));
  EXPECT_TRUE(core.PasteSteps(0, copied).Ok);
  EXPECT_EQ(core.Engine().Prog[0], 0x51);
  EXPECT_EQ(core.Engine().Prog[1], 0x08);  // × was at 06, now 08
  EXPECT_EQ(core.Engine().Prog[8], 0x12);
  EXPECT_EQ(core.LastEdit().First, 0);
  EXPECT_EQ(core.LastEdit().Count, 2);
  EXPECT_FALSE(core.PasteSteps(0, "БП").Ok);
}

TEST_F(HistoryTest, InsertAsksFirstWhenTheLastStepHoldsSomething) {
  EXPECT_FALSE(core.InsertLoses());
  core.PasteSteps(104, "С/П");
  EXPECT_TRUE(core.InsertLoses());
  EXPECT_TRUE(core.InsertStep(0).Lost);
}

}  // namespace
