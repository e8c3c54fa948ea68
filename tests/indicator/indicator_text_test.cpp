/*
 * Pins the text that IndicatorText returns for what the driver shows. The tests write state
 * straight into the engine, let the driver update the attached cells and compare the string; with
 * no cells attached it is empty. The last test calls SegmentGlyph on its own, in both of its
 * readings.
 */
#include "indicator_text.h"

#include <gtest/gtest.h>

#include "driver_fixture.h"

namespace indicator_test {
namespace {

TEST_F(DriverFixture, TextIsEmptyWithoutCells) { EXPECT_EQ(IndicatorText(driver), ""); }

TEST_F(DriverFixture, TextOfTheNumberDisplay) {
  // The digits hold no mantissa sign: the leading minus or blank follows x. dec_pos is the index
  // of the digit the point comes after, so 1 in 1, 2, 5 gives 12.5. An 8 at index 8 reads as the
  // exponent's minus, and blanks after the last glyph are dropped.
  const struct {
    double x;
    std::initializer_list<int8_t> digits;
    int dec_pos;
    const char* text;
  } cases[] = {
      {-12.5, {1, 2, 5, _, _, _, _, _, _, _, _}, 1, "-12.5"},
      {0.5, {5, _, _, _, _, _, _, _, 8, 0, 1}, 0, " 5.       -01"},
      {1.2345679e8, {1, 2, 3, 4, 5, 6, 7, 9, _, 0, 8}, 0, " 1.2345679 08"},
      {-100, {1, 0, 0, _, _, _, _, _, _, _, _}, 2, "-100."},
      {0, {0, _, _, _, _, _, _, _, _, _, _}, 0, " 0."},
  };
  AttachCells();
  EXPECT_EQ(IndicatorText(driver), " 0.");  // straight after the set-up
  for (const auto& c : cases) {
    engine.X = c.x;
    SetDigits(c.digits, c.dec_pos);
    driver.Refresh();
    EXPECT_EQ(IndicatorText(driver), c.text) << "X = " << c.x;
  }
}

TEST_F(DriverFixture, TextOfTheErrorWord) {
  AttachCells();
  engine.X = -1;
  engine.Error = 1;
  driver.Refresh();
  EXPECT_EQ(IndicatorText(driver), " ЕГГОГ");
}

TEST_F(DriverFixture, TextOfTheProgrammingDisplayReadsCodesAsHex) {
  AttachCells();
  engine.ProgMode = 1;
  engine.Prog[104] = 0x5A;
  engine.Prog[103] = 0x3B;
  engine.Prog[102] = 0xC1;
  engine.Prog[0] = 0xDE;
  const struct {
    int pc;
    int hex_selection;
    const char* text;
  } cases[] = {
      {0, 0, "          00"},   {1, 0, " DE       01"}, {105, 0, " 5A 3B C1 A5"},
      {105, 1, " 5A 3B C1 A5"}, {1, 1, " DE       01"},
  };
  // Refresh is not called here, so SetHexShapes has to bring the new PC onto the cells even when
  // the selection repeats the previous one.
  for (const auto& c : cases) {
    engine.PC = c.pc;
    driver.SetHexShapes(c.hex_selection);
    EXPECT_EQ(IndicatorText(driver), c.text) << "PC " << c.pc << " shapes " << c.hex_selection;
  }
}

TEST(IndicatorGlyph, ShapesReadAsTheyLookOrAsHexDigits) {
  const struct {
    TIndiSegments visible;
    const char* looks;
    const char* hex;
  } cases[] = {
      {kDigit[7], "7", "7"}, {kDigit[7] | segH, "7", "7"},  // the point is not a glyph
      {kMinus, "-", "A"},    {kL, "L", "B"},
      {kGe, "Г", "D"},       {kAltB, "b", "B"},
      {kAltD, "d", "D"},     {kAltA, "A", "A"},
      {0, " ", " "},         {segB | segE, "?", "?"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SegmentGlyph(c.visible, false), c.looks) << int(c.visible);
    EXPECT_EQ(SegmentGlyph(c.visible, true), c.hex) << int(c.visible);
  }
}

}  // namespace
}  // namespace indicator_test
