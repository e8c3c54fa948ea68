// The F and K functions: powers and logarithms, trigonometry in the switch's angle unit, the
// degree conversions, π and the random number.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "calc_engine.h"
#include "opcodes.h"

namespace {

constexpr double kPi = 3.141592653589793;  // the double nearest to π

// Held in extended precision: products with them are rounded to a double only once.
constexpr long double kGradFactor = 0.005L;
constexpr long double kDegreeFactor = 1.0L / 180.0L;
constexpr long double kPerMinute = 1.0L / 60.0L;
constexpr long double kPerSecond = 1.0L / 3600.0L;
constexpr long double kHundredth = 0.01L;

enum AngleUnit { kRadians = 0, kGrads = 1, kDegrees = 2 };

// X in radians; any switch position other than grads or degrees counts as radians. The product X ×
// π × factor is formed wholly in extended precision, so that 90° lands on the double π/2 and cos
// 90° comes out as exactly 0.
double AngleOf(double x, int unit) {
  switch (unit) {
    case kGrads:
      return static_cast<double>(static_cast<long double>(x) * kPi * kGradFactor);
    case kDegrees:
      return static_cast<double>(static_cast<long double>(x) * kPi * kDegreeFactor);
    default:
      return x;
  }
}

// A library result in radians, expressed in the switch's unit.
double AngleFromRadians(double radians, int unit) {
  switch (unit) {
    case kGrads:
      return radians / kPi * 200;
    case kDegrees:
      return radians / kPi * 180;
    default:
      return radians;
  }
}

// Whole part of the degree conversions as a 32-bit integer. Whole parts beyond the int range,
// and infinities, are kept as they are rather than converted: the conversion stays exact and an
// infinite argument still ends in the error word. NaN compares false and passes through.
double WholeDegrees(double whole) {
  if (whole >= INT32_MIN && whole <= INT32_MAX) return static_cast<int32_t>(whole);
  return whole;
}

}  // namespace

namespace ops {

void Pow10(TCalcEngine& e, int) { e.SetUnaryResult(std::pow(10.0, e.X)); }
void Exp(TCalcEngine& e, int) { e.SetUnaryResult(std::exp(e.X)); }

void Lg(TCalcEngine& e, int) {
  if (e.X <= 0) {
    e.Error = 1;
    return;
  }
  e.SetUnaryResult(std::log10(e.X));
}

void Ln(TCalcEngine& e, int) {
  if (e.X <= 0) {
    e.Error = 1;
    return;
  }
  e.SetUnaryResult(std::log(e.X));
}

void ArcSin(TCalcEngine& e, int) {
  if (std::fabs(e.X) > 1) {
    e.Error = 1;
    return;
  }
  e.SetUnaryResult(AngleFromRadians(std::asin(e.X), e.ReadAngleUnit()));
}

void ArcCos(TCalcEngine& e, int) {
  if (std::fabs(e.X) > 1) {
    e.Error = 1;
    return;
  }
  e.SetUnaryResult(AngleFromRadians(std::acos(e.X), e.ReadAngleUnit()));
}

void ArcTan(TCalcEngine& e, int) {
  e.SetUnaryResult(AngleFromRadians(std::atan(e.X), e.ReadAngleUnit()));
}

void Sin(TCalcEngine& e, int) { e.SetUnaryResult(std::sin(AngleOf(e.X, e.ReadAngleUnit()))); }

// The cosine is taken as the sine of the complement, which makes cos 90° exactly 0.
void Cos(TCalcEngine& e, int) {
  e.SetUnaryResult(std::sin(kPi * 0.5 - AngleOf(e.X, e.ReadAngleUnit())));
}

void Tan(TCalcEngine& e, int) {
  const double a = AngleOf(e.X, e.ReadAngleUnit());
  const double q = (a - kPi * 0.5) / kPi;
  if (q == std::ceil(q)) {
    e.Error = 1;
    return;
  }
  e.SetUnaryResult(std::tan(a));
}

void Pi(TCalcEngine& e, int) {
  e.LiftStack();
  e.X1 = e.X;
  e.X = kPi;
  e.XToDisplay();
  e.EntryState = -1;
}

void Sqrt(TCalcEngine& e, int) {
  if (e.X < 0) {
    e.Error = 1;
    return;
  }
  e.SetUnaryResult(std::sqrt(e.X));
}

void Square(TCalcEngine& e, int) { e.SetUnaryResult(e.X * e.X); }

void Reciprocal(TCalcEngine& e, int) {
  if (e.X == 0) {
    e.Error = 1;
    return;
  }
  e.SetUnaryResult(1 / e.X);
}

// X is the base and Y the exponent; the exponent leaves the stack.
void Power(TCalcEngine& e, int) {
  if (e.X < 0) {
    e.Error = 1;
    return;
  }
  e.SetBinaryResult(std::pow(e.X, e.Y));
}

// D.MM to degrees.
void DegMinToDeg(TCalcEngine& e, int) {
  double whole;
  const double frac = std::modf(e.X, &whole);
  const double minutes = 100 * frac;
  if (std::fabs(minutes) >= 60) {
    e.Error = 1;
    return;
  }
  e.SetUnaryResult(static_cast<double>(kPerMinute * minutes + whole));
}

// Degrees to D.MM.
void DegToDegMin(TCalcEngine& e, int) {
  double whole;
  const double frac = std::modf(e.X, &whole);
  e.SetUnaryResult(whole + 0.6 * frac);
}

// Degrees to D.MMSS.
void DegToDegMinSec(TCalcEngine& e, int) {
  double whole;
  const double frac = std::modf(e.X, &whole);
  const double degrees = WholeDegrees(whole);
  double minutes;
  const double minute_frac = std::modf(60 * frac, &minutes);
  e.SetUnaryResult(static_cast<double>(degrees + (minutes + 0.6 * minute_frac) * kHundredth));
}

// D.MMSS to degrees.
void DegMinSecToDeg(TCalcEngine& e, int) {
  double whole;
  const double frac = std::modf(e.X, &whole);
  const double degrees = WholeDegrees(whole);
  double minutes;
  const double minute_frac = std::modf(100 * frac, &minutes);
  const double seconds = 100 * minute_frac;
  if (std::fabs(minutes) >= 60 || std::fabs(seconds) >= 60) {
    e.Error = 1;
    return;
  }
  e.SetUnaryResult(static_cast<double>(degrees + kPerMinute * minutes + kPerSecond * seconds));
}

void Abs(TCalcEngine& e, int) { e.SetUnaryResult(std::fabs(e.X)); }

void Signum(TCalcEngine& e, int) {
  const double x = e.X;
  e.SetUnaryResult(x == 0 ? 0.0 : (x < 0 ? -1.0 : 1.0));
}

// Truncation toward zero.
void IntPart(TCalcEngine& e, int) {
  const double x = e.X;
  e.SetUnaryResult(x > 0 ? std::floor(x) : std::ceil(x));
}

// Carries the sign of X, as modf gives it.
void FracPart(TCalcEngine& e, int) {
  double whole;
  e.SetUnaryResult(std::modf(e.X, &whole));
}

void Max(TCalcEngine& e, int) { e.SetBinaryResult(e.X > e.Y ? e.X : e.Y); }

// Two draws: the second gives the first four decimals, the first the last four.
void Random(TCalcEngine& e, int) {
  const int first = e.DrawRandom() % 10000;
  const int second = e.DrawRandom() % 10000;
  e.SetUnaryResult(second * 0.0001 + first * 1e-8);
}

}  // namespace ops
