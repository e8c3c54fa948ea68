// The program file's text and Windows-1251 in plain C++: what the page reads and writes, and
// what the core-only build (QV27_QT=OFF) tests without Qt.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "cp1251_text.h"
#include "program_text.h"

namespace {

TEST(Cp1251Text, BytesAndBack) {
  const std::string text = "Привет, ёЁ №5 — «x»";
  const std::string bytes = Cp1251FromUtf8(text);
  EXPECT_EQ(bytes, "\xCF\xF0\xE8\xE2\xE5\xF2, \xB8\xA8 \xB9" "5 \x97 \xABx\xBB");
  EXPECT_EQ(Utf8FromCp1251(bytes.data(), bytes.size()), text);
  // Characters the code page does not hold, and bytes that are no UTF-8, become '?'.
  EXPECT_EQ(Cp1251FromUtf8("a✓b😀c\xFF"), "a?b?c?");
  // Every byte survives a decode and an encode, 0x98 and NUL included.
  std::string all;
  for (int b = 0; b < 256; ++b) all += char(b);
  EXPECT_EQ(Cp1251FromUtf8(Utf8FromCp1251(all.data(), all.size())), all);
}

TEST(ProgramText, WritesAndReadsTheWholeMachine) {
  TCalcEngine e;
  e.Prog[0] = 0x60;
  e.Prog[1] = -1;  // written with eight hex digits, read back as the low 16 bits
  e.Prog[104] = 0x50;
  e.X1 = -0.0;
  e.X = 0.1;
  e.Y = std::numeric_limits<double>::infinity();
  e.Z = 1e-300;
  e.T = -123456789.125;
  for (int i = 0; i < TCalcEngine::RegCount; ++i) e.Reg[i] = i * 1.5 - 7;
  TSettings s;
  s.KeyNotation = 1;
  s.HexDisplay = 1;
  s.Speed = 250;
  s.AngleUnit = 2;
  s.KeyMap[3] = {0x2041, 0};
  const std::vector<std::string> fileDescr = {"Файл", "", "второй ✓"};
  const std::vector<std::string> progDescr = {"Программа"};

  const std::string text = FormatProgramText(e, fileDescr, progDescr, s);
  EXPECT_EQ(text.rfind("[FILE_DESCR]\r\n\xD4\xE0\xE9\xEB\r\n\r\n\xE2\xF2\xEE\xF0\xEE\xE9 ?\r\n", 0),
            0u);
  EXPECT_NE(text.find("[PROGRAM]\r\n60\r\nffffffff\r\n0\r\n"), std::string::npos);
  EXPECT_NE(text.find("[STACK]\r\n-0\r\n0.1\r\ninf\r\n1e-300\r\n-123456789.125\r\n"),
            std::string::npos);

  const TProgramContents file = ParseProgramText(text.data(), text.size());
  ASSERT_TRUE(file.IsProgramFile());
  TCalcEngine back;
  ApplyToEngine(file, back);
  for (int i = 0; i < TCalcEngine::ProgSize; ++i) EXPECT_EQ(back.Prog[i], e.Prog[i]) << i;
  EXPECT_TRUE(std::signbit(back.X1));
  EXPECT_EQ(back.X, 0.1);
  EXPECT_EQ(back.Y, e.Y);
  EXPECT_EQ(back.Z, 1e-300);
  EXPECT_EQ(back.T, e.T);
  for (int i = 0; i < TCalcEngine::RegCount; ++i) EXPECT_EQ(back.Reg[i], e.Reg[i]);
  TSettings read;
  ApplyOptions(file, read);
  EXPECT_EQ(read.KeyNotation, 1);
  EXPECT_EQ(read.HexDisplay, 1);
  EXPECT_EQ(read.Speed, 250);
  EXPECT_EQ(read.AngleUnit, 2);
  EXPECT_EQ(read.KeyMap[3][0], 0x2041);
  EXPECT_EQ(file.FileDescr, (std::vector<std::string>{"Файл", "", "второй ?"}));
  EXPECT_EQ(file.ProgDescr, progDescr);
  EXPECT_EQ(FormatProgramText(back, file.FileDescr, file.ProgDescr, read),
            FormatProgramText(e, file.FileDescr, file.ProgDescr, s));
}

TEST(ProgramText, ReadsOnlyWhatItHolds) {
  struct Case {
    std::string text;
    bool program;
  };
  for (const Case& c : std::vector<Case>{{"", false},
                                         {"hello\nworld", false},
                                         {"[PROGRAM] \n1\n", false},
                                         {"[STACK]", true},
                                         {"junk\n[REGISTERS]\n5\n", true}}) {
    EXPECT_EQ(ParseProgramText(c.text.data(), c.text.size()).IsProgramFile(), c.program)
        << c.text;
  }
  // LF alone ends lines too; a stack section of two lines sets two values, the rest stay.
  const std::string text = "[STACK]\n1.5\n2\n";
  const TProgramContents f = ParseProgramText(text.data(), text.size());
  EXPECT_EQ(f.StackCount, 2);
  TCalcEngine e;
  e.Y = 9;
  ApplyToEngine(f, e);
  EXPECT_EQ(e.X1, 1.5);
  EXPECT_EQ(e.X, 2);
  EXPECT_EQ(e.Y, 9);
  // A description line longer than 79 characters reads back as several.
  const std::string longLine = "[PROG_DESCR]\r\n" + std::string(100, 'a') + "\r\n";
  EXPECT_EQ(ParseProgramText(longLine.data(), longLine.size()).ProgDescr,
            (std::vector<std::string>{std::string(79, 'a'), std::string(21, 'a')}));
}

}  // namespace
