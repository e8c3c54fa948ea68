// The plain calculator: what each operation leaves and the one notification it sends, runs and
// their reports, breakpoints and the changed-field marks across loads, the unsaved-changes flag,
// the clipboard's number texts and the program's texts.
#include "calculator_core.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "listing_text.h"
#include "program_text.h"

namespace {

using C = TCalculatorCore;
using namespace keys;

// Drives the calculator core as a front end would and checks both the state it leaves and the
// notices it sends. The fixture's listener collects each notice as a bit mask, and During returns
// those sent by a single action. Programs are written straight into the engine's cells by Load,
// which bypasses the core and so sends no notice and leaves the unsaved flag alone. A run begins
// with the С/П key, but its steps are executed by RunToStop or RunSlice. Several tables run their
// cases on one core in order, so a row can depend on the rows above it.
class CoreTest : public CoreFixture {
 protected:
  CoreTest() {
    core.SetListener([this](unsigned changes) { notices.push_back(changes); });
  }
  // The notices one action sends.
  std::vector<unsigned> During(const std::function<void()>& action) {
    // Drops what the setup before the action sent, so the result belongs to this action alone.
    notices.clear();
    action();
    return notices;
  }

  std::vector<unsigned> notices;
};

TEST_F(CoreTest, EachOperationSendsOneNoticeWithWhatItChanged) {
  TProgramContents file;
  file.Held[secProgram] = true;
  file.ProgCount = 1;
  file.Prog[0] = 0x0E;
  file.ProgDescr = {"описание"};
  TListing listing;
  // Cell 0 differs from the file's 0x0E, so loading the file after the listing really changes the
  // program.
  listing.Prog[0] = 0x10;

  struct Case {
    const char* what;
    std::function<void(TCalculatorCore&)> act;
    unsigned expected;
  };
  // The order matters. The first digit turns the saved flag off and the second finds it off
  // already, so ChangedSaved is missing there. The breakpoint on step 7 outlives both loads
  // because keeping is switched on before them, and that is why the power switch, and neither
  // load, reports ChangedBreakpoints. The program file turns the flag back to saved, so the power
  // switch has no change of it to report.
  const Case cases[] = {
      {"a digit", [](C& c) { c.PressKey(D5); }, C::ChangedView | C::ChangedSaved | C::ChangedHistory},
      {"a second digit", [](C& c) { c.PressKey(D3); }, C::ChangedView | C::ChangedHistory},
      {"the mode label", [](C& c) { c.ToggleProgMode(); }, C::ChangedView | C::ChangedHistory},
      {"the mode label back", [](C& c) { c.ToggleProgMode(); }, C::ChangedView | C::ChangedHistory},
      {"a register typed", [](C& c) { c.SetRegister(4, 2.5); }, C::ChangedView | C::ChangedHistory},
      {"a register out of range", [](C& c) { c.SetRegister(15, 1); }, 0},
      {"the speed", [](C& c) { c.SetSpeed(40); }, C::ChangedSettings},
      {"the hex shapes", [](C& c) { c.SetHexDisplay(1); }, C::ChangedSettings | C::ChangedView},
      {"a breakpoint", [](C& c) { c.SetBreakpoint(7, true); }, C::ChangedBreakpoints | C::ChangedHistory},
      {"the same breakpoint again", [](C& c) { c.SetBreakpoint(7, true); }, 0},
      {"keep breakpoints", [](C& c) { c.SetKeepBreakpointsOnLoad(true); },
       C::ChangedKeepBreakpoints},
      // Already unsaved: only a change to undo.
      {"a description", [](C& c) { c.SetFileDescr({"a"}); }, C::ChangedHistory},
      {"the same description", [](C& c) { c.SetFileDescr({"a"}); }, 0},
      {"a listing", [&](C& c) { c.LoadListing(listing); },
       C::ChangedView | C::ChangedProgram | C::ChangedDescriptions | C::ChangedTape |
           C::ChangedHistory},
      {"a program file", [&](C& c) { c.LoadProgram(file); },
       C::ChangedView | C::ChangedProgram | C::ChangedDescriptions | C::ChangedSaved | C::Loaded |
           C::ChangedTape | C::ChangedHistory},
      {"the power switch", [](C& c) { c.PowerReset(); },
       C::ChangedView | C::ChangedProgram | C::ChangedDescriptions | C::ChangedBreakpoints |
           C::ChangedHistory},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<unsigned> sent = During([&] { c.act(core); });
    // An action that changes nothing must stay silent; a notice with an empty mask would fail here
    // too.
    if (c.expected == 0) {
      EXPECT_TRUE(sent.empty());
    } else {
      // The one-element vector also checks the count: the same bits split over two notices would
      // not match.
      EXPECT_EQ(sent, std::vector<unsigned>{c.expected});
    }
  }
}

TEST_F(CoreTest, TheUnsavedFlagFollowsChangesLoadsAndThePowerSwitch) {
  struct Case {
    const char* what;
    std::function<void(TCalculatorCore&)> act;
    bool saved;
  };
  TProgramContents file;
  file.Held[secStack] = true;
  // Each row expects the opposite of the row before it, so an action that failed to touch the flag
  // would show. Keep that alternation when adding a row.
  const Case cases[] = {
      {"start", [](C&) {}, true},
      {"a key", [](C& c) { c.PressKey(D1); }, false},
      {"a load", [&](C& c) { c.LoadProgram(file); }, true},
      {"a setting", [](C& c) { c.SetAngleUnit(2); }, false},
      {"a save", [](C& c) { c.MarkSaved(); }, true},
      {"a description", [](C& c) { c.SetProgDescr({"x"}); }, false},
      {"the power switch", [](C& c) { c.PowerReset(); }, true},
      {"a typed X", [](C& c) { c.SetStackValue(C::TStackField::X, 3); }, false},
      {"a save again", [](C& c) { c.MarkSaved(); }, true},
      {"a listing", [](C& c) { c.LoadListing(TListing{}); }, false},
      {"settings from storage", [](C& c) {
         // The listing left the flag unsaved, so it is set first; the row then shows that applying
         // stored settings does not clear it, while choosing an angle unit above does.
         c.MarkSaved();
         c.ApplySettings(TSettings{});
       }, true},
  };
  for (const Case& c : cases) {
    c.act(core);
    EXPECT_EQ(core.Saved(), c.saved) << c.what;
  }
}

TEST_F(CoreTest, ARunStartsAndStopsOnceWithItsReport) {
  Load({1, code::Enter, 2, code::Add, code::RunStop});  // 1 В↑ 2 + С/П
  // The key starts the run without executing a step. ChangedSaved is among the bits because Load
  // left the flag as it was, still saved.
  EXPECT_EQ(During([&] { core.PressKey(RunStop); }),
            std::vector<unsigned>{C::ChangedView | C::ChangedSaved | C::RunStarted |
                                  C::ChangedHistory});
  EXPECT_TRUE(core.RunInProgress());
  EXPECT_EQ(core.RunReportText(), "");

  // Five steps end in one notice at the stop, not one for each step.
  EXPECT_EQ(During([&] { EXPECT_EQ(core.RunToStop(100), 5); }),
            std::vector<unsigned>{C::ChangedView | C::RunStopped | C::ChangedTape});
  EXPECT_EQ(core.LastRun().Reason, TStopReason::RunStop);
  EXPECT_EQ(core.LastRun().Steps, 5);
  EXPECT_EQ(core.StepsRunToStop(), 5);
  EXPECT_EQ(e.X, 3);
  // rfind with position 0 is a prefix test: it gives 0 when the text begins so. The part after the
  // last comma is left unchecked.
  EXPECT_EQ(core.RunReportText().rfind("Стоп: С/П, шагов: 5, ", 0), 0u) << core.RunReportText();
  // Y held 1 for a while but ends as it began; the run counts from its start to its stop.
  EXPECT_EQ(core.ChangedFields(), (1u << C::WatchX) | (1u << C::WatchX1));
}

TEST_F(CoreTest, ARunSliceEndsOnItsBudgetAndAKeyStopsTheRun) {
  Load({1, code::Add, code::Goto, 0x00});  // 1 + БП 00: never stops by itself
  core.PressKey(RunStop);
  // Whole instructions: the budget of 3 ends after БП's address byte.
  EXPECT_EQ(core.RunSlice(3), 4);
  // A used-up budget is no stop: the run stays on and waits for the next slice.
  EXPECT_TRUE(core.Running());
  // ChangedSaved is missing since the С/П that began the run had already cleared the flag.
  EXPECT_EQ(During([&] { core.PressKey(Enter); }),
            std::vector<unsigned>{C::ChangedView | C::RunStopped});
  EXPECT_EQ(core.LastRun().Reason, TStopReason::Key);
  EXPECT_EQ(core.RunReportText().rfind("Стоп: клавиша, шагов: 4, ", 0), 0u);
}

// Breakpoints follow the keep setting, except at the power switch. Marks follow the way of
// replacing: a program file and the power switch clear them, while a listing leaves the register's
// mark standing.
TEST_F(CoreTest, AReplacedProgramClearsBreakpointsAndMarksAsEachWayAsks) {
  TProgramContents file;
  file.Held[secProgram] = true;
  struct Case {
    const char* how;
    std::function<void(TCalculatorCore&)> replace;
    bool keep;
    bool breakpointStays;
    bool marksCleared;
  };
  const Case cases[] = {
      {"load", [&](C& c) { c.LoadProgram(file); }, false, false, true},
      {"load, kept", [&](C& c) { c.LoadProgram(file); }, true, true, true},
      {"listing", [](C& c) { c.LoadListing(TListing{}); }, false, false, false},
      {"listing, kept", [](C& c) { c.LoadListing(TListing{}); }, true, true, false},
      // The power switch clears them always.
      {"power", [](C& c) { c.PowerReset(); }, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    core.SetKeepBreakpointsOnLoad(c.keep);
    ASSERT_TRUE(core.SetBreakpoint(2, true));
    Press({D5, keys::Store, D3});  // X → П3: register 3 marked
    ASSERT_NE(core.ChangedFields() & (1u << (C::WatchReg0 + 3)), 0u);
    c.replace(core);
    EXPECT_EQ(core.HasBreakpoint(2), c.breakpointStays);
    EXPECT_EQ(core.ChangedFields() == 0, c.marksCleared);
    // A kept breakpoint would carry over into the next case. Register 3 goes back to 0 because
    // storing 5 over a 5 would change nothing and so leave no mark.
    core.ClearBreakpoints();
    core.SetRegister(3, 0);
  }
}

TEST_F(CoreTest, ThePowerSwitchEndsARunWithItsOwnReason) {
  Load({1, code::Add, code::Goto, 0x00});
  core.PressKey(RunStop);
  // The loop has no С/П, so 100 steps use up the budget with the run still in progress, which the
  // power switch needs here.
  core.RunToStop(100);
  ASSERT_TRUE(core.RunInProgress());
  const std::vector<unsigned> sent = During([&] { core.PowerReset(); });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0] & C::RunStopped, 0u);
  // The report of the ended run outlives the reset that clears the machine.
  EXPECT_EQ(core.LastRun().Reason, TStopReason::Power);
  EXPECT_EQ(core.RunReportText().rfind("Стоп: выключатель, шагов: ", 0), 0u);
}

