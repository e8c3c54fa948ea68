/*
 * Reads the cells' lit segments back into a line of text without asking the engine. The lit bits
 * of a cell are masked with the segments it has, then looked up in one shape table. The whole
 * display is examined first, since a lit point or the error word decides whether shapes are read
 * as number characters or as hex digits.
 */
#include "indicator_text.h"

#include <array>

namespace {

struct Shape {
  const char* letters;
  const char* looks;  // what a reader of a number sees
  const char* hex;    // the hex digit it stands for in a program code
};

// The digits, then both hex-digit shape sets.
const Shape kShapes[] = {
    {"ABCDEF", "0", "0"},  {"BC", "1", "1"},     {"ABGED", "2", "2"},  {"ABGCD", "3", "3"},
    {"FGBC", "4", "4"},    {"AFGCD", "5", "5"},  {"AFEDCG", "6", "6"}, {"ABC", "7", "7"},
    {"ABCDEFG", "8", "8"}, {"GFABCD", "9", "9"}, {"G", "-", "A"},      {"FED", "L", "B"},
    {"AFED", "C", "C"},    {"AFE", "Г", "D"},    {"AFEDG", "E", "E"},  {"AFEG", "F", "F"},
    {"ABCEFG", "A", "A"},  {"CDEFG", "b", "B"},  {"BCDEG", "d", "D"},  {"", " ", " "},
};

TIndiSegments Visible(const SegmentCell* c) {
  return c == nullptr ? 0 : static_cast<TIndiSegments>(c->OnSegments() & c->ExSegments());
}

bool IsSignCell(const SegmentCell* c) {
  // The point is masked out, so a cell with G alone or with G and the point counts.
  return c != nullptr && (c->ExSegments() & ~segH & 0xFF) == segG;
}

bool ShowsErrorWord(const TIndicatorDriver::Cells& cells) {
  const TIndiSegments ge = segA | segE | segF;
  const std::array<TIndiSegments, 5> word = {SegmentsOfSymbol("AFEDG"), ge, ge,
                                             SegmentsOfSymbol("ABCDEF"), ge};
  // The word starts at cell 1, after the sign. Whole masks are compared, so a lit point in one of
  // these five cells breaks the match.
  for (size_t i = 0; i < word.size(); ++i)
    if (Visible(cells[i + 1]) != word[i]) return false;
  return true;
}

}  // namespace

std::string SegmentGlyph(TIndiSegments visible, bool hex_codes) {
  const TIndiSegments bars = visible & ~segH & 0xFF;
  // Both shape sets share this table: FED and CDEFG each give B as a hex code, but L and b in a
  // number.
  for (const Shape& s : kShapes)
    if (SegmentsOfSymbol(s.letters) == bars) return hex_codes ? s.hex : s.looks;
  return "?";
}

std::string IndicatorText(const TIndicatorDriver::Cells& cells) {
  bool any_point = false;
  for (const SegmentCell* c : cells) any_point = any_point || (Visible(c) & segH) != 0;
  const bool error_word = ShowsErrorWord(cells);
  const bool hex_codes = !any_point && !error_word;

  std::string text;
  for (size_t i = 0; i < cells.size(); ++i) {
    const TIndiSegments v = Visible(cells[i]);
    if (error_word && i >= 1 && i <= 5) {
      static const char* const kWord[] = {"Е", "Г", "Г", "О", "Г"};
      text += kWord[i - 1];
    } else if (IsSignCell(cells[i])) {
      text += (v & segG) != 0 ? "-" : " ";
    } else {
      text += SegmentGlyph(v, hex_codes);
    }
    if ((v & segH) != 0) text += '.';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string IndicatorText(const TIndicatorDriver& driver) {
  if (!driver.Attached()) return "";
  TIndicatorDriver::Cells cells{};
  for (int i = 0; i < TIndicatorDriver::CellCount; ++i)
    cells[static_cast<size_t>(i)] = driver.Cell(i);
  return IndicatorText(cells);
}
