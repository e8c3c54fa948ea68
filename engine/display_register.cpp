// The display register: rendering X as the indicator shows it, and reading a keyed number back.
#include <cmath>
#include <cstdlib>

#include "calc_engine.h"
#include "decimal_text.h"

namespace {

// Largest exponent the indicator shows, and the smallest magnitude it keeps (below: zero).
constexpr int MaxShownExponent = 99;
constexpr double SmallestShown = 1e-99;

// Blanks trailing zero cells from cell 7 down to (not below) cell `first`.
void BlankTrailingZeros(int8_t* digits, int first) {
  for (int i = 7; i >= first && digits[i] == 0; --i) digits[i] = symbols::Blank;
}

// Writes a two-digit exponent e (0..99) with its sign into cells 8..10.
void SetExponent(int8_t* digits, int e, bool negative) {
  digits[8] = negative ? symbols::Minus : symbols::Blank;
  digits[9] = static_cast<int8_t>(e / 10);
  digits[10] = static_cast<int8_t>(e % 10);
}

}  // namespace

void TCalcEngine::XToDisplay() {
  if (std::fabs(X) < SmallestShown) X = 0.0;  // NaN fails the test and stays
  if (!std::isfinite(X)) {
    // The error word hides the cells; they keep the last number shown, so the register stays
    // a valid number for whatever reads it next (exponent entry, the indicator).
    Error = 1;
    return;
  }

  // Eight significant digits of the exact binary value, correctly rounded; an exact tie
  // (only possible for values with few fraction bits, e.g. 123456785) rounds half to even.
  // Output: "d.ddddddde±xx[x]". Zero gives "0.0000000e+00", i.e. eight zeros with p = 1.
  char text[decimal::Scientific8Size];
  decimal::Scientific8(X, text);
  int8_t mantissa[8];
  mantissa[0] = static_cast<int8_t>(text[0] - '0');
  for (int i = 1; i < 8; ++i) mantissa[i] = static_cast<int8_t>(text[i + 1] - '0');
  // p is the position of the point in 0.d0d1..d7 x 10^p, one more than the scientific exponent.
  const int p = std::atoi(text + 10) + 1;

  for (int i = 0; i < 8; ++i) Digits[i] = mantissa[i];
  if (p > MaxShownExponent + 1) {
    // Too large to show: the digits are kept unblanked, DecPos and the exponent stay.
    Error = 1;
    return;
  }
  if (p >= 1 && p <= 8) {
    BlankTrailingZeros(Digits, p);
    Digits[8] = Digits[9] = Digits[10] = symbols::Blank;
    DecPos = p - 1;
  } else if (p >= 9) {
    BlankTrailingZeros(Digits, 1);
    DecPos = 0;
    SetExponent(Digits, p - 1, false);
  } else {
    // |X| >= 1e-99 keeps p >= -98; the clamp only guards the cells against a broken invariant.
    BlankTrailingZeros(Digits, 1);
    DecPos = 0;
    const int e = 1 - p;
    SetExponent(Digits, e > MaxShownExponent ? MaxShownExponent : e, true);
  }
}

void TCalcEngine::DisplayToX() {
  const bool negative = X < 0;

  // The number is rebuilt as decimal text and converted in one correctly rounded step, so a
  // keyed 1000 or 0.1 is exactly the double nearest to it. (Scaling the digits by powers of ten
  // below 1 is inexact in binary: a keyed 1000 would come out as 1000.0000000000001 and a
  // program counting it down would never meet 0.) Blank cells read as 0.
  char text[24];
  int n = 0;
  for (int i = 0; i < 8; ++i) {
    const int c = Digits[i];
    text[n++] = static_cast<char>('0' + (c >= 0 && c <= 9 ? c : 0));
    if (i == DecPos) text[n++] = '.';
  }
  text[n++] = 'e';
  text[n++] = Digits[8] == symbols::Minus ? '-' : '+';
  for (int i = 9; i <= 10; ++i) {
    const int c = Digits[i];
    text[n++] = static_cast<char>('0' + (c >= 0 && c <= 9 ? c : 0));
  }

  // At most 9.9999999e106 and at least 1e-106 (or 0): always within range of a double, so the
  // conversion cannot fail; values beyond the display range wait for the next XToDisplay.
  const double value = decimal::Read(text, size_t(n));
  X = negative ? -value : value;
}
