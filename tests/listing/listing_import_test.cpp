// Reading listings as people type them: the compact notation of published listings, hand-typed
// listings, and the errors that point at the line and column of a mistake.
#include <gtest/gtest.h>

#include <string>

#include "listing_test_util.h"

namespace {

struct ListingCase {
  const char* text;
  const char* codes;  // program memory from step 0; every later cell must be 0x00
};

void ExpectCodes(const ListingCase* cases, size_t count) {
  for (size_t i = 0; i < count; ++i)
    EXPECT_EQ(ImportedCodes(cases[i].text, cases[i].codes), cases[i].codes)
        << "listing: " << cases[i].text;
}

TEST(ListingImport, CompactPublishedNotation) {
  const ListingCase cases[] = {
      // Register prefixes П n and ИП n, registers a-e in either alphabet.
      {"ИП0 x^2 П1 С/П", "60 22 41 50"},
      {"П2 ИПA ПC ИПE ИПd", "42 6A 4C 6E 6D"},
      {"ИПА ПС ПВ ИПЕ", "6A 4C 4B 6E"},  // Cyrillic А С В Е as registers a c b e
      {"П 7 ИП 8", "47 68"},
      // Indirect forms with the К prefix.
      {"КП5 КИП5 КБП3 КПП4", "B5 D5 83 A4"},
      {"КП 5 КИП a", "B5 DA"},
      {"Кx<0 6 Кx=0 7 Кx>=0 8 Кx#0 9", "C6 E7 98 79"},
      {"Кx≥0 b Кx≠0 e", "9B 7E"},
      // Signs and functions.
      {"^ В^ <-> -> , . * / -", "0E 0E 14 25 0A 0A 12 13 11"},
      {"пи pi КвКор sqrt SQRT", "20 20 21 21 21"},
      {"x^2 x^y e^x 10^x 1/x", "22 24 16 15 23"},
      {"arcsin arccos arctg", "19 1A 1B"},
      {"asin acos atg", "19 1A 1B"},
      // Conditions and loops without F, two-digit addresses as one word.
      {"x#0 12 x>=0 05", "57 12 59 05"},
      {"x<0 31 x=0 02", "5C 31 5E 02"},
      {"L0 05 L1 07 L2 09 L3 11", "5D 05 5B 07 58 09 5A 11"},
      {"БП 08 ПП 86", "51 08 53 86"},
      {"БП A3 ПП 104", "51 A3 53 A4"},
      {"БП08", "51 08"},
      // Tabs as separators, codes in parentheses after the steps.
      {"ИП0\tx^2\t\tС/П", "60 22 50"},
      {"F x^2 (22), ИП1 (61), БП (51) 08", "22 61 51 08"},
      {"Fx^2 (22)", "22"},
  };
  ExpectCodes(cases, std::size(cases));
}

TEST(ListingImport, HandTypedListings) {
  const ListingCase cases[] = {
      // Labels of the three kinds, one or several steps per line.
      {"00. ИП0\n01. x^2\n02. С/П", "60 22 50"},
      {"00: П→X 0  01: F x²  02: X→П 1\n03: С/П", "60 22 41 50"},
      {"00) 1 01) 2 02) +", "01 02 10"},
      {"00.ИП0 01.x^2", "60 22"},
      // The first label sets the first step; the steps before it stay 0x00.
      {"10. ИП0\n11. С/П", "00 00 00 00 00 00 00 00 00 00 60 50"},
      // The address of a jump on the next line, labelled or not.
      {"00. ИП0 БП\n08 ИП1 С/П", "60 51 08 61 50"},
      {"00. БП\n01. 08\n02. С/П", "51 08 50"},
      {"00. x<0\n01. 05", "5C 05"},
      // Address digits one key at a time, the point standing for A.
      {"БП 0 8 ПП . 3", "51 08 53 A3"},
      // ASCII spellings.
      {"P->X 0 F x^2 X->P 1 C/P BP 00", "60 22 41 50 51 00"},
      {"IP0 P1 KIP2 KP3 KBP4 KPP5", "60 41 D2 B3 84 A5"},
      {"B/O VP Cx /-/ B^ <->", "52 0C 0D 0B 0E 14"},
      {"sin^-1 cos^-1 tg^-1 x#0 01", "19 1A 1B 57 01"},
      {"<-DM ->DM <-DMS ->DMS ZN SCh NOP", "33 26 2A 30 32 3B 54"},
      {"and or xor INV [x] {x} |x| max", "37 38 39 3A 34 35 31 36"},
      {"M<- M-> MC<- MC-> XY", "33 26 2A 30 14"},
      // The alternative notation and the standard one, legends implying their F or K.
      {"ИП 0 П 1 XY ↑ F asin K M←", "60 41 14 0E 19 33"},
      {"sin cos tg √ π x² eˣ lg ln xʸ Bx 10ˣ ⟳", "1C 1D 1E 21 20 22 16 17 18 24 0F 15 25"},
      {"[x] {x} max |x| ЗН ←°′ →°′ ←°′″ →°′″ СЧ НОП ∧ ∨ ⊕ ИНВ",
       "34 35 36 31 32 33 26 2A 30 3B 54 37 38 39 3A"},
      {"K П→X a K X→П b K БП c K ПП d", "DA BB 8C AD"},
      {"K x<0 1 K x=0 2 K x≥0 3 K x≠0 4", "C1 E2 93 74"},
      {"· /−/ ВП СХ В↑ − ÷ × + ↔ В/О", "0A 0B 0C 0D 0E 11 13 12 10 14 52"},
      // Latin and Cyrillic look-alikes, any case.
      {"СХ Cx cх КМАХ kmax f SIN", "0D 0D 0D 36 36 1C"},
      {"ВП вп B/O в/о", "0C 0C 52 52"},
      // Keys as keyed: F with a face, K with a face.
      {"F 7 K 7 F С/П 12", "1C 34 57 12"},
      // Comments, blank lines, no-break spaces.
      {"ИП0 ; the square\n\n  ; a note\nx^2", "60 22"},
      {"ИП0\u00a0x^2", "60 22"},
      // Lines ending in CR LF, a byte order mark.
      {"\xEF\xBB\xBFИП0\r\nx^2\r\n", "60 22"},
      // Codes without keys.
      {"#1F #FF #0 БП #F5", "1F FF 00 51 F5"},
  };
  ExpectCodes(cases, std::size(cases));
}

TEST(ListingImport, WrittenFormWithCodes) {
  const ListingCase cases[] = {
      {"00  60  П→X 0\n01  22  F x²\n02  51  БП\n03  A4  A4\n04  50  С/П", "60 22 51 A4 50"},
      // The code is what counts; the names may be left out or spelled otherwise.
      {"00  60\n01  22  x^2\n02  41  П1", "60 22 41"},
      // Codes no key gives, address cells beyond the keys.
      {"00  1F  #1F\n01  51  БП\n02  FF  FF", "1F 51 FF"},
      // An address cell decided by the cell before it, even after an address.
      {"00  51  БП\n01  51  51\n02  10  10", "51 51 10"},
  };
  ExpectCodes(cases, std::size(cases));
}

TEST(ListingImport, DescriptionComesFromTheLeadingComments) {
  const TListingImport r =
      ImportListing("\n; Сумма квадратов\n;\n;  indented\n00  60  П→X 0\n; not the description\n");
  ASSERT_TRUE(r.Ok) << ListingErrorText(r.Error);
  EXPECT_EQ(r.Listing.Descr, (std::vector<std::string>{"Сумма квадратов", "", " indented"}));

  const TListingImport gap = ImportListing("; title\n\n; a comment\nС/П");
  ASSERT_TRUE(gap.Ok);
  EXPECT_EQ(gap.Listing.Descr, std::vector<std::string>{"title"});

  const TListingImport none = ImportListing("С/П ; stop");
  ASSERT_TRUE(none.Ok);
  EXPECT_TRUE(none.Listing.Descr.empty());
}

TEST(ListingImport, EmptyTextIsAnEmptyProgram) {
  for (const char* text : {"", "\n\n", "; only a description"}) {
    const TListingImport r = ImportListing(text);
    ASSERT_TRUE(r.Ok) << text;
    EXPECT_EQ(MemoryText(r.Listing.Prog, 0), "") << text;
  }
}

TEST(ListingImport, AFullMemoryFitsAndOneStepMoreDoesNot) {
  std::string full;
  for (int i = 0; i < 105; ++i) full += "1 ";
  EXPECT_TRUE(ImportListing(full).Ok);
  // A jump in the last step has no cell for its address, as when keyed.
  EXPECT_TRUE(ImportListing("104. БП").Ok);

  const TListingImport over = ImportListing(full + "\n2");
  ASSERT_FALSE(over.Ok);
  EXPECT_EQ(over.Error.Line, 2);
  EXPECT_EQ(over.Error.Column, 1);
  EXPECT_EQ(over.Error.Found, "2");
  EXPECT_EQ(ListingExpectedText(over.Error, TLanguage::English), "no more steps: program memory ends at step 104");
}

struct ErrorCase {
  const char* text;
  int line;
  int column;
  const char* found;
  const char* expected;
};

TEST(ListingImport, ErrorsNameLineColumnAndWhatWasExpected) {
  const ErrorCase cases[] = {
      {"ИП0 x^2 П1 foo", 1, 12, "foo", "a key name"},
      {"ИП0 Кfoo", 1, 5, "Кfoo", "a key name"},
      {"ИПZ", 1, 3, "Z", "a register 0-9 or a-e"},
      {"П 12", 1, 3, "12", "a register 0-9 or a-e"},
      {"ИП0\n12", 2, 1, "12", "a key name (a step label ends in '.', ':' or ')')"},
      {"00. ИП0\n02. x^2", 2, 1, "02.", "the label of step 01 (is a line missing?)"},
      {"200. С/П", 1, 1, "200.", "a step label 00-104"},
      // Read as a label that no line defines.
      {"БП X", 1, 4, "X",
       "an address: two digits 00-99 or A0-A4, or a label defined in the listing (its name and "
       "':' before a step)"},
      {"БП 105", 1, 4, "105", "an address: two digits 00-99 or A0-A4"},
      {"БП 0 С/П", 1, 6, "С/П", "the second digit of the address"},
      {"F max", 1, 3, "max", "a key or an F legend after F"},
      {"K sin", 1, 3, "sin", "a key or a K legend after K"},
      {"K L0 1", 1, 3, "L0", "a key or a K legend after K"},
      {"ШГ→", 1, 1, "ШГ→",
       "a key that stores a step (ШГ→ and ШГ← move the step counter, F АВТ and F ПРГ the mode)"},
      {"F АВТ", 1, 3, "АВТ",
       "a key that stores a step (ШГ→ and ШГ← move the step counter, F АВТ and F ПРГ the mode)"},
      {"F /-/", 1, 3, "/-/",
       "a key that stores a step (ШГ→ and ШГ← move the step counter, F АВТ and F ПРГ the mode)"},
      {"ИП0С/П", 1, 4, "С/П", "a space before the next step"},
      {"F x^2 (23)", 1, 7, "(23)", "(22), the code keyed before it"},
      {"(22) x^2", 1, 1, "(22)", "a step before its code"},
      {"#XYZ", 1, 1, "#XYZ", "a code 00-FF after #"},
      {"00  61  П→X 0", 1, 9, "П→X 0", "the keys of code 61: П→X 1"},
      {"00  51  БП 23", 1, 9, "БП 23", "the keys of code 51: БП"},
      {"00  51  БП\n01  23  24", 2, 9, "24", "23"},
      {"00  1F  x^2", 1, 9, "x^2", "the keys of code 1F: #1F"},
      {"ИП0 БП", 1, 7, "", "an address: two digits 00-99 or A0-A4"},
      {"X→П\n\n", 1, 4, "", "a register 0-9 or a-e"},
      {"ИП0 F", 1, 6, "", "a key or an F legend after F"},
      {"K", 1, 2, "", "a key or a K legend after K"},
      {"\xFF", 1, 1, "\xEF\xBF\xBD", "a key name"},
      {"F\n00  60  П→X 0", 2, 1, "00", "the rest of the step before this line"},
      {"X→П (40)", 1, 5, "(40)", "the rest of the step before its code"},
      {"F #1F", 1, 3, "#1F", "the rest of the step before a code"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.text);
    const TListingImport r = ImportListing(c.text);
    ASSERT_FALSE(r.Ok);
    EXPECT_EQ(r.Error.Line, c.line);
    EXPECT_EQ(r.Error.Column, c.column);
    EXPECT_EQ(r.Error.Found, c.found);
    EXPECT_EQ(ListingExpectedText(r.Error, TLanguage::English), c.expected);
  }
}

TEST(ListingImport, ErrorTextNamesThePlace) {
  const TListingImport r = ImportListing("ИП0\nx^2 ИПZ");
  ASSERT_FALSE(r.Ok);
  EXPECT_EQ(ListingErrorText(r.Error),
            "line 2, column 7: found 'Z', expected a register 0-9 or a-e");
  const TListingImport end = ImportListing("БП");
  ASSERT_FALSE(end.Ok);
  EXPECT_EQ(ListingErrorText(end.Error),
            "line 1, column 3: found the end of the text, expected an address: two digits 00-99 "
            "or A0-A4");
}

}  // namespace
