// Breakpoints of the calculator: a run stops before the marked step, С/П goes on from it, the
// single step ignores them, and they live outside the machine and its files.
#include <climits>

#include "core_fixture.h"
#include "indicator_text.h"

namespace {

using namespace keys;

class Breakpoints : public CoreFixture {};

TEST_F(Breakpoints, RunStopsBeforeTheMarkedStepAndRunStopExecutesIt) {
  Load({1, code::Enter, 2, code::Add, code::RunStop});  // 1 В↑ 2 + С/П
  ASSERT_TRUE(core.SetBreakpoint(3, true));

  EXPECT_EQ(StartAndRun(), 3);
  EXPECT_EQ(e.Running, 0);
  EXPECT_EQ(e.PC, 3);
  EXPECT_EQ(e.X, 2);  // + has not run
  EXPECT_EQ(e.Y, 1);
  EXPECT_EQ(core.LastRun().Reason, TStopReason::Breakpoint);
  EXPECT_EQ(core.LastRun().Steps, 3);
  EXPECT_EQ(core.LastRun().PC, 3);
  EXPECT_EQ(IndicatorText(core.Driver()), " 2.") << "the indicator shows the state at the stop";

  EXPECT_EQ(StartAndRun(), 2);  // + and С/П
  EXPECT_EQ(e.X, 3);
  EXPECT_EQ(e.PC, 5);
  EXPECT_EQ(core.LastRun().Reason, TStopReason::RunStop);
}

TEST_F(Breakpoints, StepARunStartsOnIsPassedOnceAndHitOnTheNextPass) {
  Load({1, code::Add, code::Goto, 0x00});  // 1 + БП 00: X counts the passes
  core.SetBreakpoint(0, true);
  for (double passes : {1, 2, 3}) {
    EXPECT_EQ(StartAndRun(), 4);
    EXPECT_EQ(e.PC, 0);
    EXPECT_EQ(e.X, passes);
  }
}

TEST_F(Breakpoints, RunStopAfterTheStopResumesWithoutDisturbingTheMachine) {
  // The machine's С/П would end a number being keyed. (A jump awaiting its address is never
  // met: the address cell takes no breakpoint.)
  const struct {
    const char* what;
    std::initializer_list<int> program;
    int breakAt;
    double x;
    int pc;
  } cases[] = {
      {"number entry", {1, 2, 3, code::RunStop}, 1, 123, 4},
      {"number entry after a jump", {code::Goto, 0x03, 9, 7, 5, code::RunStop}, 4, 75, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Press({Return, Clear});
    Load(c.program);
    core.ClearBreakpoints();
    core.SetBreakpoint(c.breakAt, true);
    StartAndRun();
    ASSERT_EQ(e.PC, c.breakAt);
    StartAndRun();
    EXPECT_EQ(e.X, c.x);
    EXPECT_EQ(e.PC, c.pc);
    EXPECT_EQ(core.LastRun().Reason, TStopReason::RunStop);
  }
}

TEST_F(Breakpoints, AnotherKeyAfterTheStopMakesRunStopTheMachinesOwn) {
  Load({1, 2, 3, code::RunStop});
  core.SetBreakpoint(1, true);
  StartAndRun();
  ASSERT_EQ(e.X, 1);
  Press({Enter});  // ends the entry: the rest is a new number
  StartAndRun();
  EXPECT_EQ(e.X, 23);
  EXPECT_EQ(e.Y, 1);
}

TEST_F(Breakpoints, SingleStepIgnoresThem) {
  Load({1, code::Enter, 2, code::Add});
  for (int s = 0; s < 4; ++s) core.SetBreakpoint(s, true);
  for (int pc = 1; pc <= 4; ++pc) {
    Press({Call});  // ПП in automatic mode: one step
    EXPECT_EQ(e.PC, pc);
    EXPECT_EQ(e.Running, 0);
  }
  EXPECT_EQ(e.X, 3);
}

TEST_F(Breakpoints, StepsOutsideTheProgramMemoryAreRefused) {
  for (int step : {-1, 105, 1000, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(step);
    EXPECT_FALSE(core.SetBreakpoint(step, true));
    EXPECT_FALSE(core.ToggleBreakpoint(step));
    EXPECT_FALSE(core.HasBreakpoint(step));
  }
  EXPECT_TRUE(core.Breakpoints().none());
  EXPECT_TRUE(core.ToggleBreakpoint(0));
  EXPECT_TRUE(core.SetBreakpoint(104, true));
  EXPECT_TRUE(core.HasBreakpoint(0));
  EXPECT_TRUE(core.HasBreakpoint(104));
  EXPECT_TRUE(core.ToggleBreakpoint(0));
  EXPECT_FALSE(core.HasBreakpoint(0));
  core.ClearBreakpoints();
  EXPECT_TRUE(core.Breakpoints().none());
}

TEST_F(Breakpoints, NeverWrittenAndKeptAcrossALoadOnlyWhenAsked) {
  Load({1, code::Add, code::RunStop});
  const std::string plain = core.ProgramText();
  core.SetBreakpoint(1, true);
  const std::string marked = core.ProgramText();
  EXPECT_EQ(plain, marked);

  ASSERT_EQ(core.LoadProgramText(marked), TCalculatorCore::TLoadStatus::Ok);
  EXPECT_TRUE(core.Breakpoints().none()) << "a load clears them by default";

  core.SetKeepBreakpointsOnLoad(true);
  core.SetBreakpoint(1, true);
  ASSERT_EQ(core.LoadProgramText(marked), TCalculatorCore::TLoadStatus::Ok);
  EXPECT_TRUE(core.HasBreakpoint(1));

  core.SetKeepBreakpointsOnLoad(false);
  core.LoadListing(TListing{});  // a program read from text is a load as well
  EXPECT_TRUE(core.Breakpoints().none());

  core.SetBreakpoint(1, true);
  core.PowerReset();
  EXPECT_TRUE(core.Breakpoints().none()) << "the power switch clears the machine and them";
}

}  // namespace
