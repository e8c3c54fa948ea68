// The face table the window lays out and the page draws from, and the JSON pieces the page's
// interface writes it with.
#include "face_table.h"

#include <gtest/gtest.h>

#include "key_table.h"
#include "machine_json.h"
#include "messages.h"

// The checks state relations between rectangles, not pixel values, so sizes may change as long as
// these relations hold. The neighbour to the right is asked for even at the rightmost column, so
// KeyRect has to answer for one column past the last key.
TEST(FaceTable, KeysStandInsideTheKeyPanelWithoutOverlapAndLegendsEndAboveTheirKey) {
  for (int tag = 0; tag < keys::Count; ++tag) {
    const keys::TKey& k = keys::Key(tag);
    const face::TRect r = face::KeyRect(k.Column, k.Row);
    EXPECT_GE(r.X, 0);
    EXPECT_LE(r.X + r.W, face::KeyPanel.W) << tag;
    EXPECT_LE(r.Y + r.H, face::KeyPanel.H) << tag;
    // An exact equality: moving a row of keys without its legends, or changing the legend height
    // alone, fails here.
    EXPECT_EQ(face::LegendTop(k.Row) + face::LegendHeight + face::LegendBottomAboveKey, r.Y);
    // The next column's key starts to the right of this one, with a gap.
    EXPECT_LT(r.X + r.W, face::KeyRect(k.Column + 1, k.Row).X);
    // Side by side, an F legend's ink ends before its K legend's ink begins.
    EXPECT_LT(face::FLegendLeft(k.Column, true) + face::LeftSpanInk[1],
              face::KLegendLeft(k.Column) + face::RightSpanInk[0]);
    // Column and row follow the letter with no separator, so column 2, row 3 gives B23.
    EXPECT_EQ(face::KeySection(tag), "B" + std::to_string(k.Column) + std::to_string(k.Row));
  }
  for (int i = 0; i + 1 < face::CellCount; ++i) EXPECT_LT(face::Cell(i).X, face::Cell(i + 1).X);
  const face::TRect last = face::Cell(face::CellCount - 1);
  EXPECT_LE(last.X + last.W, face::IndicatorPanel.W);
  // The key panel starts exactly where the indicator panel ends, with no gap.
  EXPECT_EQ(face::KeyPanel.Y, face::IndicatorPanel.Y + face::IndicatorPanel.H);
}

TEST(FaceTable, InksAndTheirHalos) {
  const struct {
    int tag;
    uint32_t ink;
  } faces[] = {{keys::F, face::ink::Yellow},     {keys::K, face::ink::Cyan},
               {keys::Clear, face::ink::Red},    {keys::RunStop, face::ink::White},
               {keys::Recall, face::ink::White}, {keys::D7, face::ink::Black}};
  for (const auto& c : faces) EXPECT_EQ(face::FaceInk(c.tag), c.ink) << c.tag;
  // Width 0 means no halo, so the 0 given as black's halo colour is a filler that the loop below
  // does not compare.
  const struct {
    uint32_t ink, halo;
    double width;
  } halos[] = {{face::ink::Black, 0, 0.0},
               {face::ink::White, 0x1C1C1C, 1.0},
               {face::ink::Yellow, 0x1C1C1C, 1.0},
               {face::ink::Cyan, 0x1C1C1C, 1.0},
               {face::ink::Red, 0xFFFFFF, 1.5}};
  for (const auto& c : halos) {
    const face::THalo h = face::HaloOf(c.ink);
    EXPECT_EQ(h.Width, c.width) << std::hex << c.ink;
    if (c.width > 0) {
      EXPECT_EQ(h.Color, c.halo) << std::hex << c.ink;
    }
  }
  // A superscript gives its plain character; 0 tells the caller that the character is no
  // superscript.
  EXPECT_EQ(face::SuperscriptBase(U'\u00B2'), '2');
  EXPECT_EQ(face::SuperscriptBase(U'\u207B'), '-');
  EXPECT_EQ(face::SuperscriptBase(U'x'), 0);
  EXPECT_STREQ(face::RegisterName(9), "9");
  EXPECT_STREQ(face::RegisterName(14), "e");
  EXPECT_STREQ(face::RegisterName(15), "");
}

TEST(JsonWriter, NestedValuesBooleansAndStringLists) {
  TJsonObject inner;
  inner.Bool("on", true);
  inner.Bool("off", false);
  TJsonObject j;
  // Raw places its text without quotes or escapes, so the value must already be JSON, here the
  // finished inner object.
  j.Raw("inner", inner.Finish());
  j.Strings("lines", std::vector<std::string>{"a\"b", "", "в\nг"});
  j.Raw("list", JsonArray({"1", "[]", "{}"}));
  j.Raw("none", JsonArray({}));
  EXPECT_EQ(j.Finish(),
            "{\"inner\":{\"on\":true,\"off\":false},\"lines\":[\"a\\\"b\",\"\",\"в\\u000aг\"],"
            "\"list\":[1,[],{}],\"none\":[]}");
}

TEST(Messages, WhyAProgramFileWasNotLoaded) {
  using S = TCalculatorCore::TLoadStatus;
  EXPECT_EQ(messages::LoadStatus(S::Ok), "");
  EXPECT_EQ(messages::LoadStatus(S::NotProgram), "Файл не является файлом программы.");
  EXPECT_EQ(messages::LoadStatus(S::TooLarge),
            "Файл слишком велик: больше 33\u00A0558\u00A0528 байт.");
  TCalculatorCore core;
  EXPECT_EQ(messages::LoadStatus(core.LoadProgramText("no sections")), messages::NotProgram());
  const std::string tooLong(MaxListingBytes + 1, ' ');
  // Searching with rfind from position 0 can match only at the start, so this tests the prefix and
  // leaves the rest of the message open. One byte over the limit is the shortest text that is
  // refused for its length.
  EXPECT_EQ(messages::ListingImport(core.ImportListingText(tooLong))
                .rfind("Текст слишком длинный для листинга: ", 0),
            0u);
  EXPECT_EQ(messages::ListingImport(core.ImportListingText("00. С/П\n")), "");
}
