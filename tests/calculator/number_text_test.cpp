/*
 * Checks how a double becomes text and how text becomes a double, under a locale with a decimal
 * point and one with a comma. The tables run each entry through both locales, and one test feeds
 * formatted text back to the parser. Refused text parses to 0, so a result of 0 alone can't tell a
 * refusal from a real zero.
 */
#include "number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const QLocale kPoint(QLocale::English, QLocale::UnitedStates);
const QLocale kComma(QLocale::Russian, QLocale::Russia);

// Only the point form is stored; the test derives the comma form from it.
struct FormatCase {
  double value;
  const char* point;  // shown with a '.' separator
};

TEST(FormatValue, GeneralFormatWithFifteenDigits) {
  // Sixteen integer digits are one too many, so 1234567890123456 is rounded to fifteen and moves
  // to an exponent: 1.23456789012346E15.
  const FormatCase cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {-2.5, "-2.5"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {3.14159265358979323846, "3.14159265358979"},
      {0.0001, "0.0001"},
      {0.00012345, "0.00012345"},
      {1e-5, "1E-5"},
      {-1.5e-7, "-1.5E-7"},
      {1e20, "1E20"},
      {123456789012345.0, "123456789012345"},  // fifteen integer digits stay fixed
      {1234567890123456.0, "1.23456789012346E15"},
      {9.99999999e99, "9.99999999E99"},
      {1e-99, "1E-99"},
      {100, "100"},
      {1.10, "1.1"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FormatValue(c.value, kPoint).toStdString(), c.point) << c.value;
    QString comma = QString::fromLatin1(c.point);
    comma.replace(QLatin1Char('.'), QLatin1Char(','));
    EXPECT_EQ(FormatValue(c.value, kComma), comma) << c.value;
  }
}

TEST(FormatValue, NonFiniteValuesAreNamed) {
  EXPECT_EQ(FormatValue(std::numeric_limits<double>::infinity(), kPoint), "INF");
  EXPECT_EQ(FormatValue(-std::numeric_limits<double>::infinity(), kPoint), "-INF");
  EXPECT_EQ(FormatValue(std::nan(""), kPoint), "NAN");
}

TEST(FormatValue, ShownTextReadsBackToTheSameDoubleWhenFifteenDigitsHoldIt) {
  // Compared exactly, so each value must be one that fifteen digits can hold: 0.333333333333333
  // qualifies, while 1.0 / 3 would lose its tail.
  for (double v : {0.1, -7.25, 1e-5, 6.02214076e23, 0.333333333333333, 42.0}) {
    for (const QLocale& loc : {kPoint, kComma}) {
      EXPECT_EQ(ParseValue(FormatValue(v, loc), loc), v) << v;
    }
  }
}

// One text with its result under each locale; 0 is also what refused text gives.
struct ParseCase {
  const char* text;
  double point;  // with '.' as the separator
  double comma;  // with ',' as the separator
};

TEST(ParseValue, DecimalNumbersInTheLocaleFormat) {
  // The other locale's separator makes the whole text invalid instead of cutting it short: 2,5
  // gives 0 under the point locale, not 2 or 25.
  const ParseCase cases[] = {
      {"2.5", 2.5, 0},  // the point is no separator in a comma locale
      {"2,5", 0, 2.5},
      {"-3", -3, -3},
      {"+4", 4, 4},
      {"  7  ", 7, 7},
      {"\t8", 8, 8},
      {"1e3", 1000, 1000},
      {"1E-3", 0.001, 0.001},
      {"-2.5E+2", -250, 0},
      {"-2,5E+2", 0, -250},
      {".5", 0.5, 0},
      {"5.", 5, 0},
      {",5", 0, 0.5},
      {"", 0, 0},
      {"   ", 0, 0},
      {"-", 0, 0},  // a sign alone is not a number yet
      {".", 0, 0},
      {"1e", 0, 0},  // exponent without digits
      {"1e+", 0, 0},
      {"1.2.3", 0, 0},
      {"1,2,3", 0, 0},
      {"12a", 0, 0},
      {"a12", 0, 0},
      {"1 2", 0, 0},
      {"--1", 0, 0},
      {"0x10", 0, 0},
      {"inf", 0, 0},
      {"nan", 0, 0},
      {"1e400", 0, 0},  // too large for a double
      {"1 000", 0, 0},  // no group separators
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(ParseValue(QString::fromLatin1(c.text), kPoint), c.point) << "'" << c.text << "'";
    EXPECT_EQ(ParseValue(QString::fromLatin1(c.text), kComma), c.comma) << "'" << c.text << "'";
  }
}

}  // namespace