TEST_F(CoreTest, ResumeAfterABreakpointGoesOnAsIfTheRunHadNeverStopped) {
  Load({1, code::Enter, 2, code::Add, code::RunStop});
  ASSERT_TRUE(core.SetBreakpoint(3, true));
  // Program memory has steps 0 to 104, so 105 is the first one refused.
  EXPECT_FALSE(core.SetBreakpoint(105, true));
  core.PressKey(RunStop);
  EXPECT_EQ(core.RunToStop(100), 3);
  ASSERT_EQ(core.LastRun().Reason, TStopReason::Breakpoint);
  EXPECT_EQ(core.RunReportText().rfind("Стоп: точка останова 3, шагов: 3, ", 0), 0u);
  // Marks the state saved so that the next key press can be seen to clear the flag again.
  core.MarkSaved();

  core.PressKey(RunStop);  // resumes: + runs, not the machine's С/П
  EXPECT_FALSE(core.Saved()) << "the change is to be saved";
  EXPECT_TRUE(core.Running());
  // The breakpoint on step 3 is still set, but a run that starts on it passes it once. Without
  // that rule the run would stop again after 0 steps; instead + and С/П make 2.
  EXPECT_EQ(core.RunToStop(100), 2);
  EXPECT_EQ(e.X, 3);
  EXPECT_EQ(core.LastRun().Reason, TStopReason::RunStop);
}

