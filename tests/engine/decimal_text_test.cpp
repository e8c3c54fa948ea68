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

std::string Quick(double v) {
  char out[decimal::Scientific8Size];
  return std::string(out, decimal::Scientific8Quick(v, out));
}

// All three paths give the same text.
void ExpectAlike(double v) {
  const std::string lib = ByLibrary(v);
  ASSERT_EQ(lib, ByPrintf(v)) << std::hexfloat << v;
  ASSERT_EQ(lib, Quick(v)) << std::hexfloat << v;
}

double FromBits(uint64_t bits) {
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

TEST(DecimalText, EightDigitsAlikeOnAllPaths) {
  std::mt19937_64 gen(27);
  int compared = 0;
  // Random bit patterns over the whole range of doubles.
  for (int i = 0; i < 200000; ++i) {
    const double v = FromBits(gen() & 0x7FFFFFFFFFFFFFFFull);
    if (!std::isfinite(v)) continue;
    ExpectAlike(v);
    ++compared;
  }
  EXPECT_GT(compared, 190000);
  // Magnitudes the indicator shows, evenly in the exponent, and the results of short sums and
  // quotients, which programs make most.
  std::uniform_real_distribution<double> exponent(-101.0, 101.0);
  for (int i = 0; i < 300000; ++i) ExpectAlike(std::pow(10.0, exponent(gen)));
  for (int i = 0; i < 100000; ++i) {
    const double a = double(gen() % 100000), b = double(1 + gen() % 1000);
    ExpectAlike(a / b);
    ExpectAlike(a * 0.1 + b * 0.01);
  }
  // Exact ties: nine-digit integers ending in 5 (the ninth digit decides, half to even), and
  // numbers one ulp either side of them; and the same digits scaled, which are near ties.
  for (int i = 0; i < 100000; ++i) {
    const double tie = double(uint64_t(100000000 + gen() % 900000000) / 10 * 10 + 5);
    for (double v : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300)}) ExpectAlike(v);
    const int k = int(gen() % 200) - 100;
    ExpectAlike(tie * std::pow(10.0, k));
  }
  // Powers of ten and the values either side of them, where the exponent changes.
  for (int k = -100; k <= 100; ++k) {
    const double p = std::pow(10.0, k);
    for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300), p * 0.999999995,
                     p * 0.99999999499999})
      ExpectAlike(v);
  }
  EXPECT_EQ(ByLibrary(123456785.0), "1.2345678e+08");
  EXPECT_EQ(ByLibrary(123456795.0), "1.2345680e+08");
  EXPECT_EQ(ByLibrary(9.99999995e99), "1.0000000e+100");
  EXPECT_EQ(ByLibrary(-0.5), "5.0000000e-01");
}

TEST(DecimalText, ShortestAlikeOnBothPaths) {
  const auto expect = [](double v) {
    char lib[decimal::ShortestSize], printf[40];
    decimal::Shortest(v, lib);
    decimal::ShortestByPrintf(v, printf);
    ASSERT_STREQ(lib, printf) << std::hexfloat << v;
  };
  std::mt19937_64 gen(2027);
  for (int i = 0; i < 40000; ++i) {
    const double v = FromBits(gen());
    if (std::isfinite(v)) expect(v);
  }
  std::uniform_real_distribution<double> exponent(-30.0, 30.0);
  for (int i = 0; i < 40000; ++i) expect(std::pow(10.0, exponent(gen)));
  for (int i = 0; i < 40000; ++i) expect(double(int64_t(gen() % 2000000) - 1000000) / 1000.0);
  // Powers of two, where the gap below a value is half the gap above it.
  for (int k = -1074; k <= 1023; ++k) {
    const double p = std::ldexp(1.0, k);
    for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e308)}) expect(v);
  }
  for (double v : {0.0, -0.0, 1e20, 1e21, 123.0, 0.001, 1e-7, -2.5, 1e15, 1e16, 1e17})
    expect(v);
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
    const double lib = decimal::Read(text, size_t(n));
    ASSERT_EQ(lib, decimal::ReadByStrtod(text, size_t(n))) << text;
    ASSERT_EQ(lib, decimal::ReadQuick(text, size_t(n))) << text;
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
