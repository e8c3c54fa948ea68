// Decides what the twelve indicator cells show: the error word, the programming display or
// the number, read from the engine. It holds no machine data; whoever changes the machine
// calls Refresh afterwards. Cells are set by the symbol codes of symbol_codes.h.
#pragma once

#include <array>

#include "seg_cell.h"

class TCalcEngine;

class TIndicatorDriver {
 public:
  static constexpr int CellCount = 12;
  using Cells = std::array<SegmentCell*, CellCount>;

  // Calls Refresh, which does nothing yet: there are no cells before Attach.
  explicit TIndicatorDriver(TCalcEngine& engine);

  // Takes the twelve cells (all non-null, owned by the caller and outliving this driver or
  // the next Attach) and sets them up: existing segments, the full symbol list, "0." shown.
  void Attach(const Cells& cells);
  bool Attached() const { return attached_; }
  SegmentCell* Cell(int i) const;

  // Cell i shows symbol `symbol`, with its point when `point` is 1. Nothing happens before
  // Attach or for a cell index outside 0..11.
  void SetCell(int i, int symbol, int point);
  // F in every cell (a minus in the sign cells); always followed by Refresh.
  void FillAll();
  // Shows the machine state.
  void Refresh();

  // The hex-digit shapes: selection 0 standard (-, L, Г), 1 alternative (A, b, d), any other
  // value leaves the list alone. Cell 0's list is edited, copied to cells 1..11 (which puts
  // every point out), then Refresh lights the points again.
  void SetHexShapes(int selection);

 private:
  void SetLit(int i, TIndiSegments s);

  TCalcEngine& engine_;
  Cells cells_{};
  bool attached_ = false;
};
