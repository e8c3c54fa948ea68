// What a run did (steps, time, why it stopped) and which fields a key, a step or a run changed.
#include "debug_fixture.h"
#include "machine_access.h"

namespace {

using namespace keys;

// Programs run on a whole calculator, started by key and driven for a set number of steps. The
// RunReport tests compare the core's account of a run, RunSoFar while it goes and LastRun once it
// has stopped, with steps counted by hand. The Watch tests compare ChangedFields, a mask with one
// bit per stack field or register, after single steps, whole runs and direct edits.
class RunReport : public DebugCalculatorTest {};

TEST_F(RunReport, NamesEveryCauseOfAStop) {
  const struct {
    const char* what;
    std::initializer_list<int> program;
    int breakAt;                             // -1: none
    int64_t budget;                          // steps before the stopping action
    std::function<void(TCalculator&)> stop;  // after the budget; null: the run stops itself
    TStopReason reason;
    // Counted in cells, so a jump with its address is two. In the four-cell loop, 10 steps are two
    // passes and two cells more, which leaves the key case at PC 2.
    int64_t steps;
    // Where the machine stands after the stop: past a С/П, on a breakpoint's cell, or at 0 once
    // the power switch has reset it.
    int pc;
  } cases[] = {
      {"С/П", {1, code::Add, code::RunStop}, -1, 100, nullptr, TStopReason::RunStop, 3, 3},
      {"breakpoint",
       {1, code::Add, code::Goto, 0x00},
       2,
       100,
       nullptr,
       TStopReason::Breakpoint,
       2,
       2},
      {"past step 104", {}, -1, 1000, nullptr, TStopReason::OutOfRange, 105, 105},
      {"jump outside", {code::Goto, 0xA5}, -1, 100, nullptr, TStopReason::OutOfRange, 2, 105},
      {"a key",
       {1, code::Add, code::Goto, 0x00},
       -1,
       10,
       [](TCalculator& c) { c.Core().PressKey(Enter); },
       TStopReason::Key,
       10,
       2},
      {"the power switch",
       {1, code::Add, code::Goto, 0x00},
       -1,
       10,
       [](TCalculator& c) {
         // Marked saved first, so the reset meets no unsaved changes.
         c.Core().MarkSaved();
         c.PowerSwitchReset();
       },
       TStopReason::Power,
       10,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TMachineAccess::Engine(calc).Reset();
    // The cases share one calculator, and a breakpoint left on step 2 would cut later runs short.
    calc.Core().ClearBreakpoints();
    Load(c.program);
    if (c.breakAt >= 0) calc.Core().SetBreakpoint(c.breakAt, true);
    StartAndRun(c.budget);
    if (c.stop) {
      EXPECT_TRUE(calc.Core().RunInProgress());
      // The run has used exactly its budget and is still going, so the stop below comes from the
      // action alone.
      EXPECT_EQ(calc.Core().RunSoFar().Steps, c.budget);
      c.stop(calc);
    }
    EXPECT_FALSE(calc.Core().RunInProgress());
    EXPECT_EQ(e.Running, 0);
    EXPECT_EQ(calc.Core().LastRun().Reason, c.reason);
    EXPECT_EQ(calc.Core().LastRun().Steps, c.steps);
    EXPECT_EQ(calc.Core().LastRun().PC, c.pc);
    EXPECT_GE(calc.Core().LastRun().Nanoseconds, 0);
  }
}

TEST_F(RunReport, ClearXLeavesTheRunGoingAndRunStopKeyedDuringItStopsIt) {
  Load({1, code::Add, code::Goto, 0x00});
  StartAndRun(8);
  Press({Clear});
  EXPECT_TRUE(calc.Core().RunInProgress());
  calc.Core().RunToStop(8);
  EXPECT_EQ(calc.Core().RunSoFar().Steps, 16) << "still the same run";
  // LastRun is filled in by a stop, and none has happened yet.
  EXPECT_EQ(calc.Core().LastRun().Reason, TStopReason::None);
  // С/П pressed by hand counts as a key; the RunStop reason is for a С/П the program itself
  // reaches.
  Press({RunStop});
  EXPECT_FALSE(calc.Core().RunInProgress());
  EXPECT_EQ(calc.Core().LastRun().Reason, TStopReason::Key);
  EXPECT_EQ(calc.Core().LastRun().Steps, 16);
  // 16 steps are four full passes of the four-cell loop, so the PC is back at 0.
  EXPECT_EQ(calc.Core().LastRun().PC, 0);
  EXPECT_EQ(calc.Core().RunToStop(8), 0);
}

TEST_F(RunReport, ReportsTheRunOnceItStops) {
  int reports = 0;
  QObject::connect(&calc, &TCalculator::RunStopped, [&] { ++reports; });
  Load({1, code::RunStop});
  StartAndRun();
  EXPECT_EQ(reports, 1);
  Press({Enter});  // no run to stop
  EXPECT_EQ(reports, 1);
}

class Watch : public DebugCalculatorTest {};

// Builds the expected mask: fields 0 and 3 give 1 + 8 = 9. Field numbers must be below 32.
uint32_t Bits(std::initializer_list<int> fields) {
  uint32_t m = 0;
  for (int f : fields) m |= 1u << f;
  return m;
}

// Each ПП press runs one instruction and replaces the marks of the press before, so the X mark is
// gone once register 2 is stored.
TEST_F(Watch, MarksWhatTheLastKeyOrStepChanged) {
  Load({1, code::Store(2), code::Enter, code::Add});
  Press({Call});  // 1
  EXPECT_EQ(calc.Core().ChangedFields(), Bits({TCalculatorCore::WatchX}));
  Press({Call});  // X→П 2
  EXPECT_EQ(calc.Core().ChangedFields(), Bits({TCalculatorCore::WatchReg0 + 2}));
  Press({Call});  // В↑
  EXPECT_EQ(calc.Core().ChangedFields(), Bits({TCalculatorCore::WatchY}));
  // X goes from 1 to 2, and Y falls back from 1 to 0 as the stack drops.
  Press({Call});  // +
  EXPECT_EQ(calc.Core().ChangedFields(),
            Bits({TCalculatorCore::WatchX, TCalculatorCore::WatchY, TCalculatorCore::WatchX1}));
}

TEST_F(Watch, MarksWhatTheWholeRunChanged) {
  // 5 X→П 0, then L0 counts register 0 down while X→П 3 stores each value. Each recall lifts
  // the stack; nothing touches X1.
  Load({5, code::Store(0), code::Recall(0), code::Store(3), code::Loop0, 0x02, code::RunStop});
  // A countdown from 5 cannot end on 9, so register 0 must differ between start and stop.
  e.Reg[0] = 9;
  StartAndRun();
  EXPECT_EQ(e.Reg[3], 1);
  // The recalls bring 5, 4, 3, 2, 1, which leaves X = 1, Y = 2, Z = 3 and T = 4.
  EXPECT_EQ(e.T, 4);
  EXPECT_EQ(calc.Core().ChangedFields(),
            Bits({TCalculatorCore::WatchT, TCalculatorCore::WatchZ, TCalculatorCore::WatchY, TCalculatorCore::WatchX,
                  TCalculatorCore::WatchReg0, TCalculatorCore::WatchReg0 + 3}));
}

TEST_F(Watch, TypedValuesAndLoadsAreNoChange) {
  calc.Core().SetStackValue(TCalculatorCore::TStackField::X, 3);
  calc.Core().SetStackValue(TCalculatorCore::TStackField::Y, 7);
  calc.Core().SetRegister(4, 2.5);
  EXPECT_EQ(calc.Core().ChangedFields(), 0u);
  // The swap turns X = 3, Y = 7 into X = 7, Y = 3; register 4, set directly, stays unmarked.
  Press({Swap});
  EXPECT_EQ(calc.Core().ChangedFields(),
            Bits({TCalculatorCore::WatchX, TCalculatorCore::WatchY, TCalculatorCore::WatchX1}));
  calc.Core().MarkSaved();
  calc.PowerSwitchReset();
  EXPECT_EQ(calc.Core().ChangedFields(), 0u);
}

}  // namespace
