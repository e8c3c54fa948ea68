// Keying numbers: digits, point, sign change, exponent and clear, as the display and X show them.
#include <cmath>
#include <optional>

#include "engine_test_util.h"

namespace {

struct Entry {
  const char* name;
  std::optional<double> result;  // when set: X holds this value left by an operation
  std::vector<const char*> keys;
  // Eight mantissa places with the point set among them, a bar, then the exponent's sign and two
  // digits; an underscore is a blank place. The sign of X does not appear here, so -12.5 reads
  // "12.5_____|___" and only the x field tells the two apart.
  const char* shown;  // DisplayText
  double x;
  // 1 to 8 counts the mantissa digits keyed, leading zeros included, so 0 0 5 gives 3. 10 means
  // the exponent is being entered, 0 that the next digit starts a new number, and -1 that X is the
  // result of an operation.
  int entry_state;
  int error;
};

// GoogleTest finds this overload through the namespace of Entry and uses it to print the parameter
// of a failing case as its key sequence.
void PrintTo(const Entry& c, std::ostream* os) {
  for (const char* k : c.keys) *os << k << ' ';
  *os << "-> " << c.shown;
}

class KeyedEntry : public ::testing::TestWithParam<Entry> {};

TEST_P(KeyedEntry, LeavesDisplayXAndEntryState) {
  const Entry& c = GetParam();
  TCalcEngine e;
  if (c.result) {
    e.X = *c.result;
    // The display has to match X before the keys arrive, because ВП continues from what is shown.
    // For 0.5 that is 5 with a negative exponent, so ВП 3 keeps the minus, gives 5 and -03, and X
    // becomes 0.005.
    e.XToDisplay();
    e.EntryState = -1;
  }
  Press(e, c.keys);
  EXPECT_EQ(DisplayText(e), c.shown);
  // The comparison is exact, so the engine must arrive at the same double as the literal in the
  // table. Changing the order of its arithmetic can break a row by one last bit.
  EXPECT_EQ(e.X, c.x);
  EXPECT_EQ(e.EntryState, c.entry_state);
  // Each key press clears Error first, so this is the state left by the last key alone. That is
  // why the row ending in 6 after a point in the exponent expects 0.
  EXPECT_EQ(e.Error, c.error);
}

const Entry kEntries[] = {
    {"OneDigit", {}, {"7"}, "7._______|___", 7, 1, 0},
    {"NinthDigitDropped",
     {},
     {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
     "12345678.|___",
     12345678,
     8,
     0},
    {"NinthDigitAfterPointDropped",
     {},
     {"1", ".", "2", "3", "4", "5", "6", "7", "8", "9"},
     "1.2345678|___",
     1.2345678,
     8,
     0},
    {"LeadingZerosStay", {}, {"0", "0", "5"}, "005._____|___", 5, 3, 0},
    {"PointFirstDoesNothing", {}, {".", "5"}, "5._______|___", 5, 1, 0},
    {"PointAfterResultDoesNothing", 3.0, {".", "5"}, "5._______|___", 5, 1, 0},
    {"ZeroPointFive", {}, {"0", ".", "5"}, "0.5______|___", 0.5, 2, 0},
    {"SecondPointChangesNothing", {}, {"1", ".", "2", ".", "3"}, "1.23_____|___", 1.23, 3, 0},
    {"PointThenZeros", {}, {"2", ".", "0", "0"}, "2.00_____|___", 2, 3, 0},
    {"SignChangeEndsEntry", {}, {"1", "2", "/−/", "3"}, "3._______|___", 3, 1, 0},
    {"SignChangeShowsRendered", {}, {"0", "0", "5", "/−/"}, "5._______|___", -5, 0, 0},
    {"SignChangeOfResult", 12.5, {"/−/"}, "12.5_____|___", -12.5, 0, 0},
    {"ExponentKeepsLastTwoDigits", {}, {"2", "ВП", "3", "4", "5"}, "2._______|_45", 2e45, 10, 0},
    {"ExponentOnZeroStartsAtOne", {}, {"ВП"}, "1._______|_00", 1, 10, 0},
    {"ExponentOnZeroThenDigit", {}, {"ВП", "7"}, "1._______|_07", 1e7, 10, 0},
    {"ExponentKeyDoesNotRecompute", {}, {"1", "2", "ВП"}, "12.______|_00", 12, 10, 0},
    {"NegativeExponent", {}, {"1", "ВП", "/−/", "5"}, "1._______|-05", 1e-5, 10, 0},
    {"ExponentSignToggles", {}, {"1", "ВП", "/−/", "/−/", "5"}, "1._______|_05", 1e5, 10, 0},
    {"SignOfXSurvivesExponent", {}, {"5", "/−/", "ВП", "2"}, "5._______|_02", -500, 10, 0},
    {"ExponentOnShownNegativeExponent", 0.5, {"ВП", "3"}, "5._______|-03", 0.005, 10, 0},
    {"ExponentOnResultDoesNotLift", 12.5, {"ВП", "2"}, "12.5_____|_02", 1250, 10, 0},
    {"PointInExponentIsError", {}, {"1", "2", "ВП", "4", "."}, "12.______|_04", 12e4, 0, 1},
    {"DigitAfterExponentErrorStartsAfresh",
     {},
     {"1", "ВП", "4", ".", "6"},
     "6._______|___",
     6,
     1,
     0},
    {"ClearX", {}, {"1", ".", "2", "ВП", "3", "СХ"}, "0._______|___", 0, 0, 0},
    {"DigitsAfterClearStartFresh", {}, {"1", ".", "2", "СХ", "3", "4"}, "34.______|___", 34, 2, 0},
};

// The names become part of the test names, so they must be unique and contain only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Sequences, KeyedEntry, ::testing::ValuesIn(kEntries),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NumberEntry, DigitAfterAnOperationLiftsTheStack) {
  TCalcEngine e;
  e.X = 7;
  e.Y = 6;
  e.Z = 5;
  e.T = 4;
  e.X1 = 9;
  e.EntryState = -1;
  // Only the 2 lifts the stack, moving 7, 6 and 5 up one place and dropping the old T of 4. The 3
  // then extends the open entry; a second lift would have left 2 in Y.
  Press(e, {"2", "3"});
  EXPECT_EQ(e.X, 23);
  EXPECT_EQ(e.Y, 7);
  EXPECT_EQ(e.Z, 6);
  EXPECT_EQ(e.T, 5);
  EXPECT_EQ(e.X1, 9) << "the lift leaves X1 alone";
}

TEST(NumberEntry, FreshEntryReplacesXWithoutLift) {
  // EntryState 0 (after reset, СХ, /−/ or В↑): the digit replaces X, nothing moves.
  for (const char* before : {"СХ", "/−/"}) {
    TCalcEngine e;
    e.X = 7;
    e.Y = 6;
    e.EntryState = -1;
    // The sign does not carry over: after /−/ the digit gives 3, not -3.
    Press(e, {before, "3"});
    EXPECT_EQ(e.X, 3) << before;
    EXPECT_EQ(e.Y, 6) << before;
  }
}

TEST(NumberEntry, ClearXTouchesOnlyXAndTheEntry) {
  TCalcEngine e;
  e.Y = 2;
  e.Z = 3;
  e.T = 4;
  e.X1 = 5;
  Press(e, {"9", ".", "5"});
  // Runs the code itself without the decoder, so the result does not depend on anything DecodeKey
  // does around a key.
  e.Execute(0x0D);
  EXPECT_EQ(e.X, 0);
  EXPECT_EQ(e.Y, 2);
  EXPECT_EQ(e.Z, 3);
  EXPECT_EQ(e.T, 4);
  EXPECT_EQ(e.X1, 5);
  EXPECT_EQ(e.PointEntered, 0);
  // The point was cleared with the entry: 1 2 now reads 12, not 1.2.
  Press(e, {"1", "2"});
  EXPECT_EQ(e.X, 12);
}

TEST(NumberEntry, ErrorFromExponentPointLeavesLastRecomputedX) {
  // Executed directly so the decoder does not clear Error on a later key.
  TCalcEngine e;
  // The sequence is 3 ВП 2 and then a point. X is already 3e2 = 300 when the point arrives, and
  // the error ends the entry without touching that value.
  for (int code : {0x03, 0x0C, 0x02, 0x0A}) e.Execute(code);
  EXPECT_EQ(e.Error, 1);
  EXPECT_EQ(e.EntryState, 0);
  EXPECT_EQ(e.X, 300);
}

TEST(NumberEntry, NegatedZeroIsPlainZero) {
  TCalcEngine e;
  Press(e, {"/−/"});
  // Negating 0.0 gives -0.0, which compares equal to 0, so an ordinary equality check could not
  // detect it.
  EXPECT_FALSE(std::signbit(e.X));
  EXPECT_EQ(DisplayText(e), "0._______|___");
}

}  // namespace
