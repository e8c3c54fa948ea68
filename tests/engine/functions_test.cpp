// The F and K functions: results, rejected arguments, angle units, degree conversions, random.
#include <cmath>
#include <cstdlib>
#include <limits>

#include "random.h"
#include "engine_test_util.h"

namespace {

// Runs operation codes through TCalcEngine::Execute and checks what they leave in X, X1, the
// stack, the entry state, the display and Error. Tables hold the arguments and expected results,
// and the registers get distinct values beforehand so that an unwanted move shows. The angle unit
// reaches the engine through HookRecorder, which must be wired before Execute and must outlive it,
// because the hook reads the recorder's angle field when called. Rejected arguments are judged
// against a copy of the machine taken before the call, and random numbers by replaying the seed in
// a separate TRandom.
constexpr double kPi = 3.141592653589793;
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The values are the numbers the AngleUnit hook returns. The enum is unscoped, so they convert to
// the int that the case tables and HookRecorder hold.
enum Unit { kRad = 0, kGrad = 1, kDeg = 2 };

struct UnaryCase {
  const char* name;
  int code;
  int unit;
  double x;
  double expected;
  double tolerance;  // 0: the result must be exact
};

// An exact comparison still takes -0 as equal to 0, so a row whose result is zero does not check
// its sign.
void ExpectResult(double actual, const UnaryCase& c) {
  if (c.tolerance == 0)
    EXPECT_EQ(actual, c.expected);
  else
    EXPECT_NEAR(actual, c.expected, c.tolerance);
}

// Every one-operand function saves X in X1, keeps Y, Z, T and ends the entry.
TEST(Functions, UnaryResults) {
  // Tolerance 0 is a demand and not a shortcut: the cosine of the double nearest to pi/2 is about
  // 6e-17, so cos 90 deg would fail if the angle were merely turned into radians. The other
  // tolerances follow the size of the result, a few last bits each. [x] cuts toward zero and {x}
  // keeps the sign, so -2.5 splits into -2 and -0.5.
  const UnaryCase cases[] = {
      {"10^x", 0x15, kRad, 2, 100, 1e-13},
      {"10^x of a negative", 0x15, kRad, -3, 0.001, 1e-18},
      {"e^x", 0x16, kRad, 1, 2.718281828459045, 1e-15},
      {"lg", 0x17, kRad, 1000, 3, 1e-15},
      {"lg below 1", 0x17, kRad, 0.01, -2, 1e-15},
      {"ln", 0x18, kRad, std::exp(2.0), 2, 1e-15},
      {"sqrt", 0x21, kRad, 2.25, 1.5, 0},
      {"sqrt of -0 is allowed", 0x21, kRad, -0.0, 0, 0},
      {"x^2", 0x22, kRad, -3, 9, 0},
      {"1/x", 0x23, kRad, 4, 0.25, 0},
      {"1/x negative", 0x23, kRad, -0.5, -2, 0},
      {"|x|", 0x31, kRad, -2.5, 2.5, 0},
      {"sign of negative", 0x32, kRad, -7, -1, 0},
      {"sign of positive", 0x32, kRad, 0.001, 1, 0},
      {"sign of zero", 0x32, kRad, 0, 0, 0},
      {"[x] of -2.5", 0x34, kRad, -2.5, -2, 0},
      {"[x] of 2.5", 0x34, kRad, 2.5, 2, 0},
      {"{x} of -2.5", 0x35, kRad, -2.5, -0.5, 0},
      {"{x} of 2.75", 0x35, kRad, 2.75, 0.75, 0},
      {"sin rad", 0x1C, kRad, kPi / 6, 0.5, 1e-15},
      {"cos rad", 0x1D, kRad, 0, 1, 0},
      {"tg rad", 0x1E, kRad, kPi / 4, 1, 1e-15},
      {"arctg rad", 0x1B, kRad, 1, kPi / 4, 1e-15},
      {"arcsin rad", 0x19, kRad, -1, -kPi / 2, 0},
      {"arccos rad", 0x1A, kRad, -1, kPi, 0},
      {"sin 30 deg", 0x1C, kDeg, 30, 0.5, 1e-15},
      {"sin -90 deg", 0x1C, kDeg, -90, -1, 0},
      {"cos 90 deg is exactly 0", 0x1D, kDeg, 90, 0, 0},
      {"cos 60 deg", 0x1D, kDeg, 60, 0.5, 1e-15},
      {"tg 45 deg", 0x1E, kDeg, 45, 1, 1e-15},
      {"arcsin 1 in deg", 0x19, kDeg, 1, 90, 0},
      {"arcsin sqrt(3)/2 in deg", 0x19, kDeg, 0.8660254037844386, 60, 0},
      {"arccos 0.5 in deg", 0x1A, kDeg, 0.5, 60, 1e-13},
      {"arctg 1 in deg", 0x1B, kDeg, 1, 45, 0},
      {"sin 100 grad", 0x1C, kGrad, 100, 1, 0},
      {"cos 100 grad is exactly 0", 0x1D, kGrad, 100, 0, 0},
      {"tg 50 grad", 0x1E, kGrad, 50, 1, 1e-15},
      {"arcsin 1 in grad", 0x19, kGrad, 1, 100, 0},
      {"arccos 0 in grad", 0x1A, kGrad, 0, 100, 0},
      {"arctg -1 in grad", 0x1B, kGrad, -1, -50, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TCalcEngine e;
    HookRecorder rec;
    rec.Wire(e);
    // The hook returns this field at the moment of the call, so setting it after Wire still takes
    // effect.
    rec.angle = c.unit;
    e.X = c.x;
    e.Y = 2;
    e.Z = 3;
    e.T = 4;
    e.EntryState = 3;
    e.Execute(c.code);
    ExpectResult(e.X, c);
    // Compared by bytes because the row for the root of -0 must save -0 in X1, which EXPECT_EQ
    // could not tell from 0.
    EXPECT_EQ(std::memcmp(&e.X1, &c.x, sizeof c.x), 0);
    EXPECT_EQ(e.Y, 2);
    EXPECT_EQ(e.Z, 3);
    EXPECT_EQ(e.T, 4);
    // The entry state started at 3, so -1 shows that the operation ended the number entry.
    EXPECT_EQ(e.EntryState, -1);
    EXPECT_EQ(e.Error, 0);
  }
}

TEST(Functions, SignOfMinusZeroIsPlainZero) {
  TCalcEngine e;
  e.X = -0.0;
  e.Execute(0x32);
  EXPECT_EQ(e.X, 0);
  // The line above accepts -0 as well; this one requires the sign bit to be cleared.
  EXPECT_FALSE(std::signbit(e.X));
}

TEST(Functions, ThirtyDegreesShowAsAHalf) {
  TCalcEngine e;
  HookRecorder rec;
  rec.Wire(e);
  rec.angle = kDeg;
  e.X = 30;
  e.Execute(0x1C);
  // Execute has already rendered the result, so no XToDisplay is needed. Rounding to eight digits
  // hides an error in the last bit of the sine.
  EXPECT_EQ(DisplayText(e), "5._______|-01");
}

// The switch is read at every operation, not once.
TEST(Functions, AngleUnitIsReadAtEveryOperation) {
  TCalcEngine e;
  HookRecorder rec;
  rec.Wire(e);
  // The arcsine of 1 is a quarter turn, which gives 90, 100 or pi/2. One engine serves all the
  // steps, and degrees come back at the end, so a unit remembered from an earlier operation would
  // fail.
  const struct {
    int unit;
    double expected;
  } steps[] = {{kDeg, 90}, {kGrad, 100}, {kRad, kPi / 2}, {kDeg, 90}};
  for (const auto& s : steps) {
    rec.angle = s.unit;
    e.X = 1;
    e.Execute(0x19);
    EXPECT_EQ(e.X, s.expected) << "unit " << s.unit;
  }
}

// Only grads and degrees scale the angle; any other position reads as radians.
TEST(Functions, UnknownSwitchPositionsReadAsRadians) {
  // These values lie on both sides of the known range 0 to 2.
  for (int unit : {-1, 3, 100}) {
    TCalcEngine e;
    HookRecorder rec;
    rec.Wire(e);
    rec.angle = unit;
    e.X = 1;
    e.Execute(0x19);
    EXPECT_EQ(e.X, kPi / 2) << unit;
  }
  TCalcEngine unwired;  // no angle hook at all
  unwired.X = 1;
  unwired.Execute(0x19);
  EXPECT_EQ(unwired.X, kPi / 2);
}

struct RejectCase {
  const char* name;
  int code;
  int unit;
  double x;
  // The exponent for the x^y rows; the other rows carry a plain 1.
  double y;
};

// A rejected argument sets Error and nothing else: stack, X1, display and entry state stay.
TEST(Functions, RejectedArgumentsChangeNothingButError) {
  // The tangent rows use odd multiples of a right angle, 630 being 7 times 90. The double nearest
  // to pi/2 has a finite tangent, about 1.6e16, but must be rejected too. In the degree rows the
  // fraction is read as digits: 10.75 has 75 minutes, 10.3075 has 30 minutes and 75 seconds, and
  // 0.006 has 0 minutes and 60 seconds.
  const RejectCase cases[] = {
      {"1/x of 0", 0x23, kRad, 0, 1},
      {"1/x of -0", 0x23, kRad, -0.0, 1},
      {"lg of 0", 0x17, kRad, 0, 1},
      {"lg of a negative", 0x17, kRad, -1, 1},
      {"ln of 0", 0x18, kRad, 0, 1},
      {"ln of a negative", 0x18, kRad, -5, 1},
      {"sqrt of a negative", 0x21, kRad, -1, 1},
      {"arcsin of 1.5", 0x19, kDeg, 1.5, 1},
      {"arcsin of -1.5", 0x19, kRad, -1.5, 1},
      {"arccos of 1.5", 0x1A, kGrad, 1.5, 1},
      {"x^y with a negative base", 0x24, kRad, -2, 2},
      {"x^y with a negative base, odd exponent", 0x24, kRad, -2, 3},
      {"tg 90 deg", 0x1E, kDeg, 90, 1},
      {"tg -90 deg", 0x1E, kDeg, -90, 1},
      {"tg 100 grad", 0x1E, kGrad, 100, 1},
      {"tg -100 grad", 0x1E, kGrad, -100, 1},
      {"tg 630 deg", 0x1E, kDeg, 630, 1},
      {"tg -630 deg", 0x1E, kDeg, -630, 1},
      {"tg of pi/2 rad", 0x1E, kRad, kPi / 2, 1},
      {"deg-min with 75 minutes", 0x26, kRad, 10.75, 1},
      {"deg-min with -75 minutes", 0x26, kRad, -10.75, 1},
      {"deg-min-sec with 75 minutes", 0x30, kRad, 10.7500, 1},
      {"deg-min-sec with 75 seconds", 0x30, kRad, 10.3075, 1},
      {"deg-min with exactly 60 minutes", 0x26, kRad, 0.6, 1},
      {"deg-min-sec with exactly 60 minutes", 0x30, kRad, 0.6, 1},
      {"deg-min-sec with exactly 60 seconds", 0x30, kRad, 0.006, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TCalcEngine e;
    HookRecorder rec;
    rec.Wire(e);
    rec.angle = c.unit;
    e.X = c.x;
    e.Y = c.y;
    e.Z = 3;
    e.T = 4;
    // X1, the entry state and the point get values of their own, so that a partial update before
    // the rejection would be seen.
    e.X1 = 5;
    e.EntryState = 2;
    e.DecPos = 1;
    // The copy must be taken after the setup and before Execute, or the comparison would report
    // the setup itself.
    const TCalcEngine before = e;
    e.Execute(c.code);
    EXPECT_EQ(e.Error, 1);
    // MachineDifferences leaves Error out, which is why it has its own check above. The doubles
    // are compared bit for bit, so an X of -0 must stay -0.
    EXPECT_EQ(MachineDifferences(before, e), "");
  }
}

// X = 3 with Y = 2 gives 9 and X = 2 with Y = 3 gives 8, so swapped operands would fail. The
// exponent is used up: Z moves into Y and T into Z.
TEST(Functions, PowerTakesXAsTheBaseAndDropsTheExponent) {
  const struct {
    double x, y, expected;
  } cases[] = {{3, 2, 9}, {2, 3, 8}, {4, 0.5, 2}, {0, 2, 0}, {2, -1, 0.5}};
  for (const auto& c : cases) {
    TCalcEngine e;
    e.X = c.x;
    e.Y = c.y;
    e.Z = 6;
    e.T = 7;
    e.Execute(0x24);
    EXPECT_EQ(e.X, c.expected) << c.x << " ^ " << c.y;
    EXPECT_EQ(e.Y, 6);
    EXPECT_EQ(e.Z, 7);
    EXPECT_EQ(e.X1, c.x);
    EXPECT_EQ(e.Error, 0);
  }
}

// The old X, Y and Z move up one place and the 8 in T is lost. X1 receives the old X even though
// pi takes no operand.
TEST(Functions, PiLiftsTheStack) {
  TCalcEngine e;
  e.X = 5;
  e.Y = 6;
  e.Z = 7;
  e.T = 8;
  e.EntryState = 1;
  e.Execute(0x20);
  EXPECT_EQ(e.X, kPi);
  EXPECT_EQ(e.Y, 5);
  EXPECT_EQ(e.Z, 6);
  EXPECT_EQ(e.T, 7);
  EXPECT_EQ(e.X1, 5);
  EXPECT_EQ(e.EntryState, -1);
  EXPECT_EQ(DisplayText(e), "3.1415927|___");
}

struct DegreeCase {
  const char* name;
  int code;
  double x;
  double expected;
  bool exact;  // the double nearest to the exact conversion, not one bit off
  // The display text without the sign of the number, so a negative row shows the same as its
  // positive twin.
  const char* shown;
};

// Where the fraction of X is itself a rounded double the result may be a bit off; where it is
// not, the extended factors must not add a stray last bit of their own.
TEST(Functions, DegreeConversions) {
  // Codes 0x26 and 0x33 convert D.MM to degrees and back, 0x30 and 0x2A do the same for D.MMSS.
  // For 10.5125 degrees the fraction is 30.75 minutes, that is 30 minutes 45 seconds, written
  // 10.3045. The double for 10.6 lies slightly below it, so its fraction stays under 60 minutes
  // and is accepted; the sum then rounds to 11.
  const DegreeCase cases[] = {
      {"D.MM 10.30 to degrees", 0x26, 10.30, 10.5, false, "10.5_____|___"},
      {"D.MM 10.59 to degrees", 0x26, 10.59, 10.983333333333333, true, "10.983333|___"},
      {"D.MM 1.42 to degrees", 0x26, 1.42, 1.7, true, "1.7______|___"},
      {"D.MM 1.33 to degrees", 0x26, 1.33, 1.55, true, "1.55_____|___"},
      {"D.MM 10.6 has a fraction just below 0.6", 0x26, 10.6, 11, true, "11.______|___"},
      {"D.MM negative", 0x26, -10.30, -10.5, false, "10.5_____|___"},
      {"degrees 10.5 to D.MM", 0x33, 10.5, 10.3, true, "10.3_____|___"},
      {"degrees -10.5 to D.MM", 0x33, -10.5, -10.3, true, "10.3_____|___"},
      {"degrees 10.5125 to D.MMSS", 0x2A, 10.5125, 10.3045, false, "10.3045__|___"},
      {"degrees 0.25 to D.MMSS", 0x2A, 0.25, 0.15, true, "1.5______|-01"},
      {"degrees 1.3 to D.MMSS", 0x2A, 1.3, 1.18, true, "1.18_____|___"},
      {"degrees 1.85 to D.MMSS", 0x2A, 1.85, 1.51, true, "1.51_____|___"},
      {"D.MMSS 10.3045 to degrees", 0x30, 10.3045, 10.5125, false, "10.5125__|___"},
      {"D.MMSS 1.0030 to degrees", 0x30, 1.0030, 1 + 30.0 / 3600, false, "1.0083333|___"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TCalcEngine e;
    e.X = c.x;
    e.Execute(c.code);
    // Inexact rows are allowed a relative error of 1e-14, about 1e-13 for a result near 10.
    if (c.exact)
      EXPECT_EQ(e.X, c.expected);
    else
      EXPECT_NEAR(e.X, c.expected, 1e-14 * std::fabs(c.expected));
    EXPECT_EQ(DisplayText(e), c.shown);
    EXPECT_EQ(e.X1, c.x);
    EXPECT_EQ(e.Error, 0);
  }
}

// Whole parts beyond the 32-bit range are kept as they are; infinities and NaN end in the
// error word through the display, never in undefined behaviour.
TEST(Functions, DegreeConversionsOfHugeAndNonFiniteValues) {
  {
    TCalcEngine e;
    // 3e9 is above 2147483647, the largest 32-bit signed integer. Half a degree becomes 30
    // minutes, so the fraction .5 turns into .3. Neighbouring doubles here are about 5e-7 apart,
    // hence the wide tolerance.
    e.X = 3e9 + 0.5;
    e.Execute(0x2A);
    EXPECT_NEAR(e.X, 3e9 + 0.3, 1e-5);
    e.X = -3e9 - 0.3;
    e.Execute(0x30);
    EXPECT_NEAR(e.X, -3e9 - 0.5, 1e-5);
    EXPECT_EQ(e.Error, 0);
  }
  for (int code : {0x26, 0x2A, 0x30, 0x33}) {
    // 1e300 is finite but far beyond 9.9999999e99, the largest value the display shows, so it must
    // end in the error as well.
    for (double x : {kInf, -kInf, kNaN, 1e300}) {
      TCalcEngine e;
      e.X = x;
      e.Execute(code);
      EXPECT_EQ(e.Error, 1) << "code " << code << " x " << x;
    }
  }
}

TEST(Functions, RandomDrawsTwiceFromTheGenerator) {
  for (unsigned seed : {1u, 7u, 12345u}) {
    // A second generator with the same seed yields the numbers the engine is about to draw. With
    // draws of 1234 and then 5678, X must be 0.56781234.
    TRandom reference;
    reference.Seed(seed);
    const int first = reference.Next() % 10000;
    const int second = reference.Next() % 10000;
    TCalcEngine e;  // construction seeds with the time: seed again after it
    e.SeedRandom(seed);
    e.X = 3;
    e.Y = 4;
    e.Execute(0x3B);
    // The second draw gives the first four decimals, the first draw the last four.
    EXPECT_EQ(std::llround(e.X * 1e8), second * 10000LL + first);
    EXPECT_EQ(e.X1, 3);
    // Unlike pi, a random number replaces X without lifting the stack, so Y keeps its 4.
    EXPECT_EQ(e.Y, 4);
    EXPECT_EQ(e.EntryState, -1);
  }
}

TEST(Functions, RandomStaysInRangeWithEightDecimals) {
  TCalcEngine e;
  // A fixed seed makes the 2000 draws the same in every run.
  e.SeedRandom(99);
  for (int i = 0; i < 2000; ++i) {
    e.Execute(0x3B);
    ASSERT_GE(e.X, 0);
    // The upper bound is reached when both draws are 9999.
    ASSERT_LE(e.X, 0.99999999);
    const double scaled = e.X * 1e8;
    // Eight decimals are seldom exact in binary, so the scaled value may miss a whole number by a
    // tiny amount; a ninth decimal would miss it by at least 0.1.
    ASSERT_NEAR(scaled, std::round(scaled), 1e-6);
  }
}

}  // namespace