// Cell 1 holds the address of the БП in cell 0. A run stops between whole instructions, so it
// could never halt there; the jump's own cell is allowed.
TEST_F(CoreTest, ABreakpointIsRefusedOnAnAddressCell) {
  Load({code::Goto, 0x05});
  EXPECT_FALSE(core.CanBreakAt(1));
  EXPECT_FALSE(core.SetBreakpoint(1, true));
  EXPECT_TRUE(core.SetBreakpoint(0, true));
}

// A comma serves as the decimal point and blanks or line ends around the number are dropped. Text
// after the number, a second point, a missing mantissa and a value beyond a double's range are
// refused.
TEST_F(CoreTest, APastedNumberGoesIntoXAndAnythingElseChangesNothing) {
  const struct {
    const char* text;
    bool ok;
    double x;
  } cases[] = {
      {"2.5", true, 2.5},       {"-1,25E-3", true, -1.25e-3}, {" 42\n", true, 42},
      {"\r\n7\r\n", true, 7},   {"1e400", false, 0},          {"", false, 0},
      {"12 В↑", false, 0},      {"1.2.3", false, 0},          {"e5", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Gives each case the same start, so an X of 0 after a refusal means it was not touched.
    core.SetStackValue(C::TStackField::X, 0);
    EXPECT_EQ(core.PasteNumber(c.text), c.ok);
    EXPECT_EQ(e.X, c.x);
  }
}

// The point argument replaces only the separator. The sign key after the exponent key acts on the
// exponent, giving 1E-03, and 1 / 3 is cut to eight digits with an exponent.
TEST_F(CoreTest, TheCopiedNumberIsTheIndicatorsEightDigits) {
  const struct {
    std::initializer_list<int> keys;
    char point;
    const char* text;
  } cases[] = {
      {{D1, Point, D5}, '.', "1.5"},
      {{D1, Point, D5}, ',', "1,5"},
      {{D2, ChangeSign}, '.', "-2"},
      {{D1, Exponent, D3, ChangeSign}, '.', "1E-03"},
      {{D1, Enter, D3, Divide}, '.', "3.3333333E-01"},
  };
  for (const auto& c : cases) {
    // Closes the entry of the case before; otherwise the next digits would be added to it.
    core.PowerReset();
    for (int k : c.keys) core.PressKey(k);
    EXPECT_EQ(core.CopyNumber(c.point), c.text);
  }
}

TEST_F(CoreTest, ProgramTextAndListingRoundTripThroughTheCore) {
  Load({1, code::Enter, 2, code::Add, code::RunStop});
  // The empty first line must survive the round trip and not be dropped as blank.
  core.SetFileDescr({"", "файл"});
  core.SetProgDescr({"сумма"});
  // A third has no short decimal form, so a register written with too few digits would read back
  // as another number.
  core.SetRegister(2, 1.0 / 3);
  const std::string text = core.ProgramText();

  TCalculatorCore other;
  ASSERT_EQ(other.LoadProgramText(text), C::TLoadStatus::Ok);
  EXPECT_EQ(other.ProgramText(), text);
  EXPECT_EQ(other.FileDescr(), (std::vector<std::string>{"", "файл"}));
  EXPECT_TRUE(other.Saved());
  EXPECT_EQ(other.LoadProgramText("no sections here"), C::TLoadStatus::NotProgram);
  // One byte over the limit. Newlines alone hold no section either, so TooLarge rather than
  // NotProgram shows that the size is judged first.
  EXPECT_EQ(other.LoadProgramText(std::string(MaxProgramBytes + 1, '\n')),
            C::TLoadStatus::TooLarge);

  TCalculatorCore third;
  const TListingImport read = third.ImportListingText(core.Listing());
  ASSERT_TRUE(read.Ok);
  EXPECT_EQ(third.Listing(), core.Listing());
  // An imported listing counts as a change still to be saved, unlike a program file, which leaves
  // the flag saved.
  EXPECT_FALSE(third.Saved());
  EXPECT_FALSE(third.ImportListingText("00  FFFF").Ok);
  EXPECT_EQ(third.Listing(), core.Listing()) << "an error changes nothing";
}

}  // namespace

