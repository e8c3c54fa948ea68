/*
 * Checks what the twelve cells show for a given engine state. A test attaches the fixture's cells,
 * sets the engine's fields, calls Refresh or one of the driver's drawing methods, and compares the
 * lit segments that exist with a literal picture. Attaching has to come first, because the driver
 * leaves cells and engine alone until it has a full set. On Refresh an error takes precedence over
 * the programming display, which replaces the number. The engine and the cells keep their state
 * within a test, so the cases of a table can depend on what was drawn before them.
 */
#include "indicator_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver_fixture.h"
#include "key_table.h"

namespace indicator_test {
namespace {

// The index is the symbol code and the letters are the segments it lights, so code 10 is the lone
// middle bar and code 13 is A, F and E. Codes 16 and 17 light nothing. H appears in no entry: the
// point is added separately from the shape.
const std::vector<std::string> kFullList = {"ABCDEF", "BC",  "ABGED",   "ABGCD",  "FGBC", "AFGCD",
                                            "AFEDCG", "ABC", "ABCDEFG", "GFABCD", "G",    "FED",
                                            "AFED",   "AFE", "AFEDG",   "AFEG",   "",     ""};

// ---- before there are cells --------------------------------------------------------------------

TEST_F(DriverFixture, CallsBeforeAttachDoNothing) {
  // On an attached driver this error would make Refresh reset EntryState to 0. The 5 that survives
  // shows that Refresh left the engine alone.
  engine.Error = 1;
  engine.EntryState = 5;
  engine.X = -3;
  driver.Refresh();
  driver.FillAll();
  driver.SetCell(1, 7, 1);
  driver.SetHexShapes(1);
  EXPECT_FALSE(driver.Attached());
  EXPECT_EQ(driver.Cell(0), nullptr);
  EXPECT_EQ(engine.EntryState, 5);
  // A cell's own defaults: a lit 0, all eight segments present and ten symbols, where attaching
  // installs eighteen.
  for (const SegmentCell& c : cells) {
    EXPECT_EQ(c.OnSegments(), kDigit[0]);
    EXPECT_EQ(c.ExSegments(), 0xFF);
    EXPECT_EQ(c.Symbols().size(), 10u);
  }
}

TEST_F(DriverFixture, AttachWithAMissingCellStaysDetached) {
  pointers[7] = nullptr;
  AttachCells();
  EXPECT_FALSE(driver.Attached());
  driver.Refresh();
  // Attaching would have cut cell 0 down to segG, so 0xFF shows that the null at index 7 was
  // noticed before cell 0 was shaped.
  EXPECT_EQ(cells[0].ExSegments(), 0xFF);
}

// ---- set-up ------------------------------------------------------------------------------------

TEST_F(DriverFixture, SetUpShapesTheCellsAndShowsZeroPoint) {
  AttachCells();
  ASSERT_TRUE(driver.Attached());
  // Sign cells 0 and 9 have only the middle bar. The exponent digits, 10 and 11, have every
  // segment but the point.
  const TIndiSegments ex[12] = {segG, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                0xFF, 0xFF, 0xFF, segG, 0x7F, 0x7F};
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(cells[i].ExSegments(), ex[i]) << "cell " << i;
    EXPECT_EQ(cells[i].Symbols(), kFullList) << "cell " << i;
    EXPECT_EQ(cells[i].SymbolIndex(), i == 1 ? 0 : symbols::Blank) << "cell " << i;
    EXPECT_EQ(driver.Cell(i), &cells[i]);
  }
  Shown want{};
  want[1] = kDigit[0] | segH;
  EXPECT_EQ(Visible(), want) << Describe(Visible());
}

// ---- SetCell and FillAll -----------------------------------------------------------------------

TEST_F(DriverFixture, SetCellSelectsThenAddsThePoint) {
  AttachCells();
  // The rows run in order on one cell: codes 99 and -1 expect the 7 left by the row before them. A
  // point value of 2 lights no point.
  const struct {
    int cell, symbol, point;
    TIndiSegments lit;
  } cases[] = {
      {3, 5, 1, kDigit[5] | segH},
      {3, 5, 0, kDigit[5]},
      {3, 14, 0, kE},
      {3, 7, 2, kDigit[7]},
      {3, 99, 0, kDigit[7]},         // unknown code keeps the shape
      {3, -1, 1, kDigit[7] | segH},  // ... but the point still comes
      {3, symbols::Blank, 0, 0},
  };
  for (const auto& c : cases) {
    driver.SetCell(c.cell, c.symbol, c.point);
    EXPECT_EQ(cells[c.cell].OnSegments(), c.lit) << "symbol " << c.symbol << " point " << c.point;
  }
  // The indexes just outside 0 to 11 must change nothing.
  const Shown before = Visible();
  driver.SetCell(12, 8, 1);
  driver.SetCell(-1, 8, 1);
  EXPECT_EQ(Visible(), before);
}

// The codes the engine writes into its display register and the driver selects, on a digit cell
// (3) and on both sign cells (0, and 9 for the exponent).
TEST_F(DriverFixture, TheNamedSymbolCodesShowWhatTheirNamesSay) {
  AttachCells();
  // Minus selects the shape of an 8 and NoSign that of a 0. A sign cell has only segment G, which
  // the 8 lights and the 0 does not, hence the different pictures on cells 0 and 3.
  const struct {
    int cell, symbol;
    TIndiSegments lit;
  } cases[] = {
      {3, symbols::Blank, 0},       {0, symbols::Blank, 0},       {9, symbols::Blank, 0},
      {0, symbols::Minus, kMinus},  {9, symbols::Minus, kMinus},  {0, symbols::NoSign, 0},
      {9, symbols::NoSign, 0},      {3, symbols::E, kE},          {3, symbols::F, kF},
      {3, symbols::Minus, kDigit[8]}, {3, symbols::NoSign, kDigit[0]},
  };
  for (const auto& c : cases) {
    driver.SetCell(c.cell, c.symbol, 0);
    EXPECT_EQ(Visible()[c.cell], c.lit) << "cell " << c.cell << " symbol " << c.symbol;
  }
}

TEST_F(DriverFixture, FillAllShowsFEverywhereAndMinusOnTheSignCells) {
  AttachCells();
  driver.FillAll();
  // F includes segment G, the one segment a sign cell has, so the same fill reads as a minus
  // there.
  Shown want;
  want.fill(kF);
  want[0] = want[9] = kMinus;
  EXPECT_EQ(Visible(), want) << Describe(Visible());
}

// ---- the number --------------------------------------------------------------------------------

TEST_F(DriverFixture, NumberShowsSignDigitsPointAndExponent) {
  // The eleven digits go to cells 1 to 11, the ninth being the exponent's sign, where 8 gives a
  // minus. Cell 0 takes its sign from X, and -0.0 shows none. dec_pos counts from 0 at the first
  // digit: 1 puts the point on cell 2, 7 on cell 8.
  const struct {
    double x;
    std::initializer_list<int8_t> digits;
    int dec_pos;
    Shown want;
  } cases[] = {
      {-12.5,
       {1, 2, 5, _, _, _, _, _, _, _, _},
       1,
       {kMinus, kDigit[1], kDigit[2] | segH, kDigit[5], 0, 0, 0, 0, 0, 0, 0, 0}},
      {0.5,
       {5, _, _, _, _, _, _, _, 8, 0, 1},
       0,
       {0, kDigit[5] | segH, 0, 0, 0, 0, 0, 0, 0, kMinus, kDigit[0], kDigit[1]}},
      {-0.0,
       {0, _, _, _, _, _, _, _, _, _, _},
       0,
       {0, kDigit[0] | segH, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {-1.2345679e8,
       {1, 2, 3, 4, 5, 6, 7, 9, _, 0, 8},
       0,
       {kMinus, kDigit[1] | segH, kDigit[2], kDigit[3], kDigit[4], kDigit[5], kDigit[6], kDigit[7],
        kDigit[9], 0, kDigit[0], kDigit[8]}},
      {31415927,
       {3, 1, 4, 1, 5, 9, 2, 7, _, _, _},
       7,
       {0, kDigit[3], kDigit[1], kDigit[4], kDigit[1], kDigit[5], kDigit[9], kDigit[2],
        kDigit[7] | segH, 0, 0, 0}},
  };
  AttachCells();
  for (const auto& c : cases) {
    driver.FillAll();  // whatever was shown before must be overwritten
    engine.X = c.x;
    SetDigits(c.digits, c.dec_pos);
    driver.Refresh();
    EXPECT_EQ(Visible(), c.want) << "X = " << c.x << ": " << Describe(Visible());
  }
}

// The same picture as the first case above, but with the digits and DecPos filled in by the
// engine, so both classes must agree on the layout.
TEST_F(DriverFixture, NumberShownAfterXToDisplay) {
  AttachCells();
  engine.X = -12.5;
  engine.XToDisplay();
  driver.Refresh();
  const Shown want = {kMinus, kDigit[1], kDigit[2] | segH, kDigit[5], 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Visible(), want) << Describe(Visible());
}

// ---- the error word ----------------------------------------------------------------------------

TEST_F(DriverFixture, ErrorWordWinsOverProgrammingModeAndEndsTheEntry) {
  AttachCells();
  // A number with its point on cell 2 first: the word must not keep that point.
  engine.X = -12.5;
  SetDigits({1, 2, 5, _, _, _, _, _, 8, 1, 2}, 1);
  driver.Refresh();
  // With ProgMode 1, PC 1 and code 5E the programming display would put 5 and E on cells 1 and 2.
  // The word must appear instead, with no minus although X is still negative.
  for (int prog_mode : {0, 1}) {
    engine.Error = 1;
    engine.ProgMode = prog_mode;
    engine.PC = 1;
    engine.Prog[0] = 0x5E;
    engine.EntryState = 3;
    driver.Refresh();
    const Shown want = {0, kE, kGe, kGe, kDigit[0], kGe, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Visible(), want) << "ProgMode " << prog_mode << ": " << Describe(Visible());
    EXPECT_EQ(engine.EntryState, 0);
  }
}

TEST_F(DriverFixture, DigitAfterTheErrorWordStartsAFreshNumber) {
  AttachCells();
  // The picture is checked after the key without another Refresh here, so the engine has to redraw
  // through these hooks.
  engine.Hooks.Refresh = [this] { driver.Refresh(); };
  engine.Hooks.FillAll = [this] { driver.FillAll(); };
  engine.X = -4;
  engine.Y = 9;
  engine.XToDisplay();
  engine.EntryState = -1;  // just after an operation, which would lift the stack
  engine.Error = 1;
  // Drawing the word turns EntryState from -1 to 0. Without that, the digit would lift the stack
  // and Y would lose its 9.
  driver.Refresh();
  engine.DecodeKey(keys::D7);
  EXPECT_EQ(engine.Error, 0);
  EXPECT_EQ(engine.X, 7);
  EXPECT_EQ(engine.Y, 9);  // no lift
  const Shown want = {0, kDigit[7] | segH, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Visible(), want) << Describe(Visible());
}

// ---- the programming display -------------------------------------------------------------------

TEST_F(DriverFixture, ProgrammingDisplayShowsTheLastThreeCodesAndTheStep) {
  // Cells 1 and 2 show the code at step PC-1, cells 4 and 5 that at PC-2, cells 7 and 8 that at
  // PC-3, and cells 10 and 11 PC itself. At PC 105 the tens value is 10, whose symbol is the bar,
  // so the step reads as a bar and a 5.
  const struct {
    const char* what;
    int pc;
    std::vector<std::pair<int, int16_t>> prog;  // step, code
    Shown want;
  } cases[] = {
      {"PC 0", 0, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kDigit[0], kDigit[0]}},
      {"PC 1", 1, {{0, 0x5E}}, {0, kDigit[5], kE, 0, 0, 0, 0, 0, 0, 0, kDigit[0], kDigit[1]}},
      {"PC 105",
       105,
       {{104, 0x5A}, {103, 0x3B}, {102, 0xC1}, {101, 0x77}},
       {0, kDigit[5], kMinus, 0, kDigit[3], kL, 0, kC, kDigit[1], 0, kMinus, kDigit[5]}},
      {"PC 47",
       47,
       {{46, 0x0D}, {45, 0xF0}, {44, 0x00}},
       {0, kDigit[0], kGe, 0, kF, kDigit[0], 0, kDigit[0], kDigit[0], 0, kDigit[4], kDigit[7]}},
      {"PC 2 shows one code",
       2,
       {{1, 0x99}, {0, 0x11}},
       {0, kDigit[9], kDigit[9], 0, kDigit[1], kDigit[1], 0, 0, 0, 0, kDigit[0], kDigit[2]}},
      {"codes outside a byte",
       2,
       {{1, -1}, {0, 0x1FF}},
       {0, 0, kF, 0, 0, kF, 0, 0, 0, 0, kDigit[0], kDigit[2]}},
      {"PC -1: units out of range", -1, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kDigit[0], 0}},
      {"PC -10: tens out of range", -10, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kDigit[0]}},
      {"PC 180 and beyond", 180, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kDigit[0]}},
      {"PC far out", -2147483647 - 1, {}, {}},
  };
  AttachCells();
  for (const auto& c : cases) {
    // SetCell keeps the old shape for an unknown code, so the F left here would show up if Refresh
    // did not blank an out-of-range half. For code 0x1FF the high half is 31 and comes out blank,
    // while the low half is F.
    driver.FillAll();
    engine.X = -1;  // no sign may show in programming mode
    engine.ProgMode = 1;
    engine.PC = c.pc;
    // A zero code still shows as two 0 digits, as at PC 47. The blank pairs at PC 0 and PC 1
    // therefore come from steps before the start of the program, not from empty codes.
    for (int16_t& p : engine.Prog) p = 0;
    for (const auto& [step, code] : c.prog) engine.Prog[step] = code;
    driver.Refresh();
    EXPECT_EQ(Visible(), c.want) << c.what << ": " << Describe(Visible());
  }
}

