// The result tape: a line for each С/П a running program executes, whatever the slices a front
// end runs it in, for each breakpoint stop, each value the user puts on it and each load; the
// indicator as read and X in full; its texts; the bound of the ring.
#include "tape.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "calculator_core.h"
#include "catalogue.h"
#include "disk_file.h"

namespace {

using C = TCalculatorCore;

// X = 1/R1 at С/П (step 07) for R1 = 3, 2, 1, 0 (the error word), -1, -2 …
constexpr const char* kFiveStops =
    "00  04  4\n"
    "01  41  X→П 1\n"
    "02  61  П→X 1\n"
    "03  01  1\n"
    "04  11  −\n"
    "05  41  X→П 1\n"
    "06  23  F 1/x\n"
    "07  50  С/П\n"
    "08  51  БП\n"
    "09  02  02\n";

// Goes from the oldest line to the newest. The text is made here, not when the line was recorded,
// so it is in the language in force at this call.
std::vector<std::string> Lines(const TTape& tape) {
  std::vector<std::string> out;
  for (size_t i = 0; i < tape.Size(); ++i) out.push_back(TapeLineText(tape.At(i)));
  return out;
}

// The load comes first, then five passes. The program stores 4 in register 1 and takes 1 away
// before each stop, so the stops show 1/3, 1/2, 1/1, the error word for 1/0, and 1/-1.
const std::vector<std::string> kFiveStopLines = {
    "Загружен листинг: five-stops.txt", "С/П, шаг 07: 3,3333333 -01  X = 0,3333333333333333",
    "С/П, шаг 07: 5 -01  X = 0,5",      "С/П, шаг 07: 1  X = 1",
    "С/П, шаг 07: ЕГГОГ  X = 0",        "С/П, шаг 07: -1  X = -1",
};

class TapeTest : public ::testing::Test {
 protected:
  // The import leaves one line on the tape and its notice in the list. That is why the tests count
  // sizes from 1 and clear the notices before they check them.
  TapeTest() {
    core.SetListener([this](unsigned changes) { notices.push_back(changes); });
    EXPECT_TRUE(core.ImportListingText(kFiveStops, "five-stops.txt").Ok);
  }
  // С/П, then the run to its stop in the slices `slice` runs.
  void Stops(int count, const std::function<void()>& slice) {
    // The guard ends a run that never stops after 1000 slices, and the assertion then fails
    // instead of the test hanging. A pass takes at most 14 instructions, so even slices of a
    // single instruction stay far below it.
    for (int i = 0; i < count; ++i) {
      core.PressKey(keys::RunStop);
      for (int guard = 0; core.Running() && guard < 1000; ++guard) slice();
      ASSERT_FALSE(core.Running());
    }
  }
  // One notice can carry several changes as bits, so each is masked and not compared whole.
  bool Noticed(unsigned bit) const {
    for (unsigned n : notices)
      if (n & bit) return true;
    return false;
  }

