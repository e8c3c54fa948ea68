// Writing listings, and reading back what was written: any program memory, either notation.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "listing_names.h"
#include "listing_test_util.h"

namespace {

using keys::Notation;

// Steps are written in decimal and codes in hex. The cell after a jump or a condition comes out as
// a bare address: 08 follows 5C and A3 follows 51. No key gives 1F, so it takes the # form, and an
// empty description line still leaves a lone semicolon.
TEST(ListingExport, WritesStepCodeAndKeysAfterTheDescription) {
  int16_t prog[105] = {0x60, 0x22, 0x41, 0x5C, 0x08, 0xC3, 0x4B, 0x1F, 0x51, 0xA3, 0x50};
  EXPECT_EQ(ExportListing(prog, {"Сумма квадратов", ""}, Notation::Standard),
            "; Сумма квадратов\n"
            ";\n"
            "00  60  П→X 0\n"
            "01  22  F x²\n"
            "02  41  X→П 1\n"
            "03  5C  F x<0\n"
            "04  08  08\n"
            "05  C3  K x<0 3\n"
            "06  4B  X→П b\n"
            "07  1F  #1F\n"
            "08  51  БП\n"
            "09  A3  A3\n"
            "10  50  С/П\n");
}

// Twelve codes cover eleven names because 60 and D1 share ИП, the second with K in front. Without
// a description the text starts right at step 00.
TEST(ListingExport, AlternativeNotationRenamesTheElevenNames) {
  int16_t prog[105] = {0x60, 0x4E, 0xD1, 0x14, 0x0E, 0x19, 0x1A, 0x1B, 0x33, 0x26, 0x2A, 0x30};
  EXPECT_EQ(ExportListing(prog, {}, Notation::Alternative),
            "00  60  ИП 0\n"
            "01  4E  П e\n"
            "02  D1  K ИП 1\n"
            "03  14  XY\n"
            "04  0E  ↑\n"
            "05  19  F asin\n"
            "06  1A  F acos\n"
            "07  1B  F atg\n"
            "08  33  K M←\n"
            "09  26  K M→\n"
            "10  2A  K MC←\n"
            "11  30  K MC→\n");
}

TEST(ListingExport, SpellsEveryNameOfTheGlyphTable) {
  const struct {
    // An int rather than a byte, so that the table can hold values outside 00-FF: -1 is spelled
    // from its low 16 bits as #FFFF.
    int code;
    const char* standard;
  } cases[] = {
      {0x0A, "·"},       {0x0B, "/−/"},    {0x0F, "F Bx"},    {0x15, "F 10ˣ"},   {0x16, "F eˣ"},
      {0x19, "F sin⁻¹"}, {0x20, "F π"},    {0x21, "F √"},     {0x24, "F xʸ"},    {0x25, "F ⟳"},
      {0x26, "K →°′"},   {0x2A, "K ←°′″"}, {0x36, "K max"},   {0x37, "K ∧"},     {0x3B, "K СЧ"},
      {0x54, "K НОП"},   {0x57, "F x≠0"},  {0x59, "F x≥0"},   {0x5D, "F L0"},    {0x70, "K x≠0 0"},
      {0x8C, "K БП c"},  {0xAE, "K ПП e"}, {0xB2, "K X→П 2"}, {0xE9, "K x=0 9"}, {0x14, "↔"},
      {0x0E, "В↑"},      {0x55, "#55"},    {0xEF, "#EF"},     {-1, "#FFFF"},     {0x1A3, "#1A3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CodeSpelling(c.code, false, Notation::Standard), c.standard) << c.code;
  // The second argument says that the cell holds an address. A byte is then two bare hex digits in
  // either notation, so A4 does not become K ПП 4, but a value above FF keeps its # form.
  EXPECT_EQ(CodeSpelling(0xA4, true, Notation::Standard), "A4");
  EXPECT_EQ(CodeSpelling(0xFF, true, Notation::Alternative), "FF");
  EXPECT_EQ(CodeSpelling(0x1A3, true, Notation::Standard), "#1A3");
}

TEST(ListingExport, LeavesOutTrailingZerosButNotTheAddressOfALastJump) {
  int16_t prog[105] = {};
  EXPECT_EQ(ExportListing(prog, {}, Notation::Standard), "");

  // Step 3 is a trailing zero too, yet it has to be written: a text that ends right after БП is
  // refused on reading for want of an address. Steps 00 and 01 stay because a nonzero cell follows
  // them.
  prog[2] = 0x51;  // БП with address 00 at step 3
  EXPECT_EQ(ExportListing(prog, {}, Notation::Standard),
            "00  00  0\n"
            "01  00  0\n"
            "02  51  БП\n"
            "03  00  00\n");

  int16_t end[105] = {};
  end[104] = 0x53;  // ПП in the last step: no cell for its address
  const std::string text = ExportListing(end, {}, Notation::Standard);
  const std::string tail = "103  00  0\n104  53  ПП\n";
  // The sizes are unsigned, so with a shorter text the subtraction below would wrap round and
  // substr would throw.
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

// The memory read back from the listing of `prog` in a notation; the whole memory as text.
std::string RoundTrip(const int16_t* prog, Notation notation) {
  // The description line "x" puts a comment above even an empty program. A failed import returns
  // its message, which never equals a memory text and so shows up in the comparison.
  const TListingImport r = ImportListing(ExportListing(prog, {"x"}, notation));
  if (!r.Ok) return "error: " + ListingErrorText(r.Error);
  return MemoryText(r.Listing.Prog, TCalcEngine::ProgSize);
}

TEST(ListingRoundTrip, EveryCodeInOrderInBothNotations) {
  // Three programs hold the codes 00-68, 69-D1 and D2-FF. Rising order also puts codes in address
  // cells: 52 is read as the address of 51, and 58 as that of 57 although it is a condition
  // itself.
  for (int start = 0; start < 256; start += 105) {
    int16_t prog[105] = {};
    for (int i = 0; i < 105 && start + i < 256; ++i) prog[i] = int16_t(start + i);
    const std::string want = MemoryText(prog, TCalcEngine::ProgSize);
    EXPECT_EQ(RoundTrip(prog, Notation::Standard), want) << "from code " << start;
    EXPECT_EQ(RoundTrip(prog, Notation::Alternative), want) << "from code " << start;
  }
}

TEST(ListingRoundTrip, RandomMemoriesInBothNotations) {
  std::mt19937 rng(2718);
  std::uniform_int_distribution<int> anyCode(0, 255);
  // Jumps, conditions and loops often, so that address cells follow each other too.
  const int jumps[] = {0x51, 0x53, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E};
  // Of six equally likely kinds, 0 picks a jump, 1 a zero cell and the other four any code. The
  // zeros make zero addresses and trailing zeros likely.
  std::uniform_int_distribution<int> kind(0, 5);
  for (int round = 0; round < 300; ++round) {
    int16_t prog[105] = {};
    // 300 rounds over the lengths 0 to 105 use each length at least twice.
    const int used = round % 106;  // empty, short and full memories
    for (int i = 0; i < used; ++i) {
      const int k = kind(rng);
      prog[i] = int16_t(k == 0 ? jumps[anyCode(rng) % 10] : k == 1 ? 0 : anyCode(rng));
    }
    const std::string want = MemoryText(prog, TCalcEngine::ProgSize);
    // ASSERT ends the test at the first bad round, whose number is enough to find the memory again
    // under the fixed seed.
    ASSERT_EQ(RoundTrip(prog, Notation::Standard), want) << "round " << round;
    ASSERT_EQ(RoundTrip(prog, Notation::Alternative), want) << "round " << round;
  }
}

TEST(ListingRoundTrip, DescriptionLinesComeBackAsWritten) {
  // Each line tries one way to lose text: an empty line between others, leading spaces beyond the
  // one written after the semicolon, semicolons inside the text, and key names that must not be
  // read as steps.
  const std::vector<std::string> descr = {"Корни уравнения", "", "  a; b", ";", "x^2 -> y"};
  int16_t prog[105] = {0x50};
  const TListingImport r = ImportListing(ExportListing(prog, descr, Notation::Standard));
  ASSERT_TRUE(r.Ok) << ListingErrorText(r.Error);
  EXPECT_EQ(r.Listing.Descr, descr);
}

TEST(ListingNames, NoSpellingNamesTwoDifferentKeys) { EXPECT_EQ(listing::AmbiguousSpelling(), ""); }

TEST(ListingNames, LookAlikesAndCaseFold) {
  using listing::DecodeUtf8;
  using listing::Folded;
  // Folding joins alphabet and case at once: the Cyrillic capitals on the left must equal the
  // small Latin letters of the same shape.
  EXPECT_EQ(Folded(DecodeUtf8("АВЕКМНОРСТУХ")), Folded(DecodeUtf8("abekmhopctyx")));
  EXPECT_EQ(Folded(DecodeUtf8("ИП")), Folded(DecodeUtf8("ип")));
  EXPECT_NE(Folded(DecodeUtf8("П")), Folded(DecodeUtf8("P")));  // no look-alike: transliterated
  // These characters take one to four bytes in UTF-8, so each sequence length goes through both
  // directions.
  EXPECT_EQ(listing::EncodeUtf8(DecodeUtf8("x² ⟳ 𝑥")), "x² ⟳ 𝑥");
  // C0 AF is a two-byte form of the slash, which UTF-8 forbids. Each of the two bytes becomes its
  // own replacement character.
  EXPECT_EQ(DecodeUtf8("\xC0\xAF"), std::u32string(2, 0xFFFD));  // an overlong form
}

}  // namespace
