// Keying numbers in: digits, point, sign change, exponent and clear (codes 0x00..0x0D).
#include <algorithm>

#include "calc_engine.h"
#include "opcodes.h"

namespace {

constexpr int ExponentEntry = 10;  // EntryState while exponent digits are keyed
constexpr int MantissaCells = 8;

// A fresh number: 0 with the point after it, no exponent.
void ClearDisplayRegister(TCalcEngine& e) {
  e.DecPos = 0;
  e.PointEntered = 0;
  e.X = 0.0;
  e.Digits[0] = 0;
  std::fill(std::begin(e.Digits) + 1, std::end(e.Digits), symbols::Blank);
}

}  // namespace

namespace ops {

void Digit(TCalcEngine& e, int code) {
  const auto d = static_cast<int8_t>(code);
  if (e.EntryState < 0) {
    // A digit after an operation starts a new number above the result.
    e.LiftStack();
    e.EntryState = 0;
  }
  if (e.EntryState == 0) ClearDisplayRegister(e);
  if (e.EntryState == ExponentEntry) {
    e.Digits[9] = e.Digits[10];
    e.Digits[10] = d;
  } else if (e.EntryState < MantissaCells) {
    if (e.EntryState != 0 && !e.PointEntered) ++e.DecPos;
    e.Digits[e.EntryState] = d;
    ++e.EntryState;
  }
  // Eight mantissa digits keyed: further digits are dropped.
  e.DisplayToX();
}

void Point(TCalcEngine& e, int) {
  if (e.EntryState == ExponentEntry) {
    e.Error = 1;
    e.EntryState = 0;
  } else if (e.EntryState > 0) {
    e.PointEntered = 1;
  }
  // Before the first digit of an entry the point does nothing.
}

void ChangeSign(TCalcEngine& e, int) {
  if (e.EntryState == ExponentEntry) {
    e.Digits[8] = e.Digits[8] == symbols::Blank ? symbols::Minus : symbols::Blank;
    e.DisplayToX();
    return;
  }
  // Ends the entry: the next digit replaces the negated number without lifting it.
  e.EntryState = 0;
  e.X = -e.X;
  e.XToDisplay();
  e.EntryState = 0;
}

void EnterExponent(TCalcEngine& e, int) {
  if (e.X == 0.0) {
    e.X = 1.0;
    e.XToDisplay();
  }
  // No lift and no recomputation yet: the exponent applies to the number shown, and cell 8
  // keeps its sign (a shown 5. -01 keyed on with ВП 3 gives 5e-3).
  e.EntryState = ExponentEntry;
  e.Digits[10] = 0;
  e.Digits[9] = 0;
}

void ClearX(TCalcEngine& e, int) {
  e.EntryState = 0;
  ClearDisplayRegister(e);
}

}  // namespace ops
