// Putting what a file held into the machine and the settings.
#include <cstring>

#include "files_test_util.h"
#include "program_file.h"

namespace {

// A machine in the middle of something: every field off its reset value.
void Busy(TCalcEngine& e) {
  // One repeated value per array makes a write to the wrong cell or register show up, because the
  // files read in these tests hold other numbers there.
  for (auto& p : e.Prog) p = 0x50;
  for (double& r : e.Reg) r = 42;
  // The whole stack gets the same 7, so a test that loads other numbers can tell a loaded value
  // from a kept one.
  e.X1 = e.X = e.Y = e.Z = e.T = 7;
  e.PC = 33;
  e.ProgMode = 1;
  e.FShift = 1;
  e.Running = 1;
  e.RetStack[0] = 12;
  e.EntryState = 3;
  e.JumpState = 2;
}

// The input holds a register section of three values and nothing else. Reg[0] to Reg[2] must
// change, while the later registers, the program, the stack and the running state keep what Busy
// gave them.
TEST(ApplyToEngine, ChangesOnlyThePartsTheFileHeld) {
  TCalcEngine e;
  Busy(e);
  const TFileContents f = ParseProgramFile(Crlf({"[REGISTERS]", "1", "2", "3"}));
  ApplyToEngine(f, e);
  EXPECT_EQ(e.Reg[0], 1);
  EXPECT_EQ(e.Reg[2], 3);
  EXPECT_EQ(e.Reg[3], 42);  // past the values read
  // Without a program section even the first cell stays as it was; the program is not cleared
  // before loading.
  for (auto p : e.Prog) EXPECT_EQ(p, 0x50);
  EXPECT_EQ(e.X, 7);
  EXPECT_EQ(e.X1, 7);
  EXPECT_EQ(e.PC, 33);
  EXPECT_EQ(e.ProgMode, 1);
  EXPECT_EQ(e.FShift, 1);
  EXPECT_EQ(e.Running, 1);
  EXPECT_EQ(e.RetStack[0], 12);
  EXPECT_EQ(e.JumpState, 2);
}

// Five different numbers, so two values stored in swapped places would fail. X1 comes first in the
// section, ahead of X.
TEST(ApplyToEngine, StackValuesGoToX1ThenXYZT) {
  TCalcEngine e;
  Busy(e);
  ApplyToEngine(ParseProgramFile(Crlf({"[STACK]", "1", "2", "3", "4", "5"})), e);
  EXPECT_EQ(e.X1, 1);
  EXPECT_EQ(e.X, 2);
  EXPECT_EQ(e.Y, 3);
  EXPECT_EQ(e.Z, 4);
  EXPECT_EQ(e.T, 5);
}

// The "[STACK]" line ends the hex numbers after three cells, since a bracket is no hex digit. Only
// cells 0 to 2 are replaced; cell 3 and the last one, 104, keep 0x50.
TEST(ApplyToEngine, ShortProgramLeavesTheLaterCells) {
  TCalcEngine e;
  Busy(e);
  ApplyToEngine(ParseProgramFile(Crlf({"[PROGRAM]", "1 2 3", "[STACK]"})), e);
  EXPECT_EQ(e.Prog[0], 1);
  EXPECT_EQ(e.Prog[2], 3);
  EXPECT_EQ(e.Prog[3], 0x50);
  EXPECT_EQ(e.Prog[104], 0x50);
}

// Loading X also redraws the display, so Error and Digits must already fit the new X when
// ApplyToEngine returns. A magnitude of 1e100 or more, infinity included, sets Error; 9.99999e+99
// is still below it and shows a leading 9.
TEST(ApplyToEngine, RendersXIntoTheDisplay) {
  const struct {
    const char* x;
    int error;
    int digit0;
  } cases[] = {{"1e+100", 1, -1},
               {"-1e+100", 1, -1},
               {"inf", 1, -1},
               {"3.14159", 0, 3},
               {"9.99999e+99", 0, 9}};
  for (const auto& c : cases) {
    TCalcEngine e;
    // The "0" fills X1, the first value of the section, so that c.x lands in X.
    ApplyToEngine(ParseProgramFile(Crlf({"[STACK]", "0", c.x})), e);
    EXPECT_EQ(e.Error, c.error) << c.x;
    // A digit0 of -1 marks the error rows, where no digit is compared.
    if (c.digit0 >= 0) {
      EXPECT_EQ(e.Digits[0], c.digit0) << c.x;
    }
  }
}

// No digit is lost on the way: a value just below 1e100 stays below it and shows no error.
TEST(ApplyToEngine, SavedAndReadBackValuesKeepEveryDigit) {
  // Six digits would round 9.9999999e99 up to 1e+100 and raise Error on loading, so this value
  // shows both a lost digit and its effect on the display.
  TCalcEngine e;
  e.Reg[5] = 3.1415926;
  e.X = 9.9999999e99;
  TCalcEngine back;
  ApplyToEngine(ParseProgramFile(FormatProgramFile(e, {}, {}, TSettings{})), back);
  EXPECT_EQ(back.Reg[5], 3.1415926);
  EXPECT_EQ(back.X, 9.9999999e99);
  EXPECT_EQ(back.Error, 0);
}

// Values out of range are pulled to the nearest limit, not refused: KeyNotation and HexDisplay to
// -1..1, Speed to 0..5000, AngleUnit to 0..2. So 6000 gives a speed of 5000, and a number too long
// for 64 bits ends at 5000 as well.
TEST(ApplyOptions, ValuesBecomeSettingsAsTheWindowTakesThem) {
  const struct {
    int line;  // 0-based line of the section
    const char* value;
    int TSettings::*field;
    int expected;
  } cases[] = {
      {0, "0", &TSettings::KeyNotation, 0},
      {0, "1", &TSettings::KeyNotation, 1},
      {0, "7", &TSettings::KeyNotation, 1},
      {0, "-3", &TSettings::KeyNotation, -1},
      {1, "-1", &TSettings::HexDisplay, -1},
      {1, "2", &TSettings::HexDisplay, 1},
      {62, "0", &TSettings::Speed, 0},
      {62, "-5", &TSettings::Speed, 0},
      {62, "6000", &TSettings::Speed, 5000},
      {62, "1234", &TSettings::Speed, 1234},
      {62, "99999999999999999999", &TSettings::Speed, 5000},
      {63, "2", &TSettings::AngleUnit, 2},
      {63, "7", &TSettings::AngleUnit, 2},
      {63, "-1", &TSettings::AngleUnit, 0},
  };
  for (const auto& c : cases) {
    // All 64 lines are present because a setting is known only by its position; a missing line
    // would shift the later ones.
    std::vector<std::string> lines(64, "0");
    lines[size_t(c.line)] = c.value;
    QByteArray bytes = "[OPTIONS]\r\n";
    for (const auto& l : lines) bytes += QByteArray::fromStdString(l) + "\r\n";
    TSettings s;
    // Nonzero start values make an applied 0 visible. No row expects a speed of 777 or an angle
    // unit of 1, so a setting left alone fails those rows.
    s.KeyNotation = s.HexDisplay = 1;
    s.Speed = 777;
    s.AngleUnit = 1;
    ApplyOptions(ParseProgramFile(bytes), s);
    EXPECT_EQ(s.*c.field, c.expected) << c.line << " " << c.value;
  }
}

// A code is reduced modulo 65536, not limited to the range: 70000 - 65536 = 4464, and -1 becomes
// 65535. Text that is no number reads as 0.
TEST(ApplyOptions, KeyCodesKeepTheirLow16Bits) {
  const struct {
    const char* value;
    uint16_t code;
  } cases[] = {{"90", 90},      {"65535", 65535}, {"65536", 0},
               {"70000", 4464}, {"-1", 65535},    {"x", 0}};
  for (const auto& c : cases) {
    TSettings s;
    // The fourth value is the second code of key 0, after the two display choices and that key's
    // first code.
    ApplyOptions(ParseProgramFile(Crlf({"[OPTIONS]", "0", "0", "1", c.value})), s);
    EXPECT_EQ(s.KeyMap[0][1], c.code) << c.value;
    EXPECT_EQ(s.KeyMap[0][0], 1);
  }
}

TEST(ApplyOptions, SectionCutShortLeavesTheRestAsItWas) {
  // Sections of every length up to the full 64 lines, each value 1: the settings up to the
  // cut take it, the rest keep their earlier values.
  for (int n = 0; n <= 64; ++n) {
    QByteArray bytes = "[OPTIONS]\r\n";
    for (int i = 0; i < n; ++i) bytes += "1\r\n";
    TSettings s;
    // Neither 300 nor 2 equals the 1 that the section carries, so kept and applied values can be
    // told apart.
    s.Speed = 300;
    s.AngleUnit = 2;
    // The start codes differ from key to key, so a copy is needed to know what each uncovered code
    // must still be.
    const TKeyMap start = s.KeyMap;
    ApplyOptions(ParseProgramFile(bytes), s);
    EXPECT_EQ(s.KeyNotation, n > 0 ? 1 : 0) << n;
    EXPECT_EQ(s.HexDisplay, n > 1 ? 1 : 0) << n;
    for (int i = 0; i < 60; ++i) {
      EXPECT_EQ(s.KeyMap[i / 2][i % 2], n > 2 + i ? 1 : start[i / 2][i % 2]) << n << " " << i;
    }
    EXPECT_EQ(s.Speed, n > 62 ? 1 : 300) << n;
    EXPECT_EQ(s.AngleUnit, n > 63 ? 1 : 2) << n;
  }
}

// Both values differ from the start settings of 0 and 10, so falling back to the defaults would be
// noticed as well as reading the stack value as an option.
TEST(ApplyOptions, NoOptionsSectionChangesNothing) {
  TSettings s;
  s.KeyNotation = -1;
  s.Speed = 0;
  const TSettings before = s;
  ApplyOptions(ParseProgramFile(Crlf({"[STACK]", "1"})), s);
  EXPECT_EQ(s.KeyNotation, before.KeyNotation);
  EXPECT_EQ(s.Speed, before.Speed);
  EXPECT_EQ(s.KeyMap, before.KeyMap);
}

// Other tests build on these defaults: the cut-short section, for one, expects KeyNotation and
// HexDisplay to be 0 when no line reaches them.
TEST(Settings, StartValues) {
  const TSettings s;
  EXPECT_EQ(s.KeyNotation, 0);
  EXPECT_EQ(s.HexDisplay, 0);
  EXPECT_EQ(s.Speed, 10);
  EXPECT_EQ(s.AngleUnit, 0);
  // A few keys of the start map by their meaning: F on Q, digit 7 on keypad 7 and 7, СХ on
  // Backspace and Delete, ↔ on the backslash key.
  EXPECT_EQ(s.KeyMap[0], (std::array<uint16_t, 2>{81, 0}));
  EXPECT_EQ(s.KeyMap[10], (std::array<uint16_t, 2>{103, 55}));
  EXPECT_EQ(s.KeyMap[23], (std::array<uint16_t, 2>{220, 0}));
  EXPECT_EQ(s.KeyMap[26], (std::array<uint16_t, 2>{110, 190}));
  EXPECT_EQ(s.KeyMap[29], (std::array<uint16_t, 2>{8, 46}));
}

}  // namespace
