// A listing's errors as the window and the page report them: one error, its identifier and
// arguments, written in each language, the arguments (codes, steps, lines, what was found)
// the same in both.
#include "listing_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "listing_text.h"

namespace {

// Checks that a listing error carries data rather than finished text: each text is imported once,
// and the same result is then worded under different interface languages. The expected strings fix
// the line, column, quoted text and number format for each language. A last test turns this around
// and imports one listing under each language, where memory, description and exported text must
// agree. The tests switch a shared current language, so each switch is held in a scope object.
TEST(ListingMessages, OneErrorInEitherLanguage) {
  // Columns count characters from 1, not bytes. In "x^2 ИПZ" the four characters "x^2 " and the
  // two of ИП put Z at column 7, though in UTF-8 it is the ninth byte.
  const struct {
    const char* text;
    const char* russian;
    const char* english;
  } cases[] = {
      {"ИП0\nx^2 ИПZ", "Строка 2, позиция 7: найдено «Z», а нужно: регистр 0–9 или a–e.",
       "Line 2, column 7: found “Z”, expected a register 0-9 or a-e."},
      {"БП",
       "Строка 1, позиция 3: найдено конец текста, а нужно: адрес: две цифры 00–99 или A0–A4.",
       "Line 1, column 3: found the end of the text, expected an address: two digits 00-99 or "
       "A0-A4."},
      {"00  61  П→X 0", "Строка 1, позиция 9: найдено «П→X 0», а нужно: клавиши кода 61: П→X 1.",
       "Line 1, column 9: found “П→X 0”, expected the keys of code 61: П→X 1."},
      {"00. ИП0\n02. x^2",
       "Строка 2, позиция 1: найдено «02.», а нужно: номер шага 01 (не пропущена ли строка?).",
       "Line 2, column 1: found “02.”, expected the label of step 01 (is a line missing?)."},
      {"F x^2 (23)",
       "Строка 1, позиция 7: найдено «(23)», а нужно: (22) — код, набранный перед ним.",
       "Line 1, column 7: found “(23)”, expected (22), the code keyed before it."},
      {"цикл: 1\n2\n  цикл: 3\n",
       "Строка 3, позиция 3: найдено «цикл:», а нужно: метка, которой ещё не было: строка 1 "
       "дала её шагу 00.",
       "Line 3, column 3: found “цикл:”, expected a label not defined before: line 1 gave it "
       "to step 00."},
      {"00  51  БП\n01  23  24", "Строка 2, позиция 9: найдено «24», а нужно: 23.",
       "Line 2, column 9: found “24”, expected 23."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TListingImport r = ImportListing(c.text);
    ASSERT_FALSE(r.Ok);
    {
      const TLanguageScope russian(TLanguage::Russian);
      EXPECT_EQ(ListingErrorMessage(r.Error), c.russian);
    }
    {
      const TLanguageScope english(TLanguage::English);
      EXPECT_EQ(ListingErrorMessage(r.Error), c.english);
      // The runner's own English frame takes the same English words.
      EXPECT_NE(ListingErrorText(r.Error).find(ListingExpectedText(r.Error, TLanguage::English)),
                std::string::npos);
    }
  }
}

TEST(ListingMessages, ATextTooLongInEitherLanguage) {
  // One space past the limit, 262145 bytes, so the text fails on its size alone; the message then
  // gives both sizes and no line or column.
  const TListingImport r = ImportListing(std::string(MaxListingBytes + 1, ' '));
  ASSERT_FALSE(r.Ok);
  EXPECT_EQ(TextIn(TLanguage::Russian, TText::ListingError), "Ошибка в листинге.");
  const TLanguageScope russian(TLanguage::Russian);
  EXPECT_EQ(ListingErrorMessage(r.Error),
            "Текст слишком длинный для листинга: 262\u00A0145 байт, а можно не больше 262\u00A0144.");
  // The error is not imported again here, so its sizes must be worded and grouped when the message
  // is asked for: no-break spaces in Russian, commas in English.
  SetLanguage(TLanguage::English);
  EXPECT_EQ(ListingErrorMessage(r.Error),
            "The text is too long for a listing: 262,145 bytes, and at most 262,144 are allowed.");
}

// A listing reads the same whichever language the interface shows: the key names of either
// notation, their ASCII spellings and the descriptions are no words of a language.
TEST(ListingMessages, AListingReadsTheSameInEitherLanguage) {
  const std::string text =
      "; Сумма квадратов / sum of squares\n00. П->X 0\n01. F x^2\n02. ИП1\n03. +\n04. X->П 1\n"
      "05. БП 00\n";
  // The lambda keeps the Russian scope around this import alone, so that the second import runs
  // under English.
  const TListingImport russian = [&] {
    const TLanguageScope scope(TLanguage::Russian);
    return ImportListing(text);
  }();
  const TLanguageScope english(TLanguage::English);
  const TListingImport read = ImportListing(text);
  ASSERT_TRUE(russian.Ok);
  ASSERT_TRUE(read.Ok) << ListingErrorMessage(read.Error);
  EXPECT_TRUE(std::equal(std::begin(read.Listing.Prog), std::end(read.Listing.Prog),
                         std::begin(russian.Listing.Prog)));
  EXPECT_EQ(read.Listing.Descr, russian.Listing.Descr);
  // Two empty memories would also compare equal, so one known code, 60 for П→X 0, shows that the
  // steps were really read.
  EXPECT_EQ(read.Listing.Prog[0], 0x60);
  EXPECT_EQ(ExportListing(read.Listing.Prog, read.Listing.Descr, keys::Notation::Standard), [&] {
    const TLanguageScope scope(TLanguage::Russian);
    return ExportListing(russian.Listing.Prog, russian.Listing.Descr, keys::Notation::Standard);
  }());
}

}  // namespace
