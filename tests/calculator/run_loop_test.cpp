// The run loop on its own, over a bare machine and indicator: what it reports by its signals,
// what a replaced program does to breakpoints and the changed-field marks, and the resume after
// a breakpoint.
#include "run_loop.h"

#include <QSignalSpy>
#include <QTest>
#include <array>
#include <initializer_list>

#include "debug_fixture.h"
#include "seg_cell.h"

namespace {

using namespace keys;

// Programs are written straight into the engine's cells and keys go in through PressKey. RunToStop
// then takes a bounded number of steps, while the speed-zero test waits on the event loop.
// Outcomes are read from signal counts, LastRun and ChangedFields. The loop and the tests share
// one engine, so a test may change the machine directly and then tell the loop. The engine's hooks
// repaint through the driver and log each saved flag.
class RunLoopTest : public ::testing::Test {
 protected:
  RunLoopTest() {
    TIndicatorDriver::Cells attached{};
    for (size_t i = 0; i < attached.size(); ++i) attached[i] = &cells[i];
    driver.Attach(attached);
    engine.Hooks.Refresh = [this] { driver.Refresh(); };
    engine.Hooks.SetSaved = [this](int saved) { savedCalls.push_back(saved); };
  }
  // Writes from cell 0 up and leaves later cells as they were; the list must fit in Prog.
  void Store(std::initializer_list<int> codes) {
    int at = 0;
    for (int code : codes) engine.Prog[at++] = int16_t(code);
  }

  // Member order matters: the driver is built on the engine and the loop on both. The cells,
  // handed to the driver by pointer, come first and so are destroyed last.
  std::array<SegmentCell, TIndicatorDriver::CellCount> cells{};
  TCalcEngine engine;
  TIndicatorDriver driver{engine};
  TRunLoop loop{engine, driver};
  std::vector<int> savedCalls;
};

TEST_F(RunLoopTest, EachRunStartsAndStopsOnceWithItsStepsShown) {
  Store({1, code::Enter, 2, code::Add, code::RunStop});  // 1 В↑ 2 + С/П
  QSignalSpy started(&loop, &TRunLoop::RunStarted);
  QSignalSpy stepped(&loop, &TRunLoop::Stepped);
  QSignalSpy stopped(&loop, &TRunLoop::RunStopped);
  loop.SetSpeed(20);

  loop.PressKey(RunStop);
  loop.Follow();
  EXPECT_EQ(started.count(), 1);
  EXPECT_TRUE(loop.RunInProgress());
  EXPECT_TRUE(loop.TimerTicking());
  EXPECT_EQ(loop.TimerInterval(), 20);

  // One step per cell here, С/П included; the limit of 100 is not reached.
  EXPECT_EQ(loop.RunToStop(100), 5);
  EXPECT_EQ(started.count(), 1);
  // One Stepped signal covers all five steps.
  EXPECT_EQ(stepped.count(), 1);
  EXPECT_EQ(stopped.count(), 1);
  EXPECT_EQ(loop.LastRun().Reason, TStopReason::RunStop);
  EXPECT_EQ(loop.LastRun().Steps, 5);
  EXPECT_EQ(loop.StepsRunToStop(), 5);
  EXPECT_EQ(engine.X, 3);
  // Y held 1 for a while but ends as it began; the run counts from its start to its stop.
  EXPECT_EQ(loop.ChangedFields(), (1u << TRunLoop::WatchX) | (1u << TRunLoop::WatchX1));

  loop.Follow();  // nothing new: no second stop
  EXPECT_EQ(stopped.count(), 1);
  EXPECT_FALSE(loop.TimerTicking());
}

TEST_F(RunLoopTest, SpeedZeroRunsInSlicesWithRepaintsHeldUntilAKeyStopsIt) {
  Store({1, code::Add, code::Goto, 0x00});  // 1 + БП 00: never stops by itself
  loop.SetSpeed(0);
  QSignalSpy held(&loop, &TRunLoop::RepaintsHeld);
  QSignalSpy stepped(&loop, &TRunLoop::Stepped);
  loop.PressKey(RunStop);
  loop.Follow();
  EXPECT_TRUE(loop.IdleTicking());
  EXPECT_FALSE(loop.TimerTicking());
  ASSERT_TRUE(QTest::qWaitFor([&] { return stepped.count() >= 3; }, 10000));

  loop.PressKey(Enter);
  loop.Follow();
  EXPECT_FALSE(loop.IdleTicking());
  EXPECT_EQ(loop.LastRun().Reason, TStopReason::Key);
  // Held goes on once at the start and off once at the stop, however many slices ran between.
  ASSERT_EQ(held.count(), 2);
  EXPECT_TRUE(held.at(0).at(0).toBool());
  EXPECT_FALSE(held.at(1).at(0).toBool());
}

TEST_F(RunLoopTest, AReplacedProgramClearsBreakpointsAndMarksAsEachWayAsks) {
  struct Case {
    TRunLoop::TReplaced how;
    bool keep;
    bool breakpointStays;
    bool marksCleared;
  };
  const Case cases[] = {
      {TRunLoop::TReplaced::Load, false, false, true},
      {TRunLoop::TReplaced::Load, true, true, true},
      {TRunLoop::TReplaced::Listing, false, false, false},
      {TRunLoop::TReplaced::Listing, true, true, false},
      {TRunLoop::TReplaced::Power, true, false, true},  // the power switch clears them always
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.how) * 10 + c.keep);
    loop.SetKeepBreakpointsOnLoad(c.keep);
    ASSERT_TRUE(loop.SetBreakpoint(2, true));
    loop.PressKey(D5);
    // Qualified because the fixture's own Store would be found first.
    loop.PressKey(keys::Store);
    loop.PressKey(D3);  // X → П3: register 3 marked
    // Without a mark here, the check for cleared marks below would prove nothing.
    ASSERT_NE(loop.ChangedFields() & (1u << (TRunLoop::WatchReg0 + 3)), 0u);
    loop.MachineReplaced(c.how);
    EXPECT_EQ(loop.HasBreakpoint(2), c.breakpointStays);
    EXPECT_EQ(loop.ChangedFields() == 0, c.marksCleared);
    loop.ClearBreakpoints();
    // The next case stores 5 again; if the register still held 5, nothing would change and no mark
    // would appear.
    engine.Reg[3] = 0;
  }
}

