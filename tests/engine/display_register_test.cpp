// Rendering X into the display register, and reading a keyed number back into X.
#include <cmath>
#include <limits>

#include "engine_test_util.h"

namespace {

// Drives TCalcEngine through the two conversions between the double X and the cells of the display
// register. The rendering tests set X, call XToDisplay and compare the cells, read as text by
// DisplayText, along with X and Error. The reading tests press keys or fill the cells by hand and
// check the double that comes back. The sign of the number is held in X and not in the cells.
// Tests of what a failed render leaves behind first render a known value, so that kept cells can
// be told from new ones.
struct Rendering {
  double x;
  const char* shown;  // DisplayText after XToDisplay
};

// GoogleTest finds this overload by argument-dependent lookup and prints a failing row with it;
// otherwise the row would appear as raw bytes.
void PrintTo(const Rendering& c, std::ostream* os) { *os << c.x << " -> " << c.shown; }

class XToDisplayRenders : public ::testing::TestWithParam<Rendering> {};

TEST_P(XToDisplayRenders, EightDigitsInFixedOrExponentForm) {
  const Rendering& c = GetParam();
  // Both signs expect the same text, because DisplayText has a minus for the exponent but none for
  // the number.
  for (double sign : {1.0, -1.0}) {
    TCalcEngine e;
    e.X = sign * c.x;
    e.XToDisplay();
    EXPECT_EQ(DisplayText(e), c.shown) << "X = " << e.X;
    EXPECT_EQ(e.Error, 0);
    // X must keep its full precision: 123456789 shows as 1.2345679 with exponent 08, yet X stays
    // 123456789.
    EXPECT_EQ(e.X, sign * c.x) << "a shown value keeps X";
  }
}

// The text is eight digit cells, a bar, then the exponent sign and two exponent digits. From 1 up
// to eight whole digits the form is fixed; other nonzero values take an exponent, so 0.5 is 5 with
// exponent -01. Rounding comes before the choice of form: 0.999999996 rounds to 1 and shows
// without an exponent, while 0.999999994 stays 9.9999999 with -01.
INSTANTIATE_TEST_SUITE_P(
    Values, XToDisplayRenders,
    ::testing::Values(
        Rendering{0.0, "0._______|___"}, Rendering{12.5, "12.5_____|___"},
        Rendering{100.0, "100._____|___"}, Rendering{3.141592653589793, "3.1415927|___"},
        Rendering{0.5, "5._______|-01"}, Rendering{123456789.0, "1.2345679|_08"},
        Rendering{1e-99, "1._______|-99"},
        // Whole-number zeros stay, fraction zeros go; zeros inside stay.
        Rendering{1000.0, "1000.____|___"}, Rendering{10.05, "10.05____|___"},
        Rendering{1.0, "1._______|___"}, Rendering{12345678.0, "12345678.|___"},
        Rendering{10000000.0, "10000000.|___"}, Rendering{0.1, "1._______|-01"},
        Rendering{0.999999994, "9.9999999|-01"}, Rendering{1.5e-5, "1.5______|-05"},
        Rendering{100000000.0, "1._______|_08"}, Rendering{2e45, "2._______|_45"},
        // Rounding carries out of the eighth digit into the exponent.
        Rendering{99999999.7, "1._______|_08"}, Rendering{0.999999996, "1._______|___"},
        Rendering{9.99999996e-2, "1._______|-01"},
        // The largest value shown.
        Rendering{9.9999999e99, "9.9999999|_99"},
        // Exact ties round half to even: ...78|5 stays, ...77|5 goes up.
        Rendering{123456785.0, "1.2345678|_08"}, Rendering{123456775.0, "1.2345678|_08"},
        Rendering{123456795.0, "1.234568_|_08"}));

// Below 1e-99 the render also overwrites X with 0 and raises no error, unlike a value that is too
// large, which stays in X.
TEST(XToDisplay, TooSmallToShowBecomesZero) {
  for (double x : {9.99e-100, -9.99e-100, 1e-300, std::numeric_limits<double>::denorm_min()}) {
    TCalcEngine e;
    e.X = x;
    e.XToDisplay();
    EXPECT_EQ(DisplayText(e), "0._______|___") << x;
    EXPECT_EQ(e.X, 0.0);
    EXPECT_EQ(e.Error, 0);
  }
}

TEST(XToDisplay, MinusZeroShowsAsPlainZero) {
  TCalcEngine e;
  e.X = -0.0;
  e.XToDisplay();
  EXPECT_EQ(DisplayText(e), "0._______|___");
  // -0.0 compares equal to 0.0, so the sign bit has to be tested by itself.
  EXPECT_FALSE(std::signbit(e.X)) << "the indicator takes the minus from X";
}

TEST(XToDisplay, TooLargeSetsErrorKeepsXAndTheExponentCells) {
  struct Case {
    double x;
    const char* shown;  // after first showing 12.5
  };
  // The new digits fill all eight cells with their zeros kept, while the point and the blank
  // exponent stay as 12.5 left them. The largest double, about 1.7976931e308, therefore reads
  // 17.976931.
  const Case cases[] = {
      {1e100, "10.000000|___"},         {-1e100, "10.000000|___"},
      {9.99999996e99, "10.000000|___"},  // rounds up to 1e100
      {1.2345e250, "12.345000|___"},    {std::numeric_limits<double>::max(), "17.976931|___"},
  };
  for (const Case& c : cases) {
    TCalcEngine e;
    e.X = 12.5;
    e.XToDisplay();
    e.X = c.x;
    e.XToDisplay();
    EXPECT_EQ(e.Error, 1) << c.x;
    EXPECT_EQ(e.X, c.x);
    EXPECT_EQ(DisplayText(e), c.shown) << c.x;
  }
}

TEST(XToDisplay, InfinityAndNaNSetErrorAndKeepTheRegister) {
  for (double x :
       {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN()}) {
    TCalcEngine e;
    // The earlier 0.5 fills the exponent cells too, so a change to either part of the register
    // would show.
    e.X = 0.5;
    e.XToDisplay();
    e.X = x;
    e.XToDisplay();
    EXPECT_EQ(e.Error, 1);
    EXPECT_EQ(DisplayText(e), "5._______|-01");
    // NaN is unequal to itself, so EXPECT_EQ would fail even when X was kept.
    if (std::isnan(x)) {
      EXPECT_TRUE(std::isnan(e.X));
    } else {
      EXPECT_EQ(e.X, x);
    }
  }
}

TEST(XToDisplay, DoesNotTouchEntryStateOrTheStack) {
  TCalcEngine e;
  e.EntryState = 3;
  e.Y = 2;
  e.X = 42;
  e.XToDisplay();
  EXPECT_EQ(e.EntryState, 3);
  EXPECT_EQ(e.Y, 2);
}

// A keyed number is the double nearest to the decimal number shown, so keyed whole numbers
// are exact and can be counted down to exactly 0.
struct Keyed {
  // Key faces in the order pressed, as Press looks them up.
  std::vector<const char*> keys;
  double x;
};

void PrintTo(const Keyed& c, std::ostream* os) {
  for (const char* k : c.keys) *os << k << ' ';
  *os << "-> " << c.x;
}

class DisplayToXKeyed : public ::testing::TestWithParam<Keyed> {};

TEST_P(DisplayToXKeyed, GivesTheNearestDouble) {
  TCalcEngine e;
  // A face that Press does not know ends Press but not this test, so the checks below still run on
  // a partly keyed number.
  Press(e, GetParam().keys);
  EXPECT_EQ(e.X, GetParam().x) << DisplayText(e);
  EXPECT_EQ(e.Error, 0);
}

// A third exponent digit pushes out the first: 3, 4, 5 leaves 45. The sign key acts on the number
// before ВП and on the exponent after it, so 12 /−/ ВП 3 is -12000 and 463 ВП /−/ 2 is 4.63. The
// keyed 0.0000001 with exponent -99 reaches 1e-106, below what a render can show.
INSTANTIATE_TEST_SUITE_P(
    Numbers, DisplayToXKeyed,
    ::testing::Values(
        Keyed{{"1", "0", "0", "0"}, 1000.0}, Keyed{{"2", "0", "1", "4"}, 2014.0},
        Keyed{{"4", "6", "3", "0"}, 4630.0}, Keyed{{"7"}, 7.0},
        Keyed{{"9", "9", "9", "9", "9", "9", "9", "9"}, 99999999.0}, Keyed{{"0", ".", "1"}, 0.1},
        Keyed{{"1", ".", "1"}, 1.1},
        Keyed{{"3", ".", "1", "4", "1", "5", "9", "2", "7"}, 3.1415927},
        Keyed{{"0", ".", "0", "0", "0", "0", "0", "0", "1"}, 0.0000001},
        Keyed{{"2", "ВП", "3", "4", "5"}, 2e45}, Keyed{{"1", ".", "5", "ВП", "/−/", "7"}, 1.5e-7},
        Keyed{{"4", "6", "3", "ВП", "/−/", "2"}, 4.63}, Keyed{{"1", "ВП", "/−/", "9", "9"}, 1e-99},
        Keyed{{"1", "2", "/−/", "ВП", "3"}, -12000.0},
        Keyed{{"0", ".", "0", "0", "0", "0", "0", "0", "1", "ВП", "/−/", "9", "9"}, 1e-106},
        // Beyond the display range while keyed: no error until the next render.
        Keyed{{"9", "9", "9", "9", "9", "9", "9", "9", "ВП", "9", "9"}, 9.9999999e106}));

// The cells read 25.000000 with exponent -01, which is 2.5; the minus comes from the -3 that X
// held before the call.
TEST(DisplayToX, KeepsTheSignOfXAndReadsBlanksAsZero) {
  TCalcEngine e;
  e.X = -3.0;
  e.Digits[0] = 2;
  e.Digits[1] = 5;  // cells 2..7 stay blank
  e.DecPos = 1;
  e.Digits[8] = symbols::Minus;
  e.Digits[9] = symbols::Blank;
  e.Digits[10] = 1;
  e.DisplayToX();
  EXPECT_EQ(e.X, -2.5);
}

}  // namespace
