// Help sections as the window and the page show them, and the tooltips made from them.
#include "help_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The first line is the title and keeps its own line; the lines after it are joined with single
// spaces. A blank line inside the text comes out as an empty line between paragraphs, while blank
// lines at the end are dropped. A line starting with "- " begins a new line, and an indented line
// after it continues that item.
TEST(HelpText, ParagraphsAreJoinedSoThatTheMemoWrapsThem) {
  const struct {
    std::vector<std::string> lines;
    const char* shown;
  } cases[] = {
      {{"Title", "one", "two", "", "three", "four"}, "Title\none two\n\nthree four"},
      {{"Клавиша «7»", "Цифра 7;", "регистр 7.", "F sin (код 1C): синус", "X.",
        "K [x]: целая часть."},
       "Клавиша «7»\nЦифра 7; регистр 7.\nF sin (код 1C): синус X.\nK [x]: целая часть."},
      {{"List", "items:", "- first", "- second", "  continued"},
       "List\nitems:\n- first\n- second continued"},
      {{"Only"}, "Only"},
      {{"Trailing", "text", "", ""}, "Trailing\ntext"},
  };
  // The failure message prints the first line, so a case must hold at least one.
  for (const auto& c : cases) EXPECT_EQ(helptext::Reflowed(c.lines), c.shown) << c.lines.front();
}

// Longer signs have to be matched before the shorter ones inside them: "<->" gives "↔", not an
// arrow with a stray ">". A hyphen becomes a minus when it is a key's name in quotes or stands
// between spaces as an operator.
TEST(HelpText, NamesAreSpelledAsTheFacePrintsThem) {
  const std::pair<const char*, const char*> cases[] = {
      {"Клавиша «ШГ->»", "Клавиша «ШГ→»"},
      {"F x>=0 (код 59), F x<>0", "F x≥0 (код 59), F x≠0"},
      {"после X->П или П->X", "после X→П или П→X"},
      {"K <-°'\" и K ->°'", "K ←°′″ и K →°′"},
      {"F sin^-1, F x^2, F e^x, F 10^x, F x^y", "F sin⁻¹, F x², F eˣ, F 10ˣ, F xʸ"},
      {"Клавиша «<->», «В^», «/-/», «-»", "Клавиша «↔», «В↑», «/−/», «−»"},
      {"Вычитание: Y - X; Y * X", "Вычитание: Y − X; Y × X"},
      {"от 0 до 9 – и дальше", "от 0 до 9 – и дальше"},  // a dash stays a dash
      {"записи и пи", "записи и пи"},                    // words are left alone
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(helptext::FaceSpelling(in), out) << in;
}

// A full stop with a space on both sides names the key and ends nothing. In "0.5, нажмите 0 . 5.
// После" the stop inside 0.5 precedes a digit and the lone one is skipped, so the sentence ends
// after the last 5. Text without such a stop comes back whole.
TEST(HelpTips, FirstSentenceEndsAtAFullStopBeforeASpaceOrTheEnd) {
  const struct {
    const char* text;
    const char* first;
  } cases[] = {
      {"Десятичная точка (код 0A). Точка до первой цифры", "Десятичная точка (код 0A)."},
      {"чтобы ввести 0.5, нажмите 0 . 5. После", "чтобы ввести 0.5, нажмите 0 . 5."},
      {"клавиши «.», «/-/». Дальше", "клавиши «.», «/-/»."},
      {"без точки в конце", "без точки в конце"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(helptext::FirstSentence(c.text), c.first);
}

// An empty section gives an empty tip rather than an error, and a section with only a title gives
// that title.
TEST(HelpTips, WithoutASectionThereIsNoTip) {
  EXPECT_TRUE(helptext::KeyTip({}).empty());
  EXPECT_TRUE(helptext::ControlTip({}).empty());
  EXPECT_EQ(helptext::ControlTip({"Индикатор"}), "Индикатор");
}

}  // namespace

// The end of the bytes treats text and headers differently: a last text line without its line end
// is kept, a last header without one is not.
TEST(HelpSections, AFileSplitsIntoItsNamedSections) {
  using helptext::SplitHelpSections;
  struct Case {
    const char* what;
    std::string bytes;
    helptext::THelpSections expected;
  };
  // One full piece. The long-line case adds "bc", so its 81 characters come back as 79 and 2.
  const std::string long79(79, 'a');
  const std::vector<Case> cases = {
      {"every section at once", "intro\n[A]\na1\na2\n[B]\r\nb\r\n[C]\n",
       {{"A", {"a1", "a2"}}, {"B", {"b"}}, {"C", {}}}},
      {"the first of two sections of a name counts", "[A]\nfirst\n[A]\nsecond\n",
       {{"A", {"first"}}}},
      {"a line beginning with [ ends a section; what follows belongs to none",
       "[A]\na\n[note\nlost\n[B]\nb", {{"A", {"a"}}, {"B", {"b"}}}},
      {"a header without its line end opens nothing", "[A]\na\n[B]", {{"A", {"a"}}}},
      {"a long line reads as pieces", "[A]\n" + long79 + "bc\n", {{"A", {long79, "bc"}}}},
      {"Windows-1251 names and text in UTF-8", "[\xd1\xef]\n\xcf\xf0\xe8\xe2\xe5\xf2 \xb8\n",
       {{"Сп", {"Привет ё"}}}},
      {"nothing", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The whole result is compared, so a section that should have been dropped fails the case as
    // well.
    EXPECT_EQ(SplitHelpSections(c.bytes), c.expected);
  }
}
