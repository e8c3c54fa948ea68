// The core's catalogue: every shipped language has every text, with the same places for the
// arguments as the Russian one; the language a user gets; numbers the way each language writes
// them.
#include "catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Collects the distinct three-character places such as "{0}". A set drops order and repeats, so a
// translation may move or reuse an argument: "{1}: {0}, {0}" and "{0} {1}" both give "{0}" and
// "{1}".
std::set<std::string> Places(const std::string& text) {
  std::set<std::string> out;
  // The search resumes one character after each brace, not after the match, so "{{0}" still yields
  // "{0}" from its second brace.
  for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1))
    if (at + 2 < text.size() && text[at + 2] == '}') out.insert(text.substr(at, 3));
  return out;
}

TEST(Catalogue, EveryLanguageHasEveryTextWithTheRussianPlaces) {
  for (TLanguage language : Languages) {
    for (int i = 0; i < int(TText::Count); ++i) {
      const TText id = TText(i);
      const char* text = CatalogueText(language, id);
      // Fatal, because the checks below read the text and Places would build a std::string from a
      // null pointer.
      ASSERT_NE(text, nullptr) << LanguageCode(language) << " lacks " << TextName(id);
      EXPECT_STRNE(text, "") << LanguageCode(language) << " leaves " << TextName(id) << " empty";
      EXPECT_EQ(Places(text), Places(CatalogueText(TLanguage::Russian, id)))
          << LanguageCode(language) << ' ' << TextName(id);
    }
  }
}

TEST(Catalogue, ArgumentsFillTheirPlacesInTheChosenLanguage) {
  EXPECT_EQ(TextIn(TLanguage::Russian, TText::StopBreakpoint, {"12"}), "точка останова 12");
  EXPECT_EQ(TextIn(TLanguage::English, TText::StopBreakpoint, {"12"}), "breakpoint 12");
  EXPECT_EQ(TextIn(TLanguage::English, TText::RunReport, {"R/S", "3", "5 ms"}),
            "Stop: R/S, steps: 3, 5 ms");
  {
    // Lives only to the end of the inner block; the checks after it need its destructor to have
    // run.
    const TLanguageScope english(TLanguage::English);
    EXPECT_EQ(CurrentLanguage(), TLanguage::English);
    EXPECT_EQ(Text(TText::SpokenError), "error");
  }
  EXPECT_EQ(CurrentLanguage(), TLanguage::Russian);  // the scope put it back
  EXPECT_EQ(Text(TText::SpokenError), "ошибка");
}

// The first entry that isn't empty decides alone: "en-US" before "ru-RU" gives English.
// "RU_ru.UTF-8" shows that letter case, the underscore and the encoding suffix don't matter.
TEST(Language, RussianWhereRussianComesFirstOtherwiseEnglish) {
  const struct {
    std::vector<std::string> preferred;
    TLanguage language;
  } cases[] = {
      {{"ru-RU", "en-US"}, TLanguage::Russian},
      {{"ru"}, TLanguage::Russian},
      {{"RU_ru.UTF-8"}, TLanguage::Russian},
      {{"en-US", "ru-RU"}, TLanguage::English},
      {{"de-DE", "ru-RU"}, TLanguage::English},  // a language of no catalogue comes first
      {{"uk-UA"}, TLanguage::English},
      {{"", "ru"}, TLanguage::Russian},  // an empty entry says nothing
      {{}, TLanguage::English},
  };
  for (const auto& c : cases) {
    // The joined list labels a failure, since the cases have no names.
    std::string named;
    for (const std::string& p : c.preferred) named += p + ' ';
    EXPECT_EQ(PreferredLanguage(c.preferred), c.language) << named;
  }
}

TEST(Language, CodesNameTheLanguagesBothWays) {
  for (TLanguage language : Languages) {
    // Starts as the other language, so a call that returns true without writing its result fails
    // the comparison.
    TLanguage read = language == TLanguage::Russian ? TLanguage::English : TLanguage::Russian;
    ASSERT_TRUE(LanguageOfCode(LanguageCode(language), read));
    EXPECT_EQ(read, language);
  }
  // Russian at first, so "en-GB" must change it; the two refused codes then have English to
  // preserve.
  TLanguage read = TLanguage::Russian;
  EXPECT_TRUE(LanguageOfCode("en-GB", read));
  EXPECT_EQ(read, TLanguage::English);
  EXPECT_FALSE(LanguageOfCode("de", read));
  EXPECT_FALSE(LanguageOfCode("", read));
  EXPECT_EQ(read, TLanguage::English);  // left as it was
}

TEST(Numbers, FollowTheLanguage) {
  const struct {
    TLanguage language;
    long long whole;
    const char* grouped;
    double value;
    int decimals;
    const char* fixed;
  } cases[] = {
      {TLanguage::Russian, 1234, "1\u00A0234", 1234.5, 1, "1\u00A0234,5"},
      {TLanguage::English, 1234, "1,234", 1234.5, 1, "1,234.5"},
      {TLanguage::Russian, -1234567, "-1\u00A0234\u00A0567", -0.25, 2, "-0,25"},
      {TLanguage::English, -1234567, "-1,234,567", -0.25, 2, "-0.25"},
      {TLanguage::English, 999, "999", 999.4, 0, "999"},
      {TLanguage::English, 0, "0", 1e6, 2, "1,000,000.00"},
  };
  for (const auto& c : cases) {
    // Made anew for each case, so no case inherits the language of the one before.
    const TLanguageScope scope(c.language);
    EXPECT_EQ(GroupedNumber(c.whole), c.grouped);
    EXPECT_EQ(FixedNumber(c.value, c.decimals), c.fixed);
  }
  const TLanguageScope english(TLanguage::English);
  EXPECT_EQ(WithDecimalSign("0.5"), "0.5");
  // Switches inside the English scope, whose destructor still restores the earlier language. Only
  // the decimal point changes; the minus and the exponent stay.
  SetLanguage(TLanguage::Russian);
  EXPECT_EQ(WithDecimalSign("-2.5e-05"), "-2,5e-05");
}

}  // namespace
