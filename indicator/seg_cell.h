// One character cell of a seven-segment indicator, without any drawing toolkit: the symbol
// list, the lit and the existing segments, the colours and the outline of every segment.
// TSegIndi (ui/) owns one of these and paints it; the indicator driver and the headless tools
// work on this class alone.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A segment; a set of segments is one byte with these bits.
enum TIndiSegment : uint8_t {
  segA = 0x01,  // top bar
  segB = 0x02,  // upper right bar
  segC = 0x04,  // lower right bar
  segD = 0x08,  // bottom bar
  segE = 0x10,  // lower left bar
  segF = 0x20,  // upper left bar
  segG = 0x40,  // middle bar
  segH = 0x80,  // decimal point
};
using TIndiSegments = uint8_t;
constexpr TIndiSegments AllSegments = 0xFF;
constexpr int SegmentCount = 8;

struct SegPoint {
  int x;
  int y;
  bool operator==(const SegPoint& o) const { return x == o.x && y == o.y; }
};
using SegPolygon = std::vector<SegPoint>;

// The outlines of segA..segH (index k is the segment of bit 1 << k) for a cell of width w,
// height h and stroke width l, corner by corner in drawing order.
std::array<SegPolygon, SegmentCount> SegmentPolygons(int w, int h, int l);

// The segments a symbol string lights: letters A..G in either case; anything else, the
// letter H included, is ignored.
TIndiSegments SegmentsOfSymbol(const std::string& symbol);

class SegmentCell {
 public:
  static constexpr int DefaultWidth = 25;
  static constexpr int DefaultHeight = 41;
  static constexpr int DefaultLineWidth = 3;
  // Plain stand-ins for the system's button-text and grey-text colours; a widget that owns
  // the cell replaces them with its palette's colours.
  static constexpr uint32_t DefaultOnColor = 0x000000;
  static constexpr uint32_t DefaultOffColor = 0x808080;

  SegmentCell();
  SegmentCell(const SegmentCell&) = delete;
  SegmentCell& operator=(const SegmentCell&) = delete;

  // Colours as 0xRRGGBB. Setting one requests a repaint.
  uint32_t OnPenColor() const { return on_pen_; }
  uint32_t OffPenColor() const { return off_pen_; }
  uint32_t OnBrushColor() const { return on_brush_; }
  uint32_t OffBrushColor() const { return off_brush_; }
  void SetOnPenColor(uint32_t c);
  void SetOffPenColor(uint32_t c);
  void SetOnBrushColor(uint32_t c);
  void SetOffBrushColor(uint32_t c);

  // The lit segments. Assigning always tells OnChange, even when the set is unchanged.
  TIndiSegments OnSegments() const { return on_; }
  void SetOnSegments(TIndiSegments s);

  // The segments that exist; the others are never drawn, lit or not.
  TIndiSegments ExSegments() const { return ex_; }
  void SetExSegments(TIndiSegments s);

  // The symbol list. Every change to it (SetSymbols, ReplaceSymbol, AppendSymbol,
  // RemoveSymbol) selects the current SymbolIndex again, which puts out a lit point.
  const std::vector<std::string>& Symbols() const { return symbols_; }
  void SetSymbols(const std::vector<std::string>& list);
  // Index outside the list: nothing changes and false is returned.
  bool ReplaceSymbol(int index, const std::string& symbol);
  void AppendSymbol(const std::string& symbol);
  bool RemoveSymbol(int index);

  // Selects a symbol: its segments replace the lit set (point included). An index outside
  // the list is stored but changes nothing; an unchanged set tells nobody.
  int SymbolIndex() const { return symbol_index_; }
  void SetSymbolIndex(int v);

  // Stroke width in pixels; values of 0 or less are ignored.
  int LineWidth() const { return line_width_; }
  void SetLineWidth(int w);

  // The outlines for this cell's stroke width at the given size.
  std::array<SegPolygon, SegmentCount> Polygons(int w, int h) const {
    return SegmentPolygons(w, h, line_width_);
  }

  // Told when OnSegments is assigned or changes through SymbolIndex.
  std::function<void(SegmentCell&)> OnChange;
  // Asked to redraw the whole cell later; a widget coalesces several requests into one paint.
  std::function<void()> RepaintRequest;

 private:
  void RequestRepaint() const {
    if (RepaintRequest) RepaintRequest();
  }
  void SymbolsChanged() { SetSymbolIndex(symbol_index_); }

  uint32_t on_pen_ = DefaultOnColor;
  uint32_t off_pen_ = DefaultOffColor;
  uint32_t on_brush_ = DefaultOnColor;
  uint32_t off_brush_ = DefaultOffColor;
  TIndiSegments on_ = segA | segB | segC | segD | segE | segF;
  TIndiSegments ex_ = AllSegments;
  std::vector<std::string> symbols_;
  int symbol_index_ = 0;
  int line_width_ = DefaultLineWidth;
};