  TCalculatorCore core;
  std::vector<unsigned> notices;
};

TEST_F(TapeTest, EveryStopAtRunStopIsOneLineWhateverTheSlices) {
  struct Speed {
    const char* what;
    std::function<void(C&)> slice;
  };
  // Speed 0 runs in slices bounded by time; a timer runs one instruction a tick.
  const Speed speeds[] = {
      {"speed 0", [](C& c) { c.RunSlice(std::numeric_limits<int64_t>::max(), 5'000'000); }},
      {"a tick per instruction", [](C& c) { c.RunSlice(1); }},
      {"the runner", [](C& c) { c.RunToStop(1'000'000); }},
  };
  for (const Speed& speed : speeds) {
    SCOPED_TRACE(speed.what);
    // Clearing drops the fixture's line and those of the speed before. The import then starts the
    // program over from step 00 and writes the load line that the expected list begins with.
    core.ClearTape();
    ASSERT_TRUE(core.ImportListingText(kFiveStops, "five-stops.txt").Ok);
    Stops(5, [&] { speed.slice(core); });
    EXPECT_EQ(Lines(core.Tape()), kFiveStopLines);
    EXPECT_EQ(core.Tape().At(4).Shown, "ЕГГОГ");
    // The line keeps X as the full double, so exact equality holds although the indicator shows
    // only eight digits.
    EXPECT_EQ(core.Tape().At(1).X, 1.0 / 3);
  }
}

TEST_F(TapeTest, OnlyRunStopAndBreakpointStopsWrite) {
  notices.clear();
  // A run stopped by a key, and a run off the end of program memory, write nothing.
  core.PressKey(keys::RunStop);
  // Three instructions leave the program in the middle of a pass, so the next С/П stops the run as
  // a key and does not start one.
  core.RunSlice(3);
  core.PressKey(keys::RunStop);
  EXPECT_FALSE(core.Running());
  // From the last step the run carries on past 104 and leaves program memory, which ends it with
  // OutOfRange.
  core.SetPC(104);
  core.PressKey(keys::RunStop);
  core.RunToStop(10);
  EXPECT_EQ(core.LastRun().Reason, TStopReason::OutOfRange);
  EXPECT_EQ(core.Tape().Size(), 1u);
  EXPECT_FALSE(Noticed(C::ChangedTape));

  core.SetPC(0);
  ASSERT_TRUE(core.SetBreakpoint(6, true));
  Stops(2, [&] { core.RunToStop(1000); });
  ASSERT_EQ(core.Tape().Size(), 3u);
  const TTapeLine& breakpoint = core.Tape().At(1);
  EXPECT_EQ(breakpoint.Kind, TTapeKind::Breakpoint);
  // The breakpoint stops the run before step 06 is executed: X is still 3, and 1/x has not been
  // taken.
  EXPECT_EQ(breakpoint.Step, 6);
  EXPECT_EQ(TapeLineText(breakpoint), "Точка останова, шаг 06: 3  X = 3");
  // С/П after the breakpoint stop goes on to the program's own stop.
  EXPECT_EQ(TapeLineText(core.Tape().At(2)), kFiveStopLines[1]);
  EXPECT_TRUE(Noticed(C::ChangedTape));
}

TEST_F(TapeTest, TheUsersValueIsTheIndicatorAsReadAndXInFull) {
  struct Case {
    double x;
    const char* shown;
    const char* full;
  };
  // The indicator and the full value part ways in several rows: 123456789 is rounded to eight
  // digits with exponent 08, numbers below 1 are shown with an exponent, and 1e100 gives the error
  // word while X keeps its value.
  const Case cases[] = {
      {1.5625, "1,5625", "1,5625"},
      {-12.5, "-12,5", "-12,5"},
      {2.0 / 3, "6,6666667 -01", "0,6666666666666666"},
      {1.2345678e-5, "1,2345678 -05", "1,2345678e-05"},
      {-5e-1, "-5 -01", "-0,5"},
      {12345678, "12345678", "12345678"},
      {123456789, "1,2345679 08", "123456789"},
      {0, "0", "0"},
      {1e100, "ЕГГОГ", "1e+100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    core.SetStackValue(C::TStackField::X, c.x);
    // Setting X sends its own notice, so the list is emptied here; the check after TapeValue then
    // proves exactly one notice with only the tape bit.
    notices.clear();
    core.TapeValue();
    EXPECT_EQ(notices, std::vector<unsigned>{C::ChangedTape});
    const TTapeLine& line = core.Tape().At(core.Tape().Size() - 1);
    EXPECT_EQ(line.Kind, TTapeKind::User);
    EXPECT_EQ(line.Shown, c.shown);
    EXPECT_EQ(line.X, c.x);
    EXPECT_EQ(TapeLineText(line), std::string("На ленту: ") + c.shown + "  X = " + c.full);
  }
}

TEST(TapeShownText, ReadsTheIndicatorAsTheUserDoes) {
  struct Case {
    const char* indicator;
    const char* read;
  };
  // The blank in the sign position goes, the point becomes a comma, a point with no digits after
  // it is dropped, and the padding before an exponent shrinks to one space: " 5.       -01" reads
  // "5 -01". Text that is no finished number, such as the error word or three code pairs, keeps
  // its characters.
  const Case cases[] = {
      {" 1.5624999", "1,5624999"},
      {"-12.5", "-12,5"},
      {" 0.", "0"},
      {" 3.3333333-01", "3,3333333 -01"},
      {" 5.       -01", "5 -01"},
      {" 1.2345678 05", "1,2345678 05"},
      {" ЕГГОГ", "ЕГГОГ"},
      {" 5E        01", "5E 01"},  // a number being keyed
      {" 53 12 0A", "53 12 0A"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TapeShownText(c.indicator), c.read) << c.indicator;
}

TEST_F(TapeTest, LoadsAreLinesAndNeitherLoadsNorThePowerSwitchClearTheTape) {
  Stops(1, [&] { core.RunToStop(1000); });
  TProgramContents file;
  file.Held[secProgram] = true;
  core.LoadProgram(file, false, "gcd.qv");
  core.PowerReset();
  EXPECT_EQ(core.LoadProgramText("[PROGRAM]\r\n", ""), C::TLoadStatus::Ok);
  ASSERT_TRUE(core.ImportListingText("00  50  С/П\n").Ok);
  // An empty name and a missing name both give a line without a colon, and the power switch adds
  // no line.
  EXPECT_EQ(
      Lines(core.Tape()),
      (std::vector<std::string>{kFiveStopLines[0], kFiveStopLines[1], "Загружена программа: gcd.qv",
                                "Загружена программа", "Загружен листинг"}));
  // A listing with an error loads nothing and writes nothing.
  EXPECT_FALSE(core.ImportListingText("00  XX\n", "bad.txt").Ok);
  EXPECT_EQ(core.Tape().Size(), 5u);
}

TEST_F(TapeTest, RecordingOffWritesNothing) {
  core.SetTapeRecording(false);
  notices.clear();
  Stops(2, [&] { core.RunToStop(1000); });
  core.TapeValue();
  core.ImportListingText(kFiveStops, "again.txt");
  // Switching the recording off keeps what is already there: the one line is the fixture's load.
  EXPECT_EQ(core.Tape().Size(), 1u);
  EXPECT_FALSE(Noticed(C::ChangedTape));
  core.SetTapeRecording(true);
  core.TapeValue();
  EXPECT_EQ(core.Tape().Size(), 2u);
}

TEST_F(TapeTest, TextAndCsv) {
  ASSERT_TRUE(core.SetBreakpoint(6, true));
  Stops(2, [&] { core.RunToStop(1000); });
  core.SetStackValue(C::TStackField::X, -2.5);
  core.TapeValue();
  EXPECT_EQ(core.TapeText(),
            "Загружен листинг: five-stops.txt\n"
            "Точка останова, шаг 06: 3  X = 3\n"
            "С/П, шаг 07: 3,3333333 -01  X = 0,3333333333333333\n"
            "На ленту: -2,5  X = -2,5\n");
  // The kinds are fixed words and x has a decimal point, while the indicator keeps its comma as
  // read and so has to be quoted. Fields that do not apply, such as the step of a load, stay
  // empty.
  EXPECT_EQ(core.TapeCsv(),
            "n,kind,step,indicator,x,file\n"
            "1,listing,,,,five-stops.txt\n"
            "2,breakpoint,6,3,3,\n"
            "3,run-stop,7,\"3,3333333 -01\",0.3333333333333333,\n"
            "4,user,,\"-2,5\",-2.5,\n");
  // A name with a comma or a quote stays one field.
  TTape tape;
  // Step -1 means no step and gives an empty field. The number 0 is replaced when the line is
  // added, so the CSV shows 1.
  tape.Add({0, TTapeKind::Program, -1, "", 0, "a,\"b\".qv"});
  // A quote inside a quoted field is written twice.
  EXPECT_EQ(TapeCsvLine(tape.At(0)), "1,program,,,,\"a,\"\"b\"\".qv\"");

  notices.clear();
  core.ClearTape();
  EXPECT_EQ(notices, std::vector<unsigned>{C::ChangedTape});
  EXPECT_EQ(core.TapeText(), "");
  EXPECT_EQ(core.TapeCsv(), "n,kind,step,indicator,x,file\n");
  core.TapeValue();
  EXPECT_EQ(core.Tape().At(0).Number, 1u);  // counted again from the clear
  notices.clear();
  core.ClearTape();
  core.ClearTape();
  EXPECT_EQ(notices.size(), 1u);  // an empty tape has nothing to clear
}

TEST_F(TapeTest, SavedTextAndCsvAreTheTapesBytes) {
  Stops(3, [&] { core.RunToStop(1000); });
  // mkdtemp writes the folder's real name over the X's, so this has to be a writable array and not
  // a pointer to a literal.
  char folder[] = "/tmp/qv27-tape-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string base = folder;
  for (const std::string& text : {core.TapeText(), core.TapeCsv()}) {
    const std::string path = base + "/tape";
    ASSERT_TRUE(WriteFileSafely(path, text).Ok);
    const TBoundedRead read = ReadFileWithin(path, 1 << 20);
    ASSERT_TRUE(read.Ok);
    EXPECT_EQ(read.Bytes, text);
    ::unlink(path.c_str());
  }
  ::rmdir(folder);
}

// The lines speak the chosen language with its decimal sign; the CSV is the same in every one.
TEST_F(TapeTest, LinesInEnglishAndTheSameCsv) {
  ASSERT_TRUE(core.SetBreakpoint(6, true));
  Stops(2, [&] { core.RunToStop(1000); });
  core.SetStackValue(C::TStackField::X, -2.5);
  core.TapeValue();
  // Taken before the scope below begins, so the later comparison sets the CSV of one language
  // against that of the other.
  const std::string csv = core.TapeCsv();
  const TLanguageScope english(TLanguage::English);
  EXPECT_EQ(core.TapeText(),
            "Listing loaded: five-stops.txt\n"
            "Breakpoint, step 06: 3  X = 3\n"
            "R/S, step 07: 3.3333333 -01  X = 0.3333333333333333\n"
            "To the tape: -2.5  X = -2.5\n");
  EXPECT_EQ(core.TapeCsv(), csv);
  TTape tape;
  tape.Add({0, TTapeKind::Program, -1, "", 0, ""});
  tape.Add({0, TTapeKind::Program, -1, "", 0, "gcd.qv"});
  EXPECT_EQ(TapeText(tape), "Program loaded\nProgram loaded: gcd.qv\n");
}

TEST(TapeRing, KeepsTheLastTenThousandLines) {
  TTape tape;
  const size_t extra = 7;
  // X equals the index of the add, so a line shows which ones were dropped before it.
  for (size_t i = 0; i < TTape::Capacity + extra; ++i)
    tape.Add({0, TTapeKind::User, -1, std::to_string(i), double(i), ""});
  ASSERT_EQ(tape.Size(), TTape::Capacity);
  EXPECT_EQ(tape.Added(), TTape::Capacity + extra);
  for (size_t i : {size_t(0), size_t(1), TTape::Capacity - 1}) {
    // Seven lines have fallen off, so the oldest one left has number 8 and X = 7. The numbers go
    // on counting and are not positions in the ring.
    EXPECT_EQ(tape.At(i).Number, i + extra + 1);
    EXPECT_EQ(tape.At(i).X, double(i + extra));
  }
  const std::string text = TapeText(tape);
  EXPECT_EQ(size_t(std::count(text.begin(), text.end(), '\n')), TTape::Capacity);
  EXPECT_EQ(text.rfind("На ленту: 7  X = 7\n", 0), 0u);
}

TEST_F(TapeTest, TheBoundHoldsWhileAProgramRuns) {
  // A program that stops on every pass: С/П БП 00.
  ASSERT_TRUE(core.ImportListingText("00  50  С/П\n01  51  БП\n02  00  00\n").Ok);
  const size_t stops = TTape::Capacity + 20;
  for (size_t i = 0; i < stops; ++i) {
    core.PressKey(keys::RunStop);
    // A pass needs two instructions at most, БП 00 and then С/П, so a limit of 10 always reaches
    // the stop.
    core.RunToStop(10);
  }
  EXPECT_EQ(core.Tape().Size(), TTape::Capacity);
  EXPECT_EQ(core.Tape().Added(), stops + 2);  // and both loads
  // 22 more lines were added than the ring holds, so both load lines are gone and the oldest one
  // left is a stop.
  EXPECT_EQ(core.Tape().At(0).Kind, TTapeKind::RunStop);
}

}  // namespace
