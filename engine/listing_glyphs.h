// What one line of the program listing shows, as plain data: which key faces, legends and
// letters stand at which place. The listing's painter, the listing text and the tests read
// this table, so the spelling of every code can be checked without pixels.
#pragma once

#include <cstdint>
#include <string>

namespace listing {

enum class GlyphKind {
  Face,     // the face picture of key (column, row), 28 x 18
  FLegend,  // the yellow F legend picture above key (column, row), 22 x 9
  KLegend,  // the cyan K legend picture above key (column, row), 22 x 9
  Letter,   // a Latin capital letter written as text (registers and address digits a..e)
};

struct Glyph {
  GlyphKind kind;
  int column;   // key column 0..4 (pictures only)
  int row;      // key row 0..5 (pictures only)
  char letter;  // 'A'..'E' (Letter only)
  int x;        // left edge within the line
  int y;        // top edge relative to the line's top
};

struct LineGlyphs {
  int count = 0;
  Glyph items[3] = {};
};

// Left edges of the three places of a line, and where the hex code's text starts (from the
// line's right edge) and the step number's text starts.
constexpr int PlaceX[3] = {30, 57, 84};
constexpr int LegendDY = 5;  // legends sit lower than faces
constexpr int NumberX = 3;   // step number
constexpr int TextDY = 2;    // step number and hex code
constexpr int CodeFromRight = 18;
constexpr int LineHeight = 18;

// Address digit or register: 0..9 as the face of that digit key at (x, 0); 10..14 as the
// letter A..E at (x + 10, 3); anything else adds nothing.
void AddHexDigit(LineGlyphs& out, int value, int x);

// True when step `line` holds the address byte of the jump, call or loop stored before it: the
// cell before holds a code whose operand (OperandOf) is an address. Only that cell is looked at.
bool IsAddressCell(const int16_t* prog, int line);

// The pictures of a stored code. `addressCell` draws the code as two address digits.
LineGlyphs GlyphsForCode(int code, bool addressCell);

// GlyphsForCode for step `line` of `prog` (105 cells).
LineGlyphs GlyphsForLine(const int16_t* prog, int line);

// The hex code as the listing writes it: upper case, at least two digits. Negative cells show
// their 16-bit pattern, as the cell holds it.
std::string HexText(int code);

}  // namespace listing
