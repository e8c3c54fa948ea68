// The display's decimal conversions: the library path (to_chars/from_chars) and the C library
// path that builds without it (WebAssembly) must give the same digits and the same doubles.
#include "decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace {

std::string ByLibrary(double v) {
  char out[decimal::Scientific8Size];
  return std::string(out, decimal::Scientific8(v, out));
}

std::string ByPrintf(double v) {
  char out[decimal::Scientific8Size];
  return std::string(out, decimal::Scientific8ByPrintf(v, out));
}

double FromBits(uint64_t bits) {
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

TEST(DecimalText, EightDigitsAlikeOnBothPaths) {
  std::mt19937_64 gen(27);
  int compared = 0;
  // Random bit patterns over the whole range the display shows (1e-99 .. 1e100) and beyond.
  for (int i = 0; i < 200000; ++i) {
    const double v = FromBits(gen() & 0x7FFFFFFFFFFFFFFFull);
    if (!std::isfinite(v)) continue;
    ASSERT_EQ(ByLibrary(v), ByPrintf(v)) << std::hexfloat << v;
    ++compared;
  }
  EXPECT_GT(compared, 190000);
  // Exact ties: nine-digit integers ending in 5 (the ninth digit decides, half to even), and
  // numbers one ulp either side of them.
  for (int i = 0; i < 100000; ++i) {
    const double tie = double(uint64_t(100000000 + gen() % 900000000) / 10 * 10 + 5);
    for (double v : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300)})
      ASSERT_EQ(ByLibrary(v), ByPrintf(v)) << std::hexfloat << v;
  }
  EXPECT_EQ(ByLibrary(123456785.0), "1.2345678e+08");
  EXPECT_EQ(ByLibrary(123456795.0), "1.2345680e+08");
  EXPECT_EQ(ByLibrary(9.99999995e99), "1.0000000e+100");
  EXPECT_EQ(ByLibrary(-0.5), "5.0000000e-01");
}

TEST(DecimalText, ReadsTheNearestDoubleOnBothPaths) {
  std::mt19937_64 gen(72);
  for (int i = 0; i < 100000; ++i) {
    // What the display register rebuilds: eight digits with a point, a signed exponent.
    char text[32];
    const unsigned digits = unsigned(gen() % 100000000);
    const int point = int(gen() % 8);
    const int exp = int(gen() % 100);
    std::string d = std::to_string(digits);
    d.insert(0, 8 - d.size(), '0');
    d.insert(size_t(point) + 1, ".");
    const int n =
        std::snprintf(text, sizeof text, "%se%c%02d", d.c_str(), gen() % 2 ? '-' : '+', exp);
    ASSERT_EQ(decimal::Read(text, size_t(n)), decimal::ReadByStrtod(text, size_t(n))) << text;
  }
  // Halfway between two doubles, and a hair either side of it.
  for (const char* text :
       {"9007199254740993", "9007199254740993.0000000001", "9007199254740992.9999999999", "1000",
        "0.1", "1.0e-106", "9.9999999e106", "2.2250738585072011e-308"}) {
    EXPECT_EQ(decimal::Read(text, std::strlen(text)),
              decimal::ReadByStrtod(text, std::strlen(text)))
        << text;
  }
  EXPECT_EQ(decimal::Read("1000.0000e+00", 13), 1000.0);
}

}  // namespace
