/*
 * Turns symbol strings into segment sets, works out the segment outlines and applies changes to a
 * cell. A symbol index picks a string from the list, SegmentsOfSymbol turns it into bits, and
 * these replace the lit set; an edit of the list takes the same path again for the current index.
 * New state is stored before OnChange runs and the repaint request comes last, so both callbacks
 * see the new value.
 */
#include "seg_cell.h"

namespace {

// The position is the digit shown, 0 to 9. Letter order inside a string is free, since the letters
// are ORed together.
const char* const kDefaultSymbols[] = {"ABCDEF", "BC",     "ABGED", "ABGCD",   "FGBC",
                                       "AFGCD",  "AFEDCG", "ABC",   "ABCDEFG", "GFABCD"};

// A bar lying from tip (x, y) to tip (x + n, y), d being the half stroke.
SegPolygon HorLine(int x, int y, int n, int d) {
  return {{x, y},     {x + d, y - d},     {x + n - d, y - d},
          {x + n, y}, {x + n - d, y + d}, {x + d, y + d}};
}

// A bar standing from tip (x, y) to tip (x, y + n).
SegPolygon VerLine(int x, int y, int n, int d) {
  return {{x, y},     {x + d, y + d},     {x + d, y + n - d},
          {x, y + n}, {x - d, y + n - d}, {x - d, y + d}};
}

// The comma: pointed top, straight right edge, lower edge slanting down to the left.
SegPolygon Point(int x, int y, int n, int d) {
  return {{x, y}, {x + d, y + d}, {x + d, y + n - d}, {x - d, y + n + d}, {x - d, y + d}};
}

}  // namespace

// With the default 25 x 41 cell and stroke 3: d = 1, m = 2, hm = 19, hlen = 16, vlen = 15. A then
// runs from x = 3 to 19 at y = 2, and B stands at x = 20 from y = 3 to 18, so neighbouring tips
// stay one pixel apart in each direction.
std::array<SegPolygon, SegmentCount> SegmentPolygons(int w, int h, int l) {
  const int d = l / 2;
  const int m = l / 2 + l % 2;
  const int hm = (h - l) / 2;
  const int hlen = w - l - 2 * m - 2;
  const int vlen = hm - m - 2;
  return {
      HorLine(m + 1, m, hlen, d),             // A
      VerLine(w - l - m, m + 1, vlen, d),     // B
      VerLine(w - l - m, hm + 1, vlen, d),    // C
      HorLine(m + 1, h - l - m, hlen, d),     // D
      VerLine(m, hm + 1, vlen, d),            // E
      VerLine(m, m + 1, vlen, d),             // F
      HorLine(m + 1, hm, hlen, d),            // G
      Point(w - m, h - 2 * l, 2 * l - m, d),  // H
  };
}

TIndiSegments SegmentsOfSymbol(const std::string& symbol) {
  TIndiSegments s = 0;
  for (char c : symbol) {
    if (c >= 'a' && c <= 'g') c = static_cast<char>(c - 'a' + 'A');
    // "BC" gives 0x02 | 0x04 = 0x06. The range ends at G, so a symbol cannot set the point bit.
    if (c >= 'A' && c <= 'G') s |= static_cast<TIndiSegments>(1u << (c - 'A'));
  }
  return s;
}

SegmentCell::SegmentCell() : symbols_(std::begin(kDefaultSymbols), std::end(kDefaultSymbols)) {}

void SegmentCell::SetOnPenColor(uint32_t c) {
  on_pen_ = c;
  RequestRepaint();
}

void SegmentCell::SetOffPenColor(uint32_t c) {
  off_pen_ = c;
  RequestRepaint();
}

void SegmentCell::SetOnBrushColor(uint32_t c) {
  on_brush_ = c;
  RequestRepaint();
}

void SegmentCell::SetOffBrushColor(uint32_t c) {
  off_brush_ = c;
  RequestRepaint();
}

void SegmentCell::SetOnSegments(TIndiSegments s) {
  on_ = s;
  if (OnChange) OnChange(*this);
  RequestRepaint();
}

void SegmentCell::SetExSegments(TIndiSegments s) {
  ex_ = s;
  RequestRepaint();
}

void SegmentCell::SetSymbols(const std::vector<std::string>& list) {
  symbols_ = list;
  SymbolsChanged();
}

bool SegmentCell::ReplaceSymbol(int index, const std::string& symbol) {
  if (index < 0 || index >= static_cast<int>(symbols_.size())) return false;
  symbols_[static_cast<size_t>(index)] = symbol;
  SymbolsChanged();
  return true;
}

void SegmentCell::AppendSymbol(const std::string& symbol) {
  symbols_.push_back(symbol);
  SymbolsChanged();
}

bool SegmentCell::RemoveSymbol(int index) {
  if (index < 0 || index >= static_cast<int>(symbols_.size())) return false;
  // Later symbols move down one place while symbol_index_ stays, so the current index may now
  // select the symbol that followed.
  symbols_.erase(symbols_.begin() + index);
  SymbolsChanged();
  return true;
}

void SegmentCell::SetSymbolIndex(int v) {
  symbol_index_ = v;
  // The index is already stored here, so a later change of the list can bring it into range: index
  // 10 does nothing with ten symbols, but the next AppendSymbol lights the new one.
  if (v < 0 || v >= static_cast<int>(symbols_.size())) return;
  const TIndiSegments s = SegmentsOfSymbol(symbols_[static_cast<size_t>(v)]);
  // The comparison includes the point: 0x86 lit against 0x06 for "BC" counts as a change and puts
  // the point out.
  if (s == on_) return;
  on_ = s;
  if (OnChange) OnChange(*this);
  RequestRepaint();
}

void SegmentCell::SetLineWidth(int w) {
  if (w == line_width_) return;
  if (w > 0) line_width_ = w;
  RequestRepaint();
}