// ---- hex-digit shapes --------------------------------------------------------------------------

TEST_F(DriverFixture, AlternativeHexShapesShowInProgramCodesAndCanBeUndone) {
  AttachCells();
  engine.ProgMode = 1;
  engine.PC = 3;
  engine.Prog[2] = 0xAB;
  engine.Prog[1] = 0xDC;
  engine.Prog[0] = 0xEF;
  driver.Refresh();
  const Shown standard = {0, kMinus, kL, 0, kGe, kC, 0, kE, kF, 0, kDigit[0], kDigit[3]};
  EXPECT_EQ(Visible(), standard) << Describe(Visible());

  // No Refresh follows: changing the list must itself redraw the symbols already selected. Only A,
  // B and D change shape; C, E and F look the same in both sets.
  driver.SetHexShapes(1);
  const Shown alternative = {0, kAltA, kAltB, 0, kAltD, kC, 0, kE, kF, 0, kDigit[0], kDigit[3]};
  EXPECT_EQ(Visible(), alternative) << Describe(Visible());
  std::vector<std::string> alt_list = kFullList;
  alt_list[10] = "ABCEFG";
  alt_list[11] = "CDEFG";
  alt_list[13] = "BCDEG";
  for (const SegmentCell& c : cells) EXPECT_EQ(c.Symbols(), alt_list);

  driver.SetHexShapes(-1);  // no selection: the list stays as it is
  EXPECT_EQ(Visible(), alternative) << Describe(Visible());

  driver.SetHexShapes(0);
  EXPECT_EQ(Visible(), standard) << Describe(Visible());
  // Compared by lit segments, not by spelling, since the order of the letters makes no difference
  // to the shape.
  for (const SegmentCell& c : cells)
    for (int code = 0; code < 18; ++code)
      EXPECT_EQ(SegmentsOfSymbol(c.Symbols()[code]), SegmentsOfSymbol(kFullList[code]))
          << "code " << code;
}

TEST_F(DriverFixture, SwitchingHexShapesKeepsTheNumbersPoint) {
  AttachCells();
  engine.X = 12.5;
  SetDigits({1, 2, 5, _, _, _, _, _, _, _, _}, 1);
  driver.Refresh();
  const Shown want = {0, kDigit[1], kDigit[2] | segH, kDigit[5], 0, 0, 0, 0, 0, 0, 0, 0};
  // The point is not part of a symbol's shape, so selecting the symbols again from a new list
  // could drop it from cell 2. No digit here is above 9, so the picture must stay the same for
  // each selection.
  for (int selection : {1, 0, 5}) {
    driver.SetHexShapes(selection);
    EXPECT_EQ(Visible(), want) << "selection " << selection << ": " << Describe(Visible());
  }
}

}  // namespace
}  // namespace indicator_test
