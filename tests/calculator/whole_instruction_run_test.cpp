// The calculator's run loop stops, and takes keys, only between whole instructions: the step
// budget, a speed-0 slice, a timer tick and a breakpoint never fall between a jump code and its
// address byte; С/П during a run stops it.
#include <QTest>

#include "debug_fixture.h"
#include "trace.h"

namespace {

using namespace keys;

class WholeInstructions : public DebugCalculatorTest {
 protected:
  // БП 00 with X = 9, running.
  void StartJumpLoop() {
    Load({code::Goto, 0x00});
    Press({Nine(), Return, RunStop});
    ASSERT_EQ(e.Running, 1);
  }
  static int Nine() { return TagOfDigit(9); }
};

TEST_F(WholeInstructions, BudgetEndingBeforeTheAddressByteTakesItToo) {
  StartJumpLoop();
  EXPECT_EQ(calc.Core().RunToStop(1), 2) << "one step more than the budget";
  EXPECT_EQ(e.PC, 0);
  EXPECT_EQ(e.JumpState, 0);
  EXPECT_EQ(calc.Core().StepsRunToStop(), 2);
  // СХ during the run clears X and the loop goes on at its own steps.
  Press({Clear});
  EXPECT_EQ(e.X, 0);
  EXPECT_EQ(e.Running, 1);
  EXPECT_EQ(calc.Core().RunToStop(7), 8);
  EXPECT_EQ(e.PC, 0);
  EXPECT_EQ(e.Running, 1);
  EXPECT_EQ(calc.Core().RunSoFar().Steps, 10);
}

TEST_F(WholeInstructions, RunStopDuringARunStopsItAndGoesOnLater) {
  Load({1, code::Add, code::Goto, 0x00});  // X counts the passes
  Press({RunStop});
  EXPECT_EQ(calc.Core().RunToStop(8), 8);
  Press({RunStop});
  EXPECT_EQ(e.Running, 0);
  EXPECT_EQ(e.PC, 0) << "PC stays on the next step";
  EXPECT_EQ(e.X, 2);
  EXPECT_EQ(calc.Core().LastRun().Reason, TStopReason::Key);
  EXPECT_EQ(calc.Core().LastRun().Steps, 8);
  EXPECT_EQ(calc.Core().RunToStop(100), 0) << "no run goes on";
  Press({RunStop});
  EXPECT_EQ(calc.Core().RunToStop(4), 4);
  EXPECT_EQ(e.X, 3);
}

TEST_F(WholeInstructions, TimerAndSliceStopBetweenInstructions) {
  for (int speed : {1, 0}) {
    SCOPED_TRACE(speed);
    e.Reset();
    calc.Core().SetSpeed(speed);
    StartJumpLoop();
    // Every pass of the event loop ends a tick or a slice; none leaves a jump waiting.
    for (int i = 0; i < 40; ++i) {
      QTest::qWait(2);
      ASSERT_EQ(e.JumpState, 0);
      ASSERT_EQ(e.PC, 0);
      ASSERT_EQ(e.Running, 1);
      if (i % 8 == 0) calc.Core().PressKey(Clear);
    }
    Press({RunStop});
    EXPECT_EQ(e.Running, 0);
    EXPECT_EQ(e.PC, 0);
    EXPECT_EQ(e.X, 0);
    EXPECT_EQ(calc.Core().LastRun().Steps % 2, 0) << "whole БП 00 instructions only";
  }
}

TEST_F(WholeInstructions, BreakpointOnAnAddressCellIsRefused) {
  Load({code::Goto, 0x05, 9, 9, 9, 7, code::RunStop});
  EXPECT_FALSE(calc.Core().CanBreakAt(1));
  EXPECT_FALSE(calc.Core().SetBreakpoint(1, true));
  EXPECT_FALSE(calc.Core().ToggleBreakpoint(1));
  EXPECT_FALSE(calc.Core().HasBreakpoint(1));
  EXPECT_TRUE(calc.Core().CanBreakAt(0));
  EXPECT_TRUE(calc.Core().SetBreakpoint(5, true));
  // One set before the program made the cell an address can still be taken off.
  calc.Core().ClearBreakpoints();
  Load({code::RunStop, 0x00});
  ASSERT_TRUE(calc.Core().SetBreakpoint(1, true));
  Load({code::Goto});
  EXPECT_TRUE(calc.Core().HasBreakpoint(1));
  EXPECT_TRUE(calc.Core().ToggleBreakpoint(1));
  EXPECT_FALSE(calc.Core().HasBreakpoint(1));
}

// A breakpoint on the step after a jump's address byte is reached; the run stops on whole
// instructions and С/П resumes from it.
TEST_F(WholeInstructions, BreakpointAfterAJumpStopsThere) {
  Load({code::Goto, 0x05, 9, 9, 9, 7, code::RunStop});
  ASSERT_TRUE(calc.Core().SetBreakpoint(5, true));
  EXPECT_EQ(StartAndRun(), 2);
  EXPECT_EQ(e.PC, 5);
  EXPECT_EQ(e.JumpState, 0);
  EXPECT_EQ(StartAndRun(), 2);
  EXPECT_EQ(e.X, 7);
  EXPECT_EQ(e.PC, 7);
}

// The trace records both cells of a jump, the address byte as its own step.
TEST_F(WholeInstructions, TraceShowsBothCells) {
  Load({code::Goto, 0x03, 0, 7, code::RunStop});
  calc.Core().SetTraceRecording(true);
  EXPECT_EQ(StartAndRun(), 4);
  const TTrace& t = calc.Core().Trace();
  ASSERT_EQ(t.Size(), 4u);
  const int steps[] = {0, 1, 3, 4};
  for (uint64_t n = 1; n <= 4; ++n) EXPECT_EQ(t.Find(n)->Step, steps[n - 1]) << n;
  EXPECT_TRUE(t.Find(2)->AddressCell);
}

// The single step takes the jump with its address; the watch marks cover both cells.
TEST_F(WholeInstructions, SingleStepOverALoopChangesItsCounter) {
  Load({code::Loop0, 0x05});
  e.Reg[0] = 3;
  Press({Call});
  EXPECT_EQ(e.PC, 5);
  EXPECT_EQ(e.Reg[0], 2);
  EXPECT_EQ(calc.Core().ChangedFields(), 1u << TCalculatorCore::WatchReg0);
}

}  // namespace
