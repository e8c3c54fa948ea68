// What the writer puts into a program file, byte for byte.
#include <cmath>
#include <cstring>
#include <limits>

#include "files_test_util.h"
#include "program_file.h"

namespace {

// Pins the text FormatProgramFile writes and, for numbers, that ParseProgramFile gets the same
// value back. This first test compares the whole file of a fresh engine, 195 lines: 6 headers, 105
// program cells, 5 stack values, 15 registers and 64 options. The later ones set a few fields,
// format a file and pick lines by their distance from a section header, so they fail when a line
// moves as well as when its text changes.
TEST(FormatProgramFile, FreshMachineGivesTheStartFile) {
  const TCalcEngine engine;
  const QByteArray bytes = FormatProgramFile(engine, {}, {}, TSettings{});

  std::string expected = "[FILE_DESCR]\r\n[PROG_DESCR]\r\n[PROGRAM]\r\n";
  for (int i = 0; i < 105; ++i) expected += "0\r\n";
  expected += "[STACK]\r\n";
  for (int i = 0; i < 5; ++i) expected += "0\r\n";
  expected += "[REGISTERS]\r\n";
  for (int i = 0; i < 15; ++i) expected += "0\r\n";
  expected += "[OPTIONS]\r\n0\r\n0\r\n";
  // The start key map, first and second code of keys 0..29.
  // + − × ÷ have the main block's Shift+=, Shift+−, Shift+8 and / second.
  const int codes[60] = {81,  0,   87,  0,  69,  0,   82,  0,    84,  0,    65, 0,   83,   0,   68,
                         0,   70,  0,   71, 0,   103, 55,  104,  56,  105,  57, 109, 8381, 111, 191,
                         100, 52,  101, 53, 102, 54,  107, 8379, 106, 8248, 97, 49,  98,   50,  99,
                         51,  220, 0,   13, 0,   96,  48,  110,  190, 189,  0,  187, 0,    8,   46};
  // Key k stands at codes[2k] and codes[2k + 1]. Shift adds 8192 to a code: 8381 is 189 + 8192.
  for (int c : codes) expected += std::to_string(c) + "\r\n";
  // The speed and the angle unit close the options, after the 60 key codes.
  expected += "10\r\n0\r\n";

  EXPECT_EQ(bytes.toStdString(), expected);
  EXPECT_EQ(LinesOf(bytes).size(), 195u);
}

// Each value takes the fewest digits, six at least, that read back as the same double: values
// that six digits hold look as "%g" writes them, no other value loses a digit.
TEST(FormatProgramFile, NumbersTakeTheFewestDigitsThatReadBackExactly) {
  const double inf = std::numeric_limits<double>::infinity();
  const double pi = 3.14159265358979323846;
  const struct {
    double value;
    const char* line;
  } cases[] = {
      // What six digits hold.
      {0, "0"},
      {-0.0, "-0"},
      {2.5, "2.5"},
      {-2.5, "-2.5"},
      {123456, "123456"},
      {0.00001, "1e-05"},
      {0.0001, "0.0001"},
      {1e100, "1e+100"},
      {1e-300, "1e-300"},
      {-1e-300, "-1e-300"},
      {inf, "inf"},
      {-inf, "-inf"},
      // What six digits used to cut.
      {3.1415926, "3.1415926"},
      {1234567, "1234567"},
      {123456.7, "123456.7"},
      {9.9999999e99, "9.9999999e+99"},
      {pi, "3.141592653589793"},
      {2.0 / 3.0, "0.6666666666666666"},
      {1.0 / 3.0, "0.3333333333333333"},
      {123456789012345, "123456789012345"},  // 15 digits
      {0.1 + 0.2, "0.30000000000000004"},    // 17 digits
      {123456789012345.67, "123456789012345.67"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      // Denormals and the smallest normal number.
      {std::numeric_limits<double>::denorm_min(), "4.94066e-324"},
      {2.225073858507201e-308, "2.225073858507201e-308"},
      {std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatValue(c.value).toStdString(), c.line) << c.value;
    TCalcEngine engine;
    engine.X = c.value;
    // The last register, so that a value is also checked at the end of its section.
    engine.Reg[14] = c.value;
    const QByteArray bytes = FormatProgramFile(engine, {}, {}, TSettings{});
    const auto stack = LinesAfter(bytes, "[STACK]", 5);
    // Indexing a short vector would be undefined, so the size is asserted first.
    ASSERT_EQ(stack.size(), 5u);
    // X is the second stack line, since X1 is written first; X1 was left at 0, which the next
    // check uses to see that the value did not spill over.
    EXPECT_EQ(stack[1], c.line) << c.value;
    EXPECT_EQ(stack[0], "0");
    EXPECT_EQ(LinesAfter(bytes, "[REGISTERS]", 15).at(14), c.line) << c.value;

    // The reader takes back the very same double, sign of zero included.
    const TFileContents back = ParseProgramFile(bytes);
    for (double v : {back.Stack[1], back.Reg[14]}) {
      // Compares the bits, because == holds 0 and -0 equal and would let a lost sign pass.
      EXPECT_EQ(std::memcmp(&v, &c.value, sizeof v), 0) << c.line << " read back as " << v;
    }
  }
}

// Both signs are written as "nan", so the sign is not kept. The check uses isnan because a NaN is
// unequal even to itself.
TEST(FormatProgramFile, NanIsWrittenSoThatTheReaderTakesItBack) {
  for (double nan : {std::nan(""), -std::nan("")}) {
    EXPECT_EQ(FormatValue(nan), "nan");
    TCalcEngine engine;
    engine.T = nan;
    const TFileContents back = ParseProgramFile(FormatProgramFile(engine, {}, {}, TSettings{}));
    EXPECT_TRUE(std::isnan(back.Stack[4]));
  }
}

// Every value is different, so two fields written in each other's place would show.
TEST(FormatProgramFile, StackAndRegistersStandInTheirOrder) {
  TCalcEngine engine;
  engine.X1 = 1;
  engine.X = 2;
  engine.Y = 3;
  engine.Z = 4;
  engine.T = 5;
  for (int i = 0; i < 15; ++i) engine.Reg[i] = 100 + i;
  const QByteArray bytes = FormatProgramFile(engine, {}, {}, TSettings{});
  EXPECT_EQ(LinesAfter(bytes, "[STACK]", 5), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  const auto regs = LinesAfter(bytes, "[REGISTERS]", 15);
  ASSERT_EQ(regs.size(), 15u);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(regs[i], std::to_string(100 + i));
}

// A negative cell is widened to 32 bits with its sign before it is written, so -1 gives eight
// digits, "ffffffff", and not "ffff".
TEST(FormatProgramFile, ProgramCellsAreLowerCaseHexWithoutPadding) {
  const struct {
    int16_t cell;
    const char* line;
  } cases[] = {{0x00, "0"},  {0x0E, "e"},      {0x5F, "5f"},
               {0xFF, "ff"}, {-1, "ffffffff"}, {0x7FFF, "7fff"}};
  TCalcEngine engine;
  for (size_t i = 0; i < std::size(cases); ++i) engine.Prog[i * 7] = cases[i].cell;
  const auto lines = LinesAfter(FormatProgramFile(engine, {}, {}, TSettings{}), "[PROGRAM]", 105);
  ASSERT_EQ(lines.size(), 105u);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(lines[i * 7], cases[i].line);
  EXPECT_EQ(lines[1], "0");
}

TEST(FormatProgramFile, SettingsLinesFollowTheirTable) {
  TSettings s;
  s.KeyNotation = 1;
  s.HexDisplay = -1;  // no choice made: written as it stands
  s.KeyMap[0] = {90, 0};
  s.KeyMap[14] = {111 + 8192, 65535};
  s.KeyMap[29] = {8 + 16384 + 32768, 0};
  s.Speed = 5000;
  s.AngleUnit = 2;
  const auto lines = LinesAfter(FormatProgramFile(TCalcEngine{}, {}, {}, s), "[OPTIONS]", 64);
  ASSERT_EQ(lines.size(), 64u);
  EXPECT_EQ(lines[0], "1");
  EXPECT_EQ(lines[1], "-1");
  EXPECT_EQ(lines[2], "90");
  EXPECT_EQ(lines[3], "0");
  EXPECT_EQ(lines[2 + 2 * 14], "8303");
  EXPECT_EQ(lines[3 + 2 * 14], "65535");
  EXPECT_EQ(lines[2 + 2 * 29], "49160");
  EXPECT_EQ(lines[62], "5000");
  EXPECT_EQ(lines[63], "2");
}

// Each description line adds one line to the 195 of an empty file, blank ones included: three and
// one make 199. A character that Windows-1251 lacks, here the smiley, is written as a question
// mark.
TEST(FormatProgramFile, DescriptionsComeFirstAsWindows1251Lines) {
  const QStringList file = {QString::fromUtf8("Программа"), "", "line 3"};
  const QStringList prog = {QString::fromUtf8("шаг ☺")};
  const QByteArray bytes = FormatProgramFile(TCalcEngine{}, file, prog, TSettings{});
  const auto lines = LinesOf(bytes);
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[0], "[FILE_DESCR]");
  EXPECT_EQ(lines[1], "\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "line 3");
  EXPECT_EQ(lines[4], "[PROG_DESCR]");
  EXPECT_EQ(lines[5], "\xF8\xE0\xE3 ?");
  EXPECT_EQ(lines[6], "[PROGRAM]");
  EXPECT_EQ(lines.size(), 195u + 4u);
}

}  // namespace
