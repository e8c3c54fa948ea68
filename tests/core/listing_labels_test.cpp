// Labels in listings: defined before a step, used in place of an address, forward and backward,
// in Cyrillic; undefined and doubly defined ones are errors with their place; the listing
// written with labels reads back to the very codes of every example program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "listing_glyphs.h"
#include "listing_messages.h"
#include "listing_text.h"
#include "program_text.h"

namespace {

// Joins the codes with single spaces and puts none at the end, so n two-digit codes take 3n - 1
// characters. LabelTable relies on this to get the number of steps back from an expected string.
std::string Codes(const int16_t* prog, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += (i ? " " : "") + listing::HexText(prog[i]);
  return out;
}

// The codes are those expected from step 00 on; the steps after them must hold 00.
struct TLabelCase {
  const char* what;
  const char* text;
  const char* codes;
};

class LabelTable : public ::testing::TestWithParam<TLabelCase> {};

TEST_P(LabelTable, ResolvesToStepNumbers) {
  const TLabelCase& c = GetParam();
  const TListingImport r = ImportListing(c.text);
  ASSERT_TRUE(r.Ok) << ListingErrorText(r.Error);
  const std::string expected = c.codes;
  // The inverse of the length that Codes gives: "60 22 51 01" has 11 characters, and (11 + 1) / 3
  // = 4 steps.
  const int count = int((expected.size() + 1) / 3);
  EXPECT_EQ(Codes(r.Listing.Prog, count), expected);
  // The rest of program memory is checked too, so a label that took up a step or left a stray code
  // behind would show.
  for (int i = count; i < TCalcEngine::ProgSize; ++i) EXPECT_EQ(r.Listing.Prog[i], 0) << i;
}

// A label takes no step itself, while a jump takes two. In "forward", F x=0 fills steps 00 and 01
// and the digit fills 02, so the label names 03 and the codes are 5E 03 01 50. In "conditions",
// three jumps fill 00 to 05, so b is 06. In the last case the label a3 names step 00, yet БП a3
// gives the address byte A3, because digits win over a label of the same name.
INSTANTIATE_TEST_SUITE_P(
    Listings, LabelTable,
    ::testing::Values(
        TLabelCase{"backward", "П→X 0\nцикл: F x²\nБП цикл\n", "60 22 51 01"},
        TLabelCase{"forward", "F x=0 конец\n1\nконец: С/П\n", "5E 03 01 50"},
        TLabelCase{"every direct address", "z1: F L0 z1 F L1 z1 F L2 z1 F L3 z1 ПП z1\n",
                   "5D 00 5B 00 58 00 5A 00 53 00"},
        TLabelCase{"conditions", "F x<0 b F x≥0 b F x≠0 b\nb: С/П", "5C 06 59 06 57 06 50"},
        TLabelCase{"Latin and Cyrillic look-alikes read the same",
                   "Метка: 1\nБП метка\nБП METKA\n", "01 51 00 51 00"},
        TLabelCase{"a label before a numbered line, unnumbered lines after it",
                   "00  60  П→X 0\nтуда: 01  22  F x²\nБП туда\n", "60 22 51 01"},
        TLabelCase{"a label before the first numbered step names it",
                   "старт:\n10  01  1\nБП старт\n", "00 00 00 00 00 00 00 00 00 00 01 51 10"},
        TLabelCase{"an address keeps reading as digits, even where a label has its name",
                   "a3: БП 07 БП a3 ПП 1 2\n", "51 07 51 A3 53 12"}),
    [](const ::testing::TestParamInfo<TLabelCase>& info) {
      // The test framework accepts only ASCII letters, digits and underscores in a case name, so
      // any character here that is not a Latin letter becomes an underscore. Two descriptions must
      // not become the same name.
      std::string name;
      for (const char* c = info.param.what; *c; ++c)
        name += (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') ? *c : '_';
      return name;
    });

// БП with its address fills steps 00 and 01, and the loop puts 102 digits into 02 to 103, so the
// label falls on 104, the last step there is.
TEST(Labels, ALabelOnTheLastStepNamesIt) {
  std::string text = "БП последний\n";
  for (int i = 2; i < 104; ++i) text += "1\n";
  text += "последний: С/П\n";
  const TListingImport r = ImportListing(text);
  ASSERT_TRUE(r.Ok) << ListingErrorText(r.Error);
  // An address has two hex digits, the first counting tens: step 104 is ten tens and 4, hence A4.
  EXPECT_EQ(r.Listing.Prog[1], 0xA4);
  EXPECT_EQ(r.Listing.Prog[104], 0x50);
  // Nothing after it: the label still names step 104, which holds 00.
  const TListingImport bare = ImportListing(text.substr(0, text.rfind("последний:")) + "x: \nБП x");
  EXPECT_FALSE(bare.Ok);  // БП x would be step 105
}

// Line and column count from 1, and the column counts characters, not bytes. In "БП  нигде" the
// label stands at column 5, although the two Cyrillic letters before it take four bytes in UTF-8.
struct TLabelError {
  const char* what;
  const char* text;
  int line;
  int column;
  const char* found;
  const char* russian;
};

class LabelErrors : public ::testing::TestWithParam<TLabelError> {};

TEST_P(LabelErrors, SayWhereAndWhat) {
  const TLabelError& c = GetParam();
  const TListingImport r = ImportListing(c.text);
  ASSERT_FALSE(r.Ok);
  EXPECT_EQ(r.Error.Line, c.line);
  EXPECT_EQ(r.Error.Column, c.column);
  EXPECT_EQ(r.Error.Found, c.found);
  EXPECT_EQ(ListingErrorMessage(r.Error), c.russian);
}

// The found text includes the colon where a label is being defined and lacks it where a label is
// used. For a label defined twice the error stands at the second definition, and the message names
// the line and step of the first.
INSTANTIATE_TEST_SUITE_P(
    Listings, LabelErrors,
    ::testing::Values(
        TLabelError{"undefined", "1\nБП  нигде\nС/П\n", 2, 5, "нигде",
                    "Строка 2, позиция 5: найдено «нигде», а нужно: адрес: две цифры 00–99 или "
                    "A0–A4 или метка, определённая в листинге (её имя и «:» перед шагом)."},
        TLabelError{"defined twice", "цикл: 1\n2\n  цикл: 3\n", 3, 3, "цикл:",
                    "Строка 3, позиция 3: найдено «цикл:», а нужно: метка, которой ещё не "
                    "было: строка 1 дала её шагу 00."},
        TLabelError{"inside a step", "F цикл: x²\n", 1, 3, "цикл:",
                    "Строка 1, позиция 3: найдено «цикл:», а нужно: окончание шага перед "
                    "меткой."}),
    [](const ::testing::TestParamInfo<TLabelError>& info) {
      // Replacing spaces is enough while the descriptions hold only letters and spaces; a hyphen
      // or a comma would need the wider rule used for LabelTable.
      std::string name;
      for (const char* c = info.param.what; *c; ++c) name += *c == ' ' ? '_' : *c;
      return name;
    });

// Binary mode hands the parser the line ends just as they are on disk. A file that cannot be
// opened comes back as empty text, not as an error.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every example, from its program file and from its listing, written with labels in either
// notation and read back.
TEST(Labels, EveryExampleWrittenWithLabelsReadsBackToTheSameCodes) {
  int examples = 0;
  for (const auto& entry : std::filesystem::directory_iterator(QV27_EXAMPLES)) {
    const std::filesystem::path path = entry.path();
    int16_t prog[TCalcEngine::ProgSize] = {};
    std::vector<std::string> descr;
    if (path.extension() == ".qv") {
      const std::string bytes = ReadFile(path);
      const TProgramContents file = ParseProgramText(bytes.data(), bytes.size());
      ASSERT_TRUE(file.IsProgramFile()) << path;
      std::copy(std::begin(file.Prog), std::end(file.Prog), prog);
      descr = file.ProgDescr.Lines();
    } else if (path.extension() == ".txt") {
      const TListingImport r = ImportListing(ReadFile(path));
      ASSERT_TRUE(r.Ok) << path << ": " << ListingErrorText(r.Error);
      std::copy(std::begin(r.Listing.Prog), std::end(r.Listing.Prog), prog);
      descr = r.Listing.Descr;
    } else {
      continue;
    }
    ++examples;
    // ImportListing is not told which notation the text was written in, so it has to read both.
    for (keys::Notation n : {keys::Notation::Standard, keys::Notation::Alternative}) {
      const std::string text = ExportListingWithLabels(prog, descr, n);
      SCOPED_TRACE(path.string() + "\n" + text);
      const TListingImport back = ImportListing(text);
      ASSERT_TRUE(back.Ok) << ListingErrorText(back.Error);
      EXPECT_EQ(Codes(back.Listing.Prog, TCalcEngine::ProgSize), Codes(prog, TCalcEngine::ProgSize));
      EXPECT_EQ(back.Listing.Descr, descr);
    }
  }
  // Without this count a folder with no examples in it would pass the test.
  EXPECT_GT(examples, 0);
}

TEST(Labels, ExportNamesEveryTargetAndWritesItInPlaceOfTheAddress) {
  // П→X 0, F x² (target of a loop), F L0 01, БП 00 reaching the first step, a jump into the
  // address byte of the loop (step 03), a jump past the program's end to step 20, and a
  // non-standard address byte 0x1A kept as its code.
  int16_t prog[TCalcEngine::ProgSize] = {0x60, 0x22, 0x5D, 0x01, 0x51, 0x00,
                                         0x51, 0x03, 0x51, 0x20, 0x51, 0x1A};
  // The label names come from the step numbers. БП 03 keeps its digits because step 03 is the
  // address byte of F L0 and has no line of its own to carry a label. Steps 12 to 19 are written
  // out as eight zeros so that M20 falls on step 20, and that label needs no step after it.
  EXPECT_EQ(ExportListingWithLabels(prog, {"петля"}, keys::Notation::Standard),
            "; петля\n"
            "M00:  П→X 0\n"
            "M01:  F x²\n"
            "      F L0 M01\n"
            "      БП M00\n"
            "      БП 03\n"
            "      БП M20\n"
            "      БП #1A\n"
            "      0\n"
            "      0\n"
            "      0\n"
            "      0\n"
            "      0\n"
            "      0\n"
            "      0\n"
            "      0\n"
            "M20:\n");
  const TListingImport back =
      ImportListing(ExportListingWithLabels(prog, {}, keys::Notation::Standard));
  ASSERT_TRUE(back.Ok) << ListingErrorText(back.Error);
  // 21 steps reach from 00 through 20, the far jump's target.
  EXPECT_EQ(Codes(back.Listing.Prog, 21), Codes(prog, 21));
}

}  // namespace
