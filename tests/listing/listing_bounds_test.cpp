// What a listing may hold: a bounded size refused as a whole, never cut; codes 00-FF; short
// quotes in messages; any of the three line ends.
#include <gtest/gtest.h>

#include <string>

#include "listing_test_util.h"

namespace {

// The exported form of a full program with a description of `descrLines` lines of 79 letters.
std::string FullListing(int descrLines) {
  int16_t prog[TCalcEngine::ProgSize];
  for (int i = 0; i < TCalcEngine::ProgSize; ++i) prog[i] = int16_t(0x10 + i % 10);
  std::vector<std::string> descr(size_t(descrLines), std::string(79, 'd'));
  return ExportListing(prog, descr, keys::Notation::Standard);
}

TEST(ListingBounds, AFullProgramWithALongDescriptionFitsWellInside) {
  const std::string text = FullListing(2000);
  EXPECT_LT(text.size(), MaxListingBytes);
  const TListingImport r = ImportListing(text);
  ASSERT_TRUE(r.Ok) << ListingErrorText(r.Error);
  EXPECT_EQ(r.Listing.Descr.size(), 2000u);
  EXPECT_EQ(r.Listing.Prog[104], 0x10 + 104 % 10);
}

// Up to the bound the text is read; one byte more and it is refused as a whole, so a step
// past the bound is never lost without a word.
TEST(ListingBounds, TextPastTheBoundIsRefusedNotCut) {
  const std::string step = "\nС/П\n";
  std::string atBound(MaxListingBytes - step.size(), ' ');
  atBound += step;
  ASSERT_EQ(atBound.size(), MaxListingBytes);
  const TListingImport fits = ImportListing(atBound);
  ASSERT_TRUE(fits.Ok) << ListingErrorText(fits.Error);
  EXPECT_EQ(fits.Listing.Prog[0], 0x50);

  const std::string over = " " + atBound;
  const TListingImport refused = ImportListing(over);
  EXPECT_FALSE(refused.Ok);
  EXPECT_EQ(refused.Error.TooLong, over.size());
  EXPECT_EQ(ListingErrorText(refused.Error),
            "the text has 262145 bytes, more than a listing may have (262144)");
}

std::string Repeated(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// An error quotes at most MaxFoundChars characters of what it found, whole characters.
TEST(ListingBounds, ErrorsQuoteShortly) {
  const std::string word(200000, 'z');
  const struct {
    std::string text;
    std::string found;
  } cases[] = {
      {word, std::string(MaxFoundChars, 'z') + "…"},
      {"ИП0 " + std::string(60, 'y'), std::string(MaxFoundChars, 'y') + "…"},
      {"00  61" + Repeated("  F x²", 10), Repeated("F x² ", 8) + "…"},
      {"ж" + std::string(39, 'j'), "ж" + std::string(39, 'j')},
      {std::string(41, 'j') + "ж", std::string(40, 'j') + "…"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.found);
    const TListingImport r = ImportListing(c.text);
    ASSERT_FALSE(r.Ok);
    EXPECT_EQ(r.Error.Found, c.found);
  }
}

TEST(ListingBounds, CodesAreBytes) {
  const struct {
    const char* text;
    const char* result;  // the codes, or the error
  } cases[] = {
      {"#FF", "FF"},
      {"00  FF", "FF"},
      {"#00FF", "FF"},
      {"#FFFF", "error: line 1, column 1: found '#FFFF', expected a code 00-FF after #"},
      {"#100", "error: line 1, column 1: found '#100', expected a code 00-FF after #"},
      {"00  FFFF", "error: line 1, column 5: found 'FFFF', expected a code 00-FF"},
      {"00  0100", "error: line 1, column 5: found '0100', expected a code 00-FF"},
      {"С/П (150)", "error: line 1, column 6: found '150)', expected a code 00-FF"},
      // A cell a program file may hold beyond one byte is no code a listing gives.
      {"00  1A3  #1A3", "error: line 1, column 5: found '1A3', expected a code 00-FF"},
  };
  for (const auto& c : cases) EXPECT_EQ(ImportedCodes(c.text, "00"), c.result) << c.text;
}

// A lone CR ends a line as LF and CR LF do; the comment's text stays whole.
TEST(ListingBounds, EveryLineEndEndsALine) {
  for (const char* end : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(testing::PrintToString(end));
    const std::string e = end;
    const TListingImport r = ImportListing("; Сумма квадратов" + e + "; second" + e +
                                           "00  60  П→X 0" + e + "F x²" + e + "; a comment" + e);
    ASSERT_TRUE(r.Ok) << ListingErrorText(r.Error);
    EXPECT_EQ(r.Listing.Descr, (std::vector<std::string>{"Сумма квадратов", "second"}));
    EXPECT_EQ(MemoryText(r.Listing.Prog, 2), "60 22");
    const TListingImport bad = ImportListing("С/П" + e + "ИПZ");
    ASSERT_FALSE(bad.Ok);
    EXPECT_EQ(bad.Error.Line, 2);
  }
  const TListingImport onlyComment = ImportListing("; text\r");
  ASSERT_TRUE(onlyComment.Ok);
  EXPECT_EQ(onlyComment.Listing.Descr, std::vector<std::string>{"text"});
}

}  // namespace
