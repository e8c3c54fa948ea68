// Random texts of listing words and junk: reading never goes wrong, an error points into the
// text, and whatever reads cleanly writes out and reads back to the same memory.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "listing_test_util.h"

namespace {

// Counts lines as the reader does and returns the characters of line `line` (from 1).
std::u32string LineOf(const std::string& text, int line) {
  int n = 1;
  std::string current;
  for (char c : text) {
    if (c == '\n') {
      if (n == line) break;
      ++n;
      current.clear();
    } else {
      current += c;
    }
  }
  std::u32string out;
  // The reader counts characters; every word below is valid UTF-8 except the stray bytes.
  for (size_t i = 0; i < current.size();) {
    const unsigned char b = static_cast<unsigned char>(current[i]);
    const size_t len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    out += char32_t(b);
    i += len;
  }
  return out;
}

TEST(ListingRandomText, ReadsOrPointsAtTheError) {
  const char* const words[] = {
      "ИП0", "П1", "КИП2", "КБПa", "x<0", "L0",    "БП",  "ПП",   "08", "A3",   "104", "5",
      "F",   "K",  "sin",  "max",  "↔",   "В↑",    "С/П", ".",    ",",  "(22)", "#1F", "00.",
      "01:", "7)", "12",   "foo",  "ШГ→", "АВТ",   ";",   "; c",  "\t", "\n",   "\n",  "\r\n",
      "x^2", "->", "<->",  "/-/",  "*",   "X->P",  "IP",  "\xFF", "0",  "1",    "2",   "e",
      "60",  "00", "ВП",   "СХ",   "Cx",  "K П→X", "KP",  "пи",   "(",  ")",    "#",   "КвКор"};
  std::mt19937 rng(161803);
  std::uniform_int_distribution<size_t> pick(0, std::size(words) - 1);
  std::uniform_int_distribution<int> shortText(0, 8), longText(0, 60);
  int read = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int n = round % 2 ? shortText(rng) : longText(rng);
    for (int i = 0; i < n; ++i) text += std::string(words[pick(rng)]) + " ";
    SCOPED_TRACE(text);
    const TListingImport r = ImportListing(text);
    if (!r.Ok) {
      const std::u32string line = LineOf(text, r.Error.Line);
      ASSERT_GE(r.Error.Line, 1);
      ASSERT_GE(r.Error.Column, 1);
      ASSERT_LE(r.Error.Column, int(line.size()) + 1);
      ASSERT_FALSE(ListingExpectedText(r.Error, TLanguage::English).empty());
      continue;
    }
    ++read;
    for (keys::Notation notation : {keys::Notation::Standard, keys::Notation::Alternative}) {
      const TListingImport again =
          ImportListing(ExportListing(r.Listing.Prog, r.Listing.Descr, notation));
      ASSERT_TRUE(again.Ok) << ListingErrorText(again.Error);
      ASSERT_EQ(MemoryText(again.Listing.Prog, 105), MemoryText(r.Listing.Prog, 105));
      ASSERT_EQ(again.Listing.Descr, r.Listing.Descr);
    }
  }
  EXPECT_GT(read, 100) << "the vocabulary should make many readable texts";
}

}  // namespace
