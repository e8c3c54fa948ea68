// Stack and register values as the memory views of the window and the page show them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "value_text.h"

namespace {

TEST(MemoryValueText, FifteenDigitsFixedOrWithAnExponent) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1.0 / 3, "0.333333333333333"},
      {-12.5, "-12.5"},
      {3.14159265358979, "3.14159265358979"},
      {0.0001, "0.0001"},  // the smallest magnitude shown without an exponent
      {0.00005, "5E-5"},
      {1e-5, "1E-5"},
      {-1.5e-7, "-1.5E-7"},
      {999999999999999.0, "999999999999999"},  // the largest integer part without one
      {1e15, "1E15"},
      {1e20, "1E20"},
      {1.7112245242814131e98, "1.71122452428141E98"},
      {std::numeric_limits<double>::max(), "1.79769313486232E308"},
      {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
  };
  for (const auto& c : cases) EXPECT_EQ(MemoryValueText(c.value), c.text) << c.value;
}

// An exact tie at the sixteenth digit rounds away from zero, as the views always showed it;
// printf alone would round it to even.
TEST(MemoryValueText, AnExactTieRoundsAwayFromZero) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {83690553992214.25, "83690553992214.3"},
      {-614690185719786.5, "-614690185719787"},
      {1436264015694985.0, "1.43626401569499E15"},
      {999999999999999.5, "1E15"},  // the carry runs through every digit
      {0.5, "0.5"},
      {83690553992214.24, "83690553992214.2"},  // near a tie, not one
  };
  for (const auto& c : cases) EXPECT_EQ(MemoryValueText(c.value), c.text) << c.value;
}

TEST(MemoryValueText, NonFiniteValuesAreNamed) {
  EXPECT_EQ(MemoryValueText(std::numeric_limits<double>::infinity()), "INF");
  EXPECT_EQ(MemoryValueText(-std::numeric_limits<double>::infinity()), "-INF");
  EXPECT_EQ(MemoryValueText(std::nan("")), "NAN");
}

}  // namespace