namespace {

// Type 42 (the entry goes on), a pending F, programming mode at step 17: whatever comes in
// next must start clean.
void LeaveSomethingPending(TCalculatorCore& core, TCalcEngine& e) {
  core.PressKey(D4);
  core.PressKey(D2);
  e.PC = 17;
  // F comes last, since another key after it would use up the prefix.
  core.PressKey(F);
}

TEST_F(CoreTest, OpenAndImportStartClean) {
  TProgramContents file;
  file.Held[secStack] = true;
  file.StackCount = 2;
  file.Stack[1] = 7;  // X
  const struct {
    const char* how;
    std::function<void(TCalculatorCore&)> load;
    double x;
  } cases[] = {
      {"a program file", [&](C& c) { c.LoadProgram(file); }, 7},
      {"a listing", [](C& c) { c.LoadListing(TListing{}); }, 42},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    core.PowerReset();
    LeaveSomethingPending(core, e);
    // Switched only now: in programming mode the digits 4 and 2 would have been stored as program
    // codes instead of making X 42.
    core.ToggleProgMode();
    c.load(core);
    EXPECT_EQ(e.ProgMode, 0);
    EXPECT_EQ(e.PC, 0);
    EXPECT_EQ(e.FShift, 0);
    EXPECT_EQ(e.X, c.x);
    // The worked example keyed next: 12 В↑ 18 gives X 18 and Y 12, not an entry grown on.
    Press({D1, D2, Enter, D1, D8});
    // Were the entry still open, 1 and 2 would extend 42 to 4212 and В↑ would copy that into Y.
    EXPECT_EQ(e.X, 18);
    EXPECT_EQ(e.Y, 12);
  }
}

// A program file may carry a key map among its options, but opening it must not replace the user's
// keys unless the caller asks for that.
TEST_F(CoreTest, OnlyTheSettingsFileBringsAKeyMap) {
  TProgramContents file;
  file.Held[secOptions] = true;
  file.OptionsCount = OptionValues;
  for (int i = 0; i < OptionValues; ++i) file.Options[i] = 0;
  file.Options[2] = 65;  // key 0's first PC key
  file.Options[62] = 200;  // speed
  // Differs from the file's 65, so the checks can tell whose map is in force.
  core.SetKeyCode(0, 0, 90);
  core.LoadProgram(file);
  EXPECT_EQ(core.Settings().KeyMap[0][0], 90) << "the user's map stays";
  EXPECT_EQ(core.Settings().Speed, 200) << "the other settings come with the program";
  core.LoadProgram(file, /*withKeyMap=*/true);
  EXPECT_EQ(core.Settings().KeyMap[0][0], 65);
}

}  // namespace

namespace {

// A choice set by a front end is kept as a file would read it back, so a saved file loads as
// the same file.
TEST_F(CoreTest, NotationChoicesAreTakenAsAFileReadsThem) {
  // Values outside -1 to 1 are cut to the nearer end: -2 is kept as -1 and 7 as 1.
  const struct {
    int set;
    int kept;
  } cases[] = {{0, 0}, {1, 1}, {-1, -1}, {-2, -1}, {7, 1}};
  for (const auto& c : cases) {
    core.SetKeyNotation(c.set);
    core.SetHexDisplay(c.set);
    EXPECT_EQ(core.Settings().KeyNotation, c.kept) << c.set;
    EXPECT_EQ(core.Settings().HexDisplay, c.kept) << c.set;
    const std::string text = core.ProgramText();
    TCalculatorCore other;
    ASSERT_EQ(other.LoadProgramText(text), TCalculatorCore::TLoadStatus::Ok);
    // If 7 were kept and written as it is, the reloaded core would hold 1 and the two texts would
    // differ.
    EXPECT_EQ(other.ProgramText(), text);
  }
}

}  // namespace
