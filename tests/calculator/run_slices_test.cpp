// Runs driven by the calculator's own timers, as in the window: speed 0 in time slices, other
// speeds a step per tick. Whatever the speed, the machine ends in the same state, and
// breakpoints and the trace act at the very step they name.
#include <QTest>

#include "debug_fixture.h"
#include "machine_access.h"
#include "trace_csv.h"

namespace {

using namespace keys;

// R2 := sin R2 + R1, R0 times, then С/П: seven steps per pass.
void LoadIteration(TCalcEngine& e, int passes) {
  const int16_t program[] = {code::Recall(2), code::Sin, code::Recall(1), code::Add, code::Store(2),
                             code::Loop0,     0x00,      code::RunStop};
  std::copy(std::begin(program), std::end(program), e.Prog);
  e.Reg[0] = passes;
  e.Reg[1] = 0.7;
}

class RunSlices : public DebugCalculatorTest {
 protected:
  // С/П, then the event loop until the run stops.
  bool RunWithTimers(TCalculator& c, int speed) {
    c.Core().SetSpeed(speed);
    c.Core().PressKey(RunStop);
    return QTest::qWaitFor([&] { return !c.Core().Engine().Running; }, 30000);
  }
  TNoDialogs twinDialogs;
  TCalculator twin{twinDialogs};  // the same program run without an event loop
  TCalcEngine& te = TMachineAccess::Engine(twin);
};

TEST_F(RunSlices, EverySpeedEndsInTheSameState) {
  for (const auto& [speed, passes] : {std::pair{0, 30000}, std::pair{1, 5}, std::pair{0, 5}}) {
    SCOPED_TRACE(speed);
    e.Reset();
    te.Reset();
    LoadIteration(e, passes);
    LoadIteration(te, passes);
    ASSERT_TRUE(RunWithTimers(calc, speed));
    twin.Core().PressKey(RunStop);
    twin.Core().RunToStop(1000000);
    EXPECT_EQ(MachineText(e), MachineText(te));
    EXPECT_EQ(calc.Core().LastRun().Steps, 7 * passes + 1);
    EXPECT_EQ(calc.Core().LastRun().Reason, TStopReason::RunStop);
    EXPECT_FALSE(calc.Runs().IdleTicking());
    EXPECT_FALSE(calc.Runs().TimerTicking());
  }
}

TEST_F(RunSlices, BreakpointsAndTheTraceActAtTheirStepAtSpeedZero) {
  LoadIteration(e, 30000);
  LoadIteration(te, 30000);
  for (TCalculator* c : {&calc, &twin}) {
    c->Core().SetBreakpoint(4, true);
    c->Core().SetTraceRecording(true);
  }
  // Each С/П goes on to the next pass's step 4; the last leaves the loop.
  for (int stop = 0; stop < 3; ++stop) {
    ASSERT_TRUE(RunWithTimers(calc, 0));
    twin.Core().PressKey(RunStop);
    twin.Core().RunToStop(1000000);
    EXPECT_EQ(calc.Core().LastRun().Reason, TStopReason::Breakpoint);
    EXPECT_EQ(e.PC, 4);
    EXPECT_EQ(MachineText(e), MachineText(te));
  }
  calc.Core().ClearBreakpoints();
  twin.Core().ClearBreakpoints();
  ASSERT_TRUE(RunWithTimers(calc, 0));
  twin.Core().PressKey(RunStop);
  twin.Core().RunToStop(1000000);
  EXPECT_EQ(MachineText(e), MachineText(te));
  EXPECT_EQ(calc.Core().Trace().Last(), 7u * 30000 + 1);
  EXPECT_EQ(TraceCsv(calc.Core().Trace()), TraceCsv(twin.Core().Trace()));
}

// The error word, shown after every step of a step-by-step run, ends number entry: a digit
// after a division by zero starts a new number without lifting the stack.
TEST_F(RunSlices, ErrorWordEndsNumberEntryAsAfterEveryStep) {
  const int16_t program[] = {1, code::Enter, 0, 0x13, 5, code::RunStop};  // 1 В↑ 0 ÷ 5 С/П
  std::copy(std::begin(program), std::end(program), e.Prog);
  std::copy(std::begin(program), std::end(program), te.Prog);
  ASSERT_TRUE(RunWithTimers(calc, 0));
  te.DecodeKey(RunStop);
  while (te.Running) te.RunStep();  // the machine's own run step
  EXPECT_EQ(e.Y, 1);
  EXPECT_EQ(e.X, 5);
  EXPECT_EQ(MachineText(e), MachineText(te));
}

TEST_F(RunSlices, AKeyStopsASlicedRunAtOnce) {
  Load({1, code::Add, code::Goto, 0x00});
  calc.Core().SetSpeed(0);
  calc.Core().PressKey(RunStop);
  ASSERT_TRUE(QTest::qWaitFor([&] { return calc.Core().RunSoFar().Steps > 10000; }, 10000));
  const double x = e.X;
  calc.Core().PressKey(Enter);
  EXPECT_EQ(e.Running, 0);
  EXPECT_EQ(calc.Core().LastRun().Reason, TStopReason::Key);
  EXPECT_FALSE(calc.Runs().IdleTicking());
  QTest::qWait(30);
  EXPECT_EQ(e.X, x) << "no step after the key";
}

TEST_F(RunSlices, ViewsFollowASlicedRunOncePerSliceNotPerStep) {
  LoadIteration(e, 30000);
  int views = 0;
  QObject::connect(&calc, &TCalculator::ViewChanged, [&] { ++views; });
  ASSERT_TRUE(RunWithTimers(calc, 0));
  EXPECT_GT(views, 1);
  EXPECT_LT(views, calc.Core().LastRun().Steps / 50);
}

}  // namespace
