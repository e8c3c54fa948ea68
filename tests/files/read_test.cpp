// How the reader takes sections, values, descriptions and line pieces.
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

#include "files_test_util.h"
#include "program_file.h"

namespace {

// A machine and settings with a distinct value everywhere the file reaches.
struct Sample {
  TCalcEngine engine;
  TSettings settings;
  // The blank line in the middle shows that empty lines survive the round trip.
  QStringList fileDescr = {"about", "", "this file"};
  QStringList progDescr = {"steps"};

  Sample() {
    // 37 and 256 share no factor, so the 105 cells all differ and a shifted cell is noticed; cell
    // 7 holds 259 % 256 = 3.
    for (int i = 0; i < TCalcEngine::ProgSize; ++i) engine.Prog[i] = int16_t((i * 37) % 256);
    engine.X1 = 1.5;
    engine.X = -2.25;
    engine.Y = 3e10;
    engine.Z = 4e-7;
    engine.T = 5;
    for (int i = 0; i < TCalcEngine::RegCount; ++i) engine.Reg[i] = 10 * i + 0.5;
    // These differ from the defaults a fresh TSettings is written with, so a setting that is not
    // read back cannot pass by chance.
    settings.KeyNotation = 1;
    settings.HexDisplay = 1;
    settings.KeyMap[3] = {77, 78};
    settings.Speed = 250;
    settings.AngleUnit = 1;
  }
  QByteArray Bytes() const { return FormatProgramFile(engine, fileDescr, progDescr, settings); }
};

// Every field of two read results alike.
void ExpectSameContents(const TFileContents& a, const TFileContents& b) {
  // Whole arrays are compared, not just the part the counts cover, so slots a file did not reach
  // must agree too. Doubles are compared with ==, so a NaN in either result would fail.
  for (int i = 0; i < SectionCount; ++i) EXPECT_EQ(a.Held[i], b.Held[i]) << SectionNames[i];
  EXPECT_EQ(a.ProgCount, b.ProgCount);
  EXPECT_EQ(0, std::memcmp(a.Prog, b.Prog, sizeof a.Prog));
  EXPECT_EQ(a.StackCount, b.StackCount);
  for (int i = 0; i < StackValues; ++i) EXPECT_EQ(a.Stack[i], b.Stack[i]) << i;
  EXPECT_EQ(a.RegCount, b.RegCount);
  for (int i = 0; i < TCalcEngine::RegCount; ++i) EXPECT_EQ(a.Reg[i], b.Reg[i]) << i;
  EXPECT_EQ(a.FileDescr, b.FileDescr);
  EXPECT_EQ(a.ProgDescr, b.ProgDescr);
  EXPECT_EQ(a.OptionsCount, b.OptionsCount);
  for (int i = 0; i < OptionValues; ++i) EXPECT_EQ(a.Options[i], b.Options[i]) << i;
}

// The written file cut into its sections, by header.
std::map<std::string, QByteArray> SectionsOf(const QByteArray& bytes) {
  std::map<std::string, QByteArray> sections;
  std::string current;
  for (const std::string& line : LinesOf(bytes)) {
    // Any line starting with a bracket opens a section here, unlike in the reader. It holds for
    // Sample because none of its description lines starts with one.
    if (!line.empty() && line[0] == '[') current = line;
    // LinesOf took the line ends off, so they are put back. The += also creates the entry on first
    // use.
    sections[current] += QByteArray::fromStdString(line) + "\r\n";
  }
  return sections;
}

TEST(ParseProgramFile, ReadsBackEverythingWritten) {
  const Sample s;
  const TFileContents f = ParseProgramFile(s.Bytes());
  for (bool held : f.Held) EXPECT_TRUE(held);
  ASSERT_EQ(f.ProgCount, 105);
  for (int i = 0; i < 105; ++i) EXPECT_EQ(f.Prog[i], s.engine.Prog[i]) << i;
  ASSERT_EQ(f.StackCount, 5);
  EXPECT_EQ(f.Stack[0], 1.5);
  EXPECT_EQ(f.Stack[1], -2.25);
  EXPECT_EQ(f.Stack[2], 3e10);
  EXPECT_EQ(f.Stack[3], 4e-7);
  EXPECT_EQ(f.Stack[4], 5);
  ASSERT_EQ(f.RegCount, 15);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(f.Reg[i], 10 * i + 0.5) << i;
  EXPECT_EQ(DescrQtLines(f.FileDescr), s.fileDescr);
  EXPECT_EQ(DescrQtLines(f.ProgDescr), s.progDescr);
  ASSERT_EQ(f.OptionsCount, 64);
  // Starts from the defaults, so the values checked below can only have come through ApplyOptions.
  TSettings read;
  ApplyOptions(f, read);
  EXPECT_EQ(read.KeyNotation, 1);
  EXPECT_EQ(read.HexDisplay, 1);
  EXPECT_EQ(read.KeyMap, s.settings.KeyMap);
  EXPECT_EQ(read.Speed, 250);
  EXPECT_EQ(read.AngleUnit, 1);
}

// Stray lines are put before the first header or after a section of fixed length that is already
// full. After a description they would count as its text, since that runs on to the next header.
TEST(ParseProgramFile, SectionsInAnyOrderWithStrayLinesReadTheSame) {
  const QByteArray written = Sample().Bytes();
  auto sections = SectionsOf(written);
  // operator[] would quietly add an empty entry for a missing header, so the count is checked
  // first.
  ASSERT_EQ(sections.size(), 6u);
  const QByteArray reordered = "stray line before the first header\r\n" + sections["[OPTIONS]"] +
                               "after the options\r\n" + sections["[REGISTERS]"] +
                               sections["[PROG_DESCR]"] + sections["[STACK]"] + "\r\nnoise\r\n" +
                               sections["[PROGRAM]"] + sections["[FILE_DESCR]"];
  ExpectSameContents(ParseProgramFile(reordered), ParseProgramFile(written));
}

TEST(ParseProgramFile, LineFeedEndsReadLikeCrLf) {
  const QByteArray written = Sample().Bytes();
  QByteArray lf = written;
  lf.replace("\r\n", "\n");
  ExpectSameContents(ParseProgramFile(lf), ParseProgramFile(written));
  // A file whose last line has no line end still gives that line.
  lf.chop(1);
  // The line cut short is the last option, so its value must still be counted.
  ExpectSameContents(ParseProgramFile(lf), ParseProgramFile(written));
}

// One CR directly before the LF belongs to the line end; every other one stays, so "a\rb\r\r\n"
// gives "a\rb\r".
TEST(ParseProgramFile, LoneCarriageReturnIsPartOfTheLine) {
  const TFileContents f = ParseProgramFile("[FILE_DESCR]\na\rb\r\r\nc\n");
  EXPECT_EQ(DescrQtLines(f.FileDescr), (QStringList{"a\rb\r", "c"}));
}

TEST(ParseProgramFile, EmptyInputHoldsNothing) {
  const TFileContents f = ParseProgramFile(QByteArray());
  for (bool held : f.Held) EXPECT_FALSE(held);
  EXPECT_EQ(f.ProgCount + f.StackCount + f.RegCount + f.OptionsCount, 0);
  EXPECT_TRUE(f.FileDescr.empty());
}

// Wrong case, a space on either side or extra text makes the line a stray one, and the 7 after it
// is then not taken as a value.
TEST(ParseProgramFile, HeadersMatchOnlyWholeLinesExactly) {
  for (const char* line : {"[stack]", " [STACK]", "[STACK] ", "[STACK]x", "STACK"}) {
    const TFileContents f = ParseProgramFile(Crlf({line, "7"}));
    EXPECT_FALSE(f.Held[secStack]) << line;
    EXPECT_EQ(f.StackCount, 0) << line;
  }
}

// The stack takes five lines by count without looking for headers. With its header used up as a
// value, the register section is never opened, and 5 to 10 are stray lines.
TEST(ParseProgramFile, ShortStackTakesTheNextHeaderAsAValue) {
  const TFileContents f = ParseProgramFile(
      Crlf({"[STACK]", "1", "2", "3", "[REGISTERS]", "4", "5", "6", "7", "8", "9", "10"}));
  ASSERT_EQ(f.StackCount, 5);
  EXPECT_EQ(f.Stack[0], 1);
  EXPECT_EQ(f.Stack[1], 2);
  EXPECT_EQ(f.Stack[2], 3);
  EXPECT_EQ(f.Stack[3], 0);  // the header line, read as a value
  EXPECT_EQ(f.Stack[4], 4);
  EXPECT_FALSE(f.Held[secRegisters]);
  EXPECT_EQ(f.RegCount, 0);
}

// A section counts as held once its header is seen; the count tells how many values really came.
TEST(ParseProgramFile, ValueSectionCutByTheEndKeepsWhatWasRead) {
  const TFileContents f = ParseProgramFile(Crlf({"[REGISTERS]", "1", "2"}));
  EXPECT_TRUE(f.Held[secRegisters]);
  EXPECT_EQ(f.RegCount, 2);
  EXPECT_EQ(f.Reg[1], 2);
}

TEST(ParseProgramFile, StackValuesReadAsStrtodDoes) {
  const struct {
    const char* line;
    double value;
  } cases[] = {
      {"2.5e3xyz", 2500},   {"  \t-7", -7},
      {"abc", 0},           {"", 0},
      {"1,5", 1},           {"+.5", 0.5},
      {"0x10", 16},         {"1e+100", 1e100},
      {"3.14159", 3.14159}, {"1e999", std::numeric_limits<double>::infinity()},
  };
  for (const auto& c : cases) {
    // The line under test stands second, between zeros, so that one which is blank or holds no
    // number must still use up its own place.
    const TFileContents f = ParseProgramFile(Crlf({"[STACK]", "0", c.line, "0", "0", "0"}));
    EXPECT_EQ(f.Stack[1], c.value) << c.line;
  }
  const TFileContents nan = ParseProgramFile(Crlf({"[STACK]", "nan", "-inf"}));
  EXPECT_TRUE(std::isnan(nan.Stack[0]));
  EXPECT_EQ(nan.Stack[1], -std::numeric_limits<double>::infinity());
}

// Reading stops at the first character that does not fit, so "1.9" gives 1 and "- 5" gives 0.
// Numbers too large are held at the limits of long long, where C leaves atol undefined.
TEST(ParseProgramFile, OptionValuesReadAsAtolDoes) {
  const struct {
    const char* line;
    long long value;
  } cases[] = {
      {"12", 12},
      {" +12abc", 12},
      {"-7", -7},
      {"abc", 0},
      {"", 0},
      {"1.9", 1},
      {"- 5", 0},
      {"99999999999999999999999", std::numeric_limits<long long>::max()},
      {"-99999999999999999999999", std::numeric_limits<long long>::min()},
  };
  for (const auto& c : cases) {
    const TFileContents f = ParseProgramFile(Crlf({"[OPTIONS]", c.line}));
    ASSERT_EQ(f.OptionsCount, 1) << c.line;
    EXPECT_EQ(f.Options[0], c.value) << c.line;
  }
}

// Numbers are split at any white space, line ends included, and blank lines use up no cell. Each
// keeps its low 16 bits as a signed value: 12345 becomes 0x2345, 8000 becomes -0x8000 and fffff
// becomes -1. The first text that is no hex number ends the section.
TEST(ParseProgramFile, ProgramNumbersReadAsHexScanning) {
  const struct {
    const char* text;  // the lines after "[PROGRAM]"
    std::vector<int16_t> cells;
  } cases[] = {
      {"12 ab\r\n  5f\t0x1F +a -1 12345 FF", {0x12, 0xAB, 0x5F, 0x1F, 0xA, -1, 0x2345, 0xFF}},
      {"0\r\n\r\n\r\n7", {0, 7}},
      {"1 2 zz 3", {1, 2}},
      {"1 - 2", {1}},
      {"0x", {0}},  // the 0 is a number, the x stops the reading
      {"8000 7fff 10000 fffff", {-0x8000, 0x7FFF, 0, -1}},
      {"", {}},
  };
  for (const auto& c : cases) {
    TFileContents f = ParseProgramFile(QByteArray("[PROGRAM]\r\n") + c.text);
    EXPECT_TRUE(f.Held[secProgram]);
    ASSERT_EQ(f.ProgCount, int(c.cells.size())) << c.text;
    for (size_t i = 0; i < c.cells.size(); ++i) EXPECT_EQ(f.Prog[i], c.cells[i]) << c.text << i;
  }
}

// Unlike the stack, the program stops at a header by itself, because a bracket is no hex digit.
TEST(ParseProgramFile, ShortProgramStillLetsTheNextSectionBeRead) {
  const TFileContents f = ParseProgramFile(Crlf({"[PROGRAM]", "1", "2", "3", "[STACK]", "9"}));
  EXPECT_EQ(f.ProgCount, 3);
  EXPECT_EQ(f.StackCount, 1);
  EXPECT_EQ(f.Stack[0], 9);
}

TEST(ParseProgramFile, HeaderSearchGoesOnFromWhereTheNumbersStopped) {
  // The rest of the line after the last number is the next line the search looks at.
  const TFileContents f = ParseProgramFile(Crlf({"[PROGRAM]", "5 6 [STACK]", "9"}));
  // A header with a space before it would not match, so the space after the 6 must already be gone
  // when the search goes on: looking for a third number skips it.
  EXPECT_EQ(f.ProgCount, 2);
  EXPECT_TRUE(f.Held[secStack]);
  EXPECT_EQ(f.Stack[0], 9);
}

// The 106th number must not be stored, since Prog has 105 cells; it is passed over in the search
// for [STACK].
TEST(ParseProgramFile, NumbersAfterAFullProgramAreStrayLines) {
  std::string text = "[PROGRAM]\r\n";
  for (int i = 0; i < 106; ++i) text += "1\r\n";
  text += "[STACK]\r\n4\r\n";
  const TFileContents f = ParseProgramFile(QByteArray::fromStdString(text));
  EXPECT_EQ(f.ProgCount, 105);
  EXPECT_EQ(f.Stack[0], 4);
}

TEST(ParseProgramFile, SectionReadTwiceOverwritesWhatItReaches) {
  const TFileContents f =
      ParseProgramFile(Crlf({"[STACK]", "1", "2", "3", "4", "5", "[STACK]", "7", "8"}));
  // The second, shorter section does not lower the count, and the values it does not reach stay
  // from the first.
  EXPECT_EQ(f.StackCount, 5);
  EXPECT_EQ(f.Stack[0], 7);
  EXPECT_EQ(f.Stack[1], 8);
  EXPECT_EQ(f.Stack[2], 3);
}

TEST(ParseProgramFile, DescriptionEndsAtAHeaderThatBeginsAnotherSection) {
  const TFileContents f =
      ParseProgramFile(Crlf({"[FILE_DESCR]", "note", "[PROGRAM]", "12 ab", "zz end", "[FILE_DESCR]",
                             "more", "[OPTIONS]", "1", "[PROG_DESCR]", "text"}));
  // Two description sections add up.
  EXPECT_EQ(DescrQtLines(f.FileDescr), (QStringList{"note", "more"}));
  // The "zz" ends the numbers after two cells, and the rest of that line is passed over until the
  // next header.
  ASSERT_EQ(f.ProgCount, 2);
  EXPECT_EQ(f.Prog[0], 0x12);
  EXPECT_EQ(f.Prog[1], 0xAB);
  // The options are read by count: the header after them is a value, not a section.
  EXPECT_EQ(f.OptionsCount, 3);
  // The three values are 1 and the two text lines after it, the header among them.
  EXPECT_EQ(f.Options[0], 1);
  EXPECT_FALSE(f.Held[secProgDescr]);
  EXPECT_TRUE(f.ProgDescr.empty());
}

TEST(ParseProgramFile, HeaderInADescriptionUsesUpTheSixSections) {
  Sample s;
  // The writer puts description lines out unchanged, so the second one reads as a real header.
  // "ab" then goes in as a program number and "last" ends the reading; the true [PROGRAM] section
  // later overwrites that cell.
  s.fileDescr = {"first", "[PROGRAM]", "ab", "last"};
  const TFileContents f = ParseProgramFile(s.Bytes());
  EXPECT_EQ(DescrQtLines(f.FileDescr), QStringList{"first"});
  // FILE_DESCR, the false PROGRAM, PROG_DESCR, PROGRAM, STACK, REGISTERS: OPTIONS is not read.
  EXPECT_TRUE(f.Held[secRegisters]);
  EXPECT_FALSE(f.Held[secOptions]);
  EXPECT_EQ(f.OptionsCount, 0);
  EXPECT_EQ(DescrQtLines(f.ProgDescr), s.progDescr);
}

// The limit counts sections read, not different ones: the stack, four times [FILE_DESCR] and
// [PROG_DESCR] make six, so the registers come seventh and are left out.
TEST(ParseProgramFile, OnlySixSectionsAreRead) {
  const TFileContents f =
      ParseProgramFile(Crlf({"[STACK]", "1", "2", "3", "4", "5",  //
                             "[FILE_DESCR]", "[FILE_DESCR]", "[FILE_DESCR]", "[FILE_DESCR]",
                             "[PROG_DESCR]", "[REGISTERS]", "8"}));
  EXPECT_TRUE(f.Held[secProgDescr]);
  EXPECT_FALSE(f.Held[secRegisters]);
  EXPECT_EQ(f.RegCount, 0);
}

// A line of exactly 79 leaves no empty piece behind, and 158 gives exactly two. Longer lines
// therefore come back with more lines than were written: 100 becomes 79 and 21.
TEST(ParseProgramFile, LongLinesAreReadInPiecesOf79) {
  const QString l79(79, QLatin1Char('a'));
  QString l100;
  for (int i = 0; i < 100; ++i) l100 += QChar('0' + i % 10);
  const QString l158(158, QLatin1Char('c'));
  Sample s;
  s.fileDescr = {l79, l100, "", l158, "end"};
  const TFileContents f = ParseProgramFile(s.Bytes());
  EXPECT_EQ(DescrQtLines(f.FileDescr), (QStringList{l79, l100.left(79), l100.mid(79), "", l158.left(79),
                                      l158.mid(79), "end"}));
  EXPECT_EQ(l100.mid(79).size(), 21);
  // Everything after the descriptions is still in its place.
  EXPECT_EQ(DescrQtLines(f.ProgDescr), s.progDescr);
  EXPECT_EQ(f.ProgCount, 105);
  EXPECT_EQ(f.OptionsCount, 64);
}

TEST(ParseProgramFile, LongValueLineCountsAsSeveralLines) {
  // The first piece is the 2 with 78 blanks, the second 20 blanks and the 9. The four lines after
  // the header thus fill all five stack values, each later one moved by a place.
  const std::string hundred = "2" + std::string(98, ' ') + "9";
  const TFileContents f = ParseProgramFile(Crlf({"[STACK]", hundred, "3", "4", "5"}));
  EXPECT_EQ(f.Stack[0], 2);
  EXPECT_EQ(f.Stack[1], 9);  // the 21-character remainder
  EXPECT_EQ(f.Stack[2], 3);
  EXPECT_EQ(f.StackCount, 5);
}

// After 79 characters the rest counts as a new line, so a header there matches although the file
// has no line end before it.
TEST(ParseProgramFile, HeaderCanFollowA79CharacterPiece) {
  const TFileContents f = ParseProgramFile(Crlf({std::string(79, 'x') + "[STACK]", "6"}));
  EXPECT_TRUE(f.Held[secStack]);
  EXPECT_EQ(f.Stack[0], 6);
}

// A description is kept whole however many lines it has, as the writer writes it.
TEST(ParseProgramFile, LongDescriptionIsKeptWholeAndLaterSectionsStillCount) {
  // Far more lines than any section of fixed length holds; the stack after them shows that the
  // reader did not stop inside the description.
  QByteArray bytes = "[PROG_DESCR]\r\n";
  for (int i = 0; i < 20000; ++i) bytes += QByteArray::number(i) + "\r\n";
  bytes += "[STACK]\r\n8\r\n";
  const TFileContents f = ParseProgramFile(bytes);
  ASSERT_EQ(f.ProgDescr.size(), 20000u);
  EXPECT_EQ(f.ProgDescr.back(), "19999");
  EXPECT_EQ(f.Stack[0], 8);
}

}  // namespace
