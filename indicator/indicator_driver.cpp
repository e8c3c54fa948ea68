/*
 * Turns the engine's state into symbol numbers and lit segments for the twelve cells. Attach
 * prepares the cells; after that Refresh picks the error word, the programming display or the
 * number, in that order of priority, and writes it through SetCell and SetLit, which both go
 * through Cell and so ignore a bad index. A change in the engine shows only at the next Refresh,
 * which also writes EntryState back when there is an error.
 */
#include "indicator_driver.h"

#include "calc_engine.h"

namespace {

constexpr TIndiSegments kGe = segA | segE | segF;  // the letter Г of the error word

}  // namespace

TIndicatorDriver::TIndicatorDriver(TCalcEngine& engine) : engine_(engine) { Refresh(); }

SegmentCell* TIndicatorDriver::Cell(int i) const {
  if (!attached_ || i < 0 || i >= CellCount) return nullptr;
  return cells_[static_cast<size_t>(i)];
}

void TIndicatorDriver::Attach(const Cells& cells) {
  for (SegmentCell* c : cells)
    if (c == nullptr) return;  // a half-built indicator stays detached
  cells_ = cells;
  attached_ = true;

  SegmentCell& sign = *cells_[0];
  sign.SetExSegments(segG);
  cells_[9]->SetExSegments(sign.ExSegments());
  cells_[10]->SetExSegments(cells_[10]->ExSegments() & ~segH);
  cells_[11]->SetExSegments(cells_[10]->ExSegments());
  for (const char* s : {"G", "FED", "AFED", "AFE", "AFEDG", "AFEG", "", ""}) sign.AppendSymbol(s);
  for (int i = 1; i < CellCount; ++i) cells_[static_cast<size_t>(i)]->SetSymbols(sign.Symbols());
  for (SegmentCell* c : cells_) c->SetSymbolIndex(symbols::Blank);
  SetCell(1, 0, 1);
}

void TIndicatorDriver::SetCell(int i, int symbol, int point) {
  SegmentCell* c = Cell(i);
  if (c == nullptr) return;
  c->SetSymbolIndex(symbol);
  // The point comes second because selecting a symbol replaces the whole lit set, point included.
  if (point == 1) c->SetOnSegments(c->OnSegments() | segH);
}

void TIndicatorDriver::SetLit(int i, TIndiSegments s) {
  if (SegmentCell* c = Cell(i)) c->SetOnSegments(s);
}

void TIndicatorDriver::FillAll() {
  for (int i = 0; i < CellCount; ++i) SetCell(i, symbols::F, 0);
}

void TIndicatorDriver::Refresh() {
  if (!attached_) return;
  SetCell(0, symbols::NoSign, 0);
  if (engine_.Error != 0) {
    SetCell(1, symbols::E, 0);
    // Lit directly, since symbol 13, which has this shape at first, becomes a d under
    // SetHexShapes(1).
    SetLit(2, kGe);
    SetLit(3, kGe);
    SetCell(4, 0, 0);  // the digit 0 as the letter О
    SetLit(5, kGe);
    for (int i = 6; i < CellCount; ++i) SetCell(i, symbols::Blank, 0);
    engine_.EntryState = 0;  // the next digit starts a new number without lifting the stack
  } else if (engine_.ProgMode != 0) {
    for (int i = 0; i < CellCount; ++i) SetCell(i, symbols::Blank, 0);
    const int pc = engine_.PC;
    // Codes outside the list (PC below 0 or above 179) leave the blanked cell blank.
    SetCell(11, pc % 10, 0);
    SetCell(10, pc / 10, 0);
    for (int i = 0; i < 3; ++i) {
      // The three steps before PC, the newest on the left: PC 2 puts Prog[1] in cells 1 and 2,
      // Prog[0] in cells 4 and 5, and skips k = -1.
      const long long k = static_cast<long long>(pc) - 1 - i;  // PC may be any int
      if (k < 0 || k >= TCalcEngine::ProgSize) continue;
      const int code = engine_.Prog[static_cast<size_t>(k)];
      // A code shows as two hex digits: 0x5A selects symbols 5 and 10.
      SetCell(3 * i + 1, code >> 4, 0);
      SetCell(3 * i + 2, code & 15, 0);
    }
  } else {
    if (engine_.X < 0) SetCell(0, symbols::Minus, 0);
    for (int i = 0; i < TCalcEngine::DigitCount; ++i)
      SetCell(i + 1, engine_.Digits[i], i == engine_.DecPos ? 1 : 0);
  }
}

void TIndicatorDriver::SetHexShapes(int selection) {
  if (!attached_) return;
  SegmentCell& first = *cells_[0];
  if (selection == 0) {
    first.ReplaceSymbol(10, "G");
    first.ReplaceSymbol(11, "DEF");
    first.ReplaceSymbol(13, "AEF");
  } else if (selection == 1) {
    first.ReplaceSymbol(10, "ABCEFG");
    first.ReplaceSymbol(11, "CDEFG");
    first.ReplaceSymbol(13, "BCDEG");
  }
  for (int i = 1; i < CellCount; ++i) cells_[static_cast<size_t>(i)]->SetSymbols(first.Symbols());
  Refresh();
}
