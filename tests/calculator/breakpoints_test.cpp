// Breakpoints of the calculator: a run stops before the marked step, С/П goes on from it, the
// single step ignores them, and they live outside the machine and its files.
#include <QFile>
#include <QTemporaryDir>
#include <climits>

#include "debug_fixture.h"
#include "indicator_text.h"

namespace {

using namespace keys;

class Breakpoints : public DebugCalculatorTest {};

TEST_F(Breakpoints, RunStopsBeforeTheMarkedStepAndRunStopExecutesIt) {
  Load({1, code::Enter, 2, code::Add, code::RunStop});  // 1 В↑ 2 + С/П
  ASSERT_TRUE(calc.Runs().SetBreakpoint(3, true));

  EXPECT_EQ(StartAndRun(), 3);
  EXPECT_EQ(e.Running, 0);
  EXPECT_EQ(e.PC, 3);
  EXPECT_EQ(e.X, 2);  // + has not run
  EXPECT_EQ(e.Y, 1);
  EXPECT_EQ(calc.Runs().LastRun().Reason, TStopReason::Breakpoint);
  EXPECT_EQ(calc.Runs().LastRun().Steps, 3);
  EXPECT_EQ(calc.Runs().LastRun().PC, 3);
  EXPECT_EQ(IndicatorText(calc.Driver()), " 2.") << "the indicator shows the state at the stop";

  EXPECT_EQ(StartAndRun(), 2);  // + and С/П
  EXPECT_EQ(e.X, 3);
  EXPECT_EQ(e.PC, 5);
  EXPECT_EQ(calc.Runs().LastRun().Reason, TStopReason::RunStop);
}

TEST_F(Breakpoints, StepARunStartsOnIsPassedOnceAndHitOnTheNextPass) {
  Load({1, code::Add, code::Goto, 0x00});  // 1 + БП 00: X counts the passes
  calc.Runs().SetBreakpoint(0, true);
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
    calc.Runs().ClearBreakpoints();
    calc.Runs().SetBreakpoint(c.breakAt, true);
    StartAndRun();
    ASSERT_EQ(e.PC, c.breakAt);
    StartAndRun();
    EXPECT_EQ(e.X, c.x);
    EXPECT_EQ(e.PC, c.pc);
    EXPECT_EQ(calc.Runs().LastRun().Reason, TStopReason::RunStop);
  }
}

TEST_F(Breakpoints, AnotherKeyAfterTheStopMakesRunStopTheMachinesOwn) {
  Load({1, 2, 3, code::RunStop});
  calc.Runs().SetBreakpoint(1, true);
  StartAndRun();
  ASSERT_EQ(e.X, 1);
  Press({Enter});  // ends the entry: the rest is a new number
  StartAndRun();
  EXPECT_EQ(e.X, 23);
  EXPECT_EQ(e.Y, 1);
}

TEST_F(Breakpoints, SingleStepIgnoresThem) {
  Load({1, code::Enter, 2, code::Add});
  for (int s = 0; s < 4; ++s) calc.Runs().SetBreakpoint(s, true);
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
    EXPECT_FALSE(calc.Runs().SetBreakpoint(step, true));
    EXPECT_FALSE(calc.Runs().ToggleBreakpoint(step));
    EXPECT_FALSE(calc.Runs().HasBreakpoint(step));
  }
  EXPECT_TRUE(calc.Runs().Breakpoints().none());
  EXPECT_TRUE(calc.Runs().ToggleBreakpoint(0));
  EXPECT_TRUE(calc.Runs().SetBreakpoint(104, true));
  EXPECT_TRUE(calc.Runs().HasBreakpoint(0));
  EXPECT_TRUE(calc.Runs().HasBreakpoint(104));
  EXPECT_TRUE(calc.Runs().ToggleBreakpoint(0));
  EXPECT_FALSE(calc.Runs().HasBreakpoint(0));
  calc.Runs().ClearBreakpoints();
  EXPECT_TRUE(calc.Runs().Breakpoints().none());
}

TEST_F(Breakpoints, NeverWrittenAndKeptAcrossALoadOnlyWhenAsked) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Load({1, code::Add, code::RunStop});
  const QString plain = dir.filePath("plain.qv"), marked = dir.filePath("marked.qv");
  ASSERT_TRUE(calc.Files().SaveTo(plain).Ok);
  calc.Runs().SetBreakpoint(1, true);
  ASSERT_TRUE(calc.Files().SaveTo(marked).Ok);
  QFile a(plain), b(marked);
  ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
  EXPECT_EQ(a.readAll(), b.readAll());

  EXPECT_EQ(calc.Files().Open(marked), TReadStatus::Ok);
  EXPECT_TRUE(calc.Runs().Breakpoints().none()) << "a load clears them by default";

  calc.Runs().SetKeepBreakpointsOnLoad(true);
  calc.Runs().SetBreakpoint(1, true);
  EXPECT_EQ(calc.Files().Open(marked), TReadStatus::Ok);
  EXPECT_TRUE(calc.Runs().HasBreakpoint(1));

  calc.Runs().SetKeepBreakpointsOnLoad(false);
  calc.ImportListing(TListing{});  // a program read from text is a load as well
  EXPECT_TRUE(calc.Runs().Breakpoints().none());

  calc.Runs().SetBreakpoint(1, true);
  calc.MarkSaved();
  calc.PowerSwitchReset();  // saved: no question
  EXPECT_TRUE(calc.Runs().Breakpoints().none()) << "the power switch clears the machine and them";
}

}  // namespace
