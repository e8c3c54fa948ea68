// The run loop's timers over the calculator: a timer at the speed's interval while a program
// runs, slices between passes of the event loop at speed 0 with repaints held, and nothing
// ticking once the run stops.
#include "run_loop.h"

#include <QSignalSpy>
#include <QTest>
#include <initializer_list>

#include "debug_fixture.h"

namespace {

using namespace keys;

class RunLoopTest : public DebugCalculatorTest {};

TEST_F(RunLoopTest, ATimerTicksAtTheSpeedOnlyWhileARunGoesOn) {
  Load({1, code::Enter, 2, code::Add, code::RunStop});  // 1 В↑ 2 + С/П
  QSignalSpy started(&calc, &TCalculator::RunStarted);
  QSignalSpy stopped(&calc, &TCalculator::RunStopped);
  calc.Core().SetSpeed(20);
  EXPECT_FALSE(calc.Runs().TimerTicking());

  calc.Core().PressKey(RunStop);
  EXPECT_EQ(started.count(), 1);
  EXPECT_TRUE(calc.Runs().TimerTicking());
  EXPECT_EQ(calc.Runs().TimerInterval(), 20);
  calc.Core().SetSpeed(30);
  EXPECT_EQ(calc.Runs().TimerInterval(), 30) << "a new speed applies to the run going on";

  ASSERT_TRUE(QTest::qWaitFor([&] { return stopped.count() == 1; }, 10000));
  EXPECT_EQ(e.X, 3);
  EXPECT_EQ(calc.Core().LastRun().Steps, 5);
  EXPECT_FALSE(calc.Runs().TimerTicking());
  EXPECT_EQ(started.count(), 1);
}

TEST_F(RunLoopTest, SpeedZeroRunsInSlicesWithRepaintsHeldUntilAKeyStopsIt) {
  Load({1, code::Add, code::Goto, 0x00});  // 1 + БП 00: never stops by itself
  calc.Core().SetSpeed(0);
  QSignalSpy held(&calc.Runs(), &TRunLoop::RepaintsHeld);
  QSignalSpy views(&calc, &TCalculator::ViewChanged);
  calc.Core().PressKey(RunStop);
  EXPECT_TRUE(calc.Runs().IdleTicking());
  EXPECT_FALSE(calc.Runs().TimerTicking());
  ASSERT_TRUE(QTest::qWaitFor([&] { return views.count() >= 4; }, 10000));

  calc.Core().PressKey(Enter);
  EXPECT_FALSE(calc.Runs().IdleTicking());
  EXPECT_EQ(calc.Core().LastRun().Reason, TStopReason::Key);
  ASSERT_EQ(held.count(), 2);
  EXPECT_TRUE(held.at(0).at(0).toBool());
  EXPECT_FALSE(held.at(1).at(0).toBool());
}

}  // namespace