TEST_F(RunLoopTest, PowerSwitchEndsARunWithItsOwnReason) {
  Store({1, code::Add, code::Goto, 0x00});
  QSignalSpy stopped(&loop, &TRunLoop::RunStopped);
  loop.PressKey(RunStop);
  // The limit runs out with the program still looping, so the run stays in progress for the power
  // switch to end.
  loop.RunToStop(100);
  ASSERT_TRUE(loop.RunInProgress());
  engine.Reset();
  loop.MachineReplaced(TRunLoop::TReplaced::Power);
  EXPECT_EQ(stopped.count(), 1);
  EXPECT_EQ(loop.LastRun().Reason, TStopReason::Power);
}

TEST_F(RunLoopTest, ResumeAfterABreakpointChangesTheMachineAsAKeyDoes) {
  Store({1, code::Enter, 2, code::Add, code::RunStop});
  ASSERT_TRUE(loop.SetBreakpoint(3, true));
  loop.PressKey(RunStop);
  // A breakpoint stops before its cell runs: cells 0, 1 and 2 are done and the + in cell 3 is
  // still to come.
  EXPECT_EQ(loop.RunToStop(100), 3);
  ASSERT_EQ(loop.LastRun().Reason, TStopReason::Breakpoint);
  // Drops the calls made so far, so that the check below sees the resume alone.
  savedCalls.clear();

  loop.PressKey(RunStop);  // resumes: + runs, not the machine's С/П
  EXPECT_EQ(savedCalls, std::vector<int>{0}) << "the change is to be saved";
  EXPECT_EQ(engine.Running, 1);
  // The + in cell 3 and С/П in cell 4; the breakpoint just left does not stop the run again.
  EXPECT_EQ(loop.RunToStop(100), 2);
  EXPECT_EQ(engine.X, 3);
  EXPECT_EQ(loop.LastRun().Reason, TStopReason::RunStop);
}

}  // namespace
