// The program file's bound, one rule both ways: every file the reader accepts can be saved,
// every file saved reads back, and every file of at most 16 MiB is within it, however its
// lines end. Also the description lines held as one text.
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "descr_lines.h"
#include "program_text.h"

namespace {

// What a save of the file's contents writes, on a fresh machine and the start settings.
std::string Saved(const std::string& file) {
  const TProgramContents f = ParseProgramText(file.data(), file.size());
  TCalcEngine e;
  TSettings s;
  ApplyToEngine(f, e);
  ApplyOptions(f, s);
  return FormatProgramText(e, f.FileDescr, f.ProgDescr, s);
}

std::string Repeated(const std::string& piece, size_t bytes) {
  std::string out;
  out.reserve(bytes);
  while (out.size() + piece.size() <= bytes) out += piece;
  return out;
}

// Files of exactly 16 MiB whose save grows the most: LF-only empty lines double, lines of one
// character grow by half, one long line gains a CR LF every 79 characters.
TEST(ProgramBound, EveryFileOfSixteenMebibytesIsReadAndItsSaveReadsBack) {
  const std::string head = "[PROG_DESCR]\n";
  const struct {
    const char* what;
    std::string body;
  } cases[] = {
      {"empty LF lines", std::string(AlwaysReadBytes - head.size(), '\n')},
      {"one-character LF lines", Repeated("x\n", AlwaysReadBytes - head.size())},
      {"one long line", std::string(AlwaysReadBytes - head.size(), 'w')},
      {"CR LF lines of 79", Repeated(std::string(79, 'c') + "\r\n", AlwaysReadBytes - head.size())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string file = head + c.body;
    file.resize(AlwaysReadBytes, '\n');
    ASSERT_EQ(file.size(), AlwaysReadBytes);
    EXPECT_TRUE(WithinProgramBound(file));
    const std::string saved = Saved(file);
    EXPECT_TRUE(WithinProgramBound(saved)) << saved.size() << " bytes";
    EXPECT_LE(saved.size(), SavedProgramBytes(file.data(), file.size()));
    // Saved once, the file keeps its form.
    EXPECT_EQ(Saved(saved), saved);
    EXPECT_EQ(ParseProgramText(saved.data(), saved.size()).ProgDescr,
              ParseProgramText(file.data(), file.size()).ProgDescr);
  }
}

// A file within the byte bound whose save would pass it is refused on reading, so that no file
// read fails to save; and the writer refuses what would not read back.
TEST(ProgramBound, WhatWouldNotSaveIsNotRead) {
  const std::string head = "[FILE_DESCR]\n";
  const std::string doubles = head + std::string(AlwaysReadBytes + 4096, '\n');  // saves 2×
  EXPECT_LT(doubles.size(), MaxProgramBytes);
  EXPECT_GT(SavedProgramBytes(doubles.data(), doubles.size()), MaxProgramBytes);
  EXPECT_FALSE(WithinProgramBound(doubles));

  // At the bound exactly: lines of 79 characters, as many as fit, are written and read back;
  // one more is refused by the writer.
  const size_t fit = (MaxProgramBytes - MaxValueSectionsBytes) / (LinePiece + 2);
  TDescrLines lines;
  for (size_t i = 0; i < fit; ++i) lines.push_back(std::string(LinePiece, 'a'));
  const std::string full = FormatProgramText(TCalcEngine{}, lines, {}, TSettings{});
  EXPECT_TRUE(WithinProgramBound(full));
  EXPECT_EQ(ParseProgramText(full.data(), full.size()).FileDescr, lines);
  lines.push_back(std::string(LinePiece, 'b'));
  EXPECT_FALSE(WithinProgramBound(FormatProgramText(TCalcEngine{}, lines, {}, TSettings{})));

  // The writer: descriptions held in memory that would make a file past the bound.
  TDescrLines huge;
  huge.push_back(std::string(MaxProgramBytes, 'h'));
  const std::string text = FormatProgramText(TCalcEngine{}, huge, {}, TSettings{});
  EXPECT_FALSE(WithinProgramBound(text));
}

// The value sections at their longest stay within what the bound keeps for them.
TEST(ProgramBound, ValueSectionsAtTheirLongestFitTheirShare) {
  TCalcEngine e;
  for (int16_t& cell : e.Prog) cell = -1;  // eight hex digits each
  for (double* v : {&e.X1, &e.X, &e.Y, &e.Z, &e.T}) *v = -1.2345678901234567e-308;
  for (double& r : e.Reg) r = -2.2250738585072014e-308;
  TSettings s;
  s.KeyNotation = INT_MIN;
  s.HexDisplay = INT_MIN;
  for (auto& codes : s.KeyMap)
    for (uint16_t& code : codes) code = 65535;
  s.Speed = -32768;
  s.AngleUnit = INT_MIN;
  const std::string text = FormatProgramText(e, {}, {}, s);
  EXPECT_LE(text.size(), MaxValueSectionsBytes);
  EXPECT_EQ(SavedProgramBytes(text.data(), text.size()), MaxValueSectionsBytes + 0)
      << "no description piece counted";
}

TEST(DescrLines, HoldLinesAsOneText) {
  const struct {
    std::vector<std::string> lines;
    std::string text;
  } cases[] = {
      {{}, ""},
      {{""}, "\n"},
      {{"", ""}, "\n\n"},
      {{"a", "", "бв"}, "a\n\nбв\n"},
      {{"a\rb\r"}, "a\rb\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TDescrLines d(c.lines);
    EXPECT_EQ(d.Text(), c.text);
    EXPECT_EQ(d.size(), c.lines.size());
    EXPECT_EQ(d.empty(), c.lines.empty());
    EXPECT_EQ(d.Lines(), c.lines);
    EXPECT_EQ(TDescrLines::FromText(c.text), d);
    if (!c.lines.empty()) EXPECT_EQ(d.back(), c.lines.back());
  }
  // A last line without its '\n', and a '\n' inside a line given, as the file would have them.
  EXPECT_EQ(TDescrLines::FromText("a\nb"), (TDescrLines{"a", "b"}));
  TDescrLines d{"x"};
  d.push_back("y\nz");
  EXPECT_EQ(d, (TDescrLines{"x", "y", "z"}));
  EXPECT_NE(TDescrLines{""}, TDescrLines{}) << "one empty line is a line";
}

// A description of millions of lines costs about a byte a line, not a string each.
TEST(DescrLines, ManyEmptyLinesCostAByteEach) {
  const std::string file = "[FILE_DESCR]\r\n" + std::string(8 * 1024 * 1024, '\n');
  const TProgramContents f = ParseProgramText(file.data(), file.size());
  EXPECT_EQ(f.FileDescr.size(), 8u * 1024 * 1024);
  EXPECT_EQ(f.FileDescr.Text().size(), 8u * 1024 * 1024);
  size_t seen = 0;
  for (std::string_view line : f.FileDescr) seen += line.empty() ? 1 : 0;
  EXPECT_EQ(seen, f.FileDescr.size());
}

}  // namespace
