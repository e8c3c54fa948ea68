/*
 * Turns the indicator's text into words. The error word is answered first, and a text without a
 * point is passed on with its blanks tidied. Any other text is split into twelve cells, so that
 * sign, mantissa and exponent can be picked by position and put into the phrases that Text
 * supplies.
 */
#include "spoken_indicator.h"

#include <vector>

#include "catalogue.h"

namespace {

constexpr int Cells = 12, ExpSignCell = 9;

struct TCell {
  std::string Glyph = " ";  // one character, in UTF-8
  bool Point = false;
};

bool IsDigit(const std::string& glyph) {
  return glyph.size() == 1 && glyph[0] >= '0' && glyph[0] <= '9';
}

// The text with runs of blanks made one and none at either end.
std::string Simplified(const std::string& text) {
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (!blank) {
      out += c;
    } else if (!out.empty() && out.back() != ' ') {
      out += ' ';
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

std::string SpokenIndicator(const std::string& text) {
  if (text.find("ЕГГОГ") != std::string::npos) return Text(TText::SpokenError);
  // Without a lit point the indicator shows the step counter and program codes.
  if (text.find('.') == std::string::npos) return Simplified(text);

  std::vector<TCell> cells;
  for (size_t i = 0; i < text.size();) {
    size_t end = i + 1;  // one UTF-8 character: its lead byte and the continuation bytes
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    const std::string glyph = text.substr(i, end - i);
    if (glyph == "." && !cells.empty()) {
      cells.back().Point = true;
    } else {
      cells.push_back({glyph, false});
    }
    i = end;
  }
  // Restores the trailing blanks the text dropped, so the fixed indexes below exist even for a
  // short number; extra cells are cut off.
  cells.resize(Cells);

  const std::string point = Text(TText::DecimalSign);
  std::string mantissa;
  for (int i = 1; i < ExpSignCell; ++i) {
    if (cells[size_t(i)].Glyph != " ") mantissa += cells[size_t(i)].Glyph;
    if (cells[size_t(i)].Point) mantissa += point;
  }
  // A point after the last digit is not spoken: "5," becomes "5".
  if (mantissa.size() >= point.size() &&
      mantissa.compare(mantissa.size() - point.size(), point.size(), point) == 0)
    mantissa.resize(mantissa.size() - point.size());
  std::string spoken = cells[0].Glyph == "-" ? Text(TText::SpokenNegative, {mantissa}) : mantissa;

  std::string exponent;
  // Only digits count, so a blank exponent leaves this empty and no power is spoken. Below, "01"
  // becomes "1" and "00" keeps one zero.
  for (int i = ExpSignCell + 1; i < Cells; ++i)
    if (IsDigit(cells[size_t(i)].Glyph)) exponent += cells[size_t(i)].Glyph;
  if (!exponent.empty()) {
    while (exponent.size() > 1 && exponent[0] == '0') exponent.erase(0, 1);
    if (cells[size_t(ExpSignCell)].Glyph == "-") exponent = Text(TText::SpokenNegative, {exponent});
    spoken = Text(TText::SpokenPower, {spoken, exponent});
  }
  return spoken;
}
