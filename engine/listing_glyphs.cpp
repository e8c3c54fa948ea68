/*
 * Turns stored program codes into the pictures and letters of a listing line, at most three to a
 * line. GlyphsForLine checks the step number, lets IsAddressCell judge from the cell before
 * whether this one is an address byte, and hands the code to GlyphsForCode, which splits it into
 * two hex digits or looks it up in a table of code ranges. OperandOf decides both what counts as
 * an address cell and which codes get a register digit. Nothing is kept between calls.
 */
#include "listing_glyphs.h"

#include <cstdio>

#include "key_table.h"
#include "opcodes.h"

namespace listing {

namespace {

enum PartKind : int8_t { pNone, pFace, pF, pK };

// The tag is a key index, column + 5 * row. An unused part has tag 0, which is also the F key, so
// the kind has to be tested before the tag is used.
struct Part {
  PartKind kind;
  int8_t tag;
};

struct Entry {
  // Both ends belong to the range. Register operations stop at a low digit of E, so 0x4F matches
  // no row and draws nothing.
  int lo, hi;  // code range
  // Part i is drawn at PlaceX[i]. Used parts must come first and N last, because the register
  // digit takes the place numbered by the count of parts drawn.
  Part p[3];
};

constexpr Part N{pNone, 0};
constexpr Part Face(int8_t t) { return {pFace, t}; }
constexpr Part FL(int8_t t) { return {pF, t}; }
constexpr Part KL(int8_t t) { return {pK, t}; }

// Where a legend sits: F legends x<0, x=0, x>=0, x!=0 on the step, return and run keys; L0..L3
// on the register and jump keys; the function legends on the digit and operation keys. A code
// that names a register shows it after these, at the next place.
constexpr Entry Table[] = {
    {0x0A, 0x0A, {Face(keys::Point), N, N}},
    {0x0B, 0x0B, {Face(keys::ChangeSign), N, N}},
    {0x0C, 0x0C, {Face(keys::Exponent), N, N}},
    {0x0D, 0x0D, {Face(keys::Clear), N, N}},
    {0x0E, 0x0E, {Face(keys::Enter), N, N}},
    {0x0F, 0x0F, {Face(keys::F), FL(keys::Enter), N}},  // Bx
    {0x10, 0x10, {Face(keys::Plus), N, N}},
    {0x11, 0x11, {Face(keys::Minus), N, N}},
    {0x12, 0x12, {Face(keys::Multiply), N, N}},
    {0x13, 0x13, {Face(keys::Divide), N, N}},
    {0x14, 0x14, {Face(keys::Swap), N, N}},
    {0x15, 0x15, {Face(keys::F), FL(keys::D0), N}},          // 10^x
    {0x16, 0x16, {Face(keys::F), FL(keys::D1), N}},          // e^x
    {0x17, 0x17, {Face(keys::F), FL(keys::D2), N}},          // lg
    {0x18, 0x18, {Face(keys::F), FL(keys::D3), N}},          // ln
    {0x19, 0x19, {Face(keys::F), FL(keys::D4), N}},          // arcsin
    {0x1A, 0x1A, {Face(keys::F), FL(keys::D5), N}},          // arccos
    {0x1B, 0x1B, {Face(keys::F), FL(keys::D6), N}},          // arctg
    {0x1C, 0x1C, {Face(keys::F), FL(keys::D7), N}},          // sin
    {0x1D, 0x1D, {Face(keys::F), FL(keys::D8), N}},          // cos
    {0x1E, 0x1E, {Face(keys::F), FL(keys::D9), N}},          // tg
    {0x20, 0x20, {Face(keys::F), FL(keys::Plus), N}},        // pi
    {0x21, 0x21, {Face(keys::F), FL(keys::Minus), N}},       // sqrt
    {0x22, 0x22, {Face(keys::F), FL(keys::Multiply), N}},    // x^2
    {0x23, 0x23, {Face(keys::F), FL(keys::Divide), N}},      // 1/x
    {0x24, 0x24, {Face(keys::F), FL(keys::Swap), N}},        // x^y
    {0x25, 0x25, {Face(keys::F), FL(keys::Point), N}},       // rotate
    {0x26, 0x26, {Face(keys::K), KL(keys::Plus), N}},        // ->deg min
    {0x2A, 0x2A, {Face(keys::K), KL(keys::D3), N}},          // <-deg min sec
    {0x30, 0x30, {Face(keys::K), KL(keys::Swap), N}},        // ->deg min sec
    {0x31, 0x31, {Face(keys::K), KL(keys::D4), N}},          // |x|
    {0x32, 0x32, {Face(keys::K), KL(keys::D5), N}},          // sign
    {0x33, 0x33, {Face(keys::K), KL(keys::D6), N}},          // <-deg min
    {0x34, 0x34, {Face(keys::K), KL(keys::D7), N}},          // [x]
    {0x35, 0x35, {Face(keys::K), KL(keys::D8), N}},          // {x}
    {0x36, 0x36, {Face(keys::K), KL(keys::D9), N}},          // max
    {0x37, 0x37, {Face(keys::K), KL(keys::Point), N}},       // and
    {0x38, 0x38, {Face(keys::K), KL(keys::ChangeSign), N}},  // or
    {0x39, 0x39, {Face(keys::K), KL(keys::Exponent), N}},    // xor
    {0x3A, 0x3A, {Face(keys::K), KL(keys::Clear), N}},       // inv
    {0x3B, 0x3B, {Face(keys::K), KL(keys::Enter), N}},       // random
    {0x40, 0x4E, {Face(keys::Store), N, N}},
    {0x50, 0x50, {Face(keys::RunStop), N, N}},
    {0x51, 0x51, {Face(keys::Goto), N, N}},
    {0x52, 0x52, {Face(keys::Return), N, N}},
    {0x53, 0x53, {Face(keys::Call), N, N}},
    {0x54, 0x54, {Face(keys::K), KL(keys::D0), N}},           // nop
    {0x57, 0x57, {Face(keys::F), FL(keys::RunStop), N}},      // x!=0
    {0x58, 0x58, {Face(keys::F), FL(keys::Goto), N}},         // L2
    {0x59, 0x59, {Face(keys::F), FL(keys::Return), N}},       // x>=0
    {0x5A, 0x5A, {Face(keys::F), FL(keys::Call), N}},         // L3
    {0x5B, 0x5B, {Face(keys::F), FL(keys::Store), N}},        // L1
    {0x5C, 0x5C, {Face(keys::F), FL(keys::StepForward), N}},  // x<0
    {0x5D, 0x5D, {Face(keys::F), FL(keys::Recall), N}},       // L0
    {0x5E, 0x5E, {Face(keys::F), FL(keys::StepBack), N}},     // x=0
    {0x60, 0x6E, {Face(keys::Recall), N, N}},
    {0x70, 0x7E, {Face(keys::K), FL(keys::RunStop), N}},  // K x!=0
    {0x80, 0x8E, {Face(keys::K), Face(keys::Goto), N}},
    {0x90, 0x9E, {Face(keys::K), FL(keys::Return), N}},  // K x>=0
    {0xA0, 0xAE, {Face(keys::K), Face(keys::Call), N}},
    {0xB0, 0xBE, {Face(keys::K), Face(keys::Store), N}},
    {0xC0, 0xCE, {Face(keys::K), FL(keys::StepForward), N}},  // K x<0
    {0xD0, 0xDE, {Face(keys::K), Face(keys::Recall), N}},
    {0xE0, 0xEE, {Face(keys::K), FL(keys::StepBack), N}},  // K x=0
};

// Splits the tag into key column and row: tag 28 gives column 3, row 5. The tag must be a real key
// index, as -1 would give column -1. A fourth item is dropped.
void AddPicture(LineGlyphs& out, GlyphKind kind, int tag, int x, int y) {
  if (out.count >= 3) return;
  out.items[out.count++] = Glyph{kind, tag % 5, tag / 5, 0, x, y};
}

}  // namespace

void AddHexDigit(LineGlyphs& out, int value, int x) {
  if (value >= 0 && value <= 9) {
    AddPicture(out, GlyphKind::Face, keys::TagOfDigit(value), x, 0);
  } else if (value >= 10 && value <= 14 && out.count < 3) {
    // Counting from 'A' makes 12 a C. This path bypasses AddPicture, hence its own test for a full
    // line.
    out.items[out.count++] = Glyph{GlyphKind::Letter, 0, 0, char('A' + value - 10), x + 10, 3};
  }
}

bool IsAddressCell(const int16_t* prog, int line) {
  // Step 0 has no cell before it, so this test also keeps the index line - 1 from going negative.
  if (line <= 0 || line > 104) return false;
  return OperandOf(prog[line - 1]) == TOperand::Address;
}

LineGlyphs GlyphsForCode(int code, bool addressCell) {
  LineGlyphs out;
  if (addressCell) {
    if (code >= 0) {  // digits beyond 0..14 (a negative cell too) draw nothing
      // 0xA4 gives 10 and 4: the letter A at x 40 and the face of key 4 at x 57, meaning step 104.
      AddHexDigit(out, code / 16, PlaceX[0]);
      AddHexDigit(out, code % 16, PlaceX[1]);
    }
    return out;
  }
  // Digit codes have no rows in the table. Their tags are looked up because the keys do not stand
  // in digit order: code 7 is tag 10.
  if (code >= 0 && code <= 9) {
    AddPicture(out, GlyphKind::Face, keys::TagOfDigit(code), PlaceX[0], 0);
    return out;
  }
  for (const Entry& e : Table) {
    if (code < e.lo || code > e.hi) continue;
    for (int i = 0; i < 3; ++i) {
      const Part& p = e.p[i];
      switch (p.kind) {
        case pNone:
          break;
        case pFace:
          AddPicture(out, GlyphKind::Face, p.tag, PlaceX[i], 0);
          break;
        case pF:
          AddPicture(out, GlyphKind::FLegend, p.tag, PlaceX[i], LegendDY);
          break;
        case pK:
          AddPicture(out, GlyphKind::KLegend, p.tag, PlaceX[i], LegendDY);
          break;
      }
    }
    // The register goes to the next free place: 0x4C has one part, so its C lands at 57 + 10 = 67;
    // 0xB3 has two, so its 3 lands at 84. The count test keeps the PlaceX index in range, which
    // AddHexDigit could not do.
    if (OperandOf(code) == TOperand::Register && out.count < 3)
      AddHexDigit(out, ops::RegisterOf(code), PlaceX[out.count]);
    break;
  }
  return out;
}

LineGlyphs GlyphsForLine(const int16_t* prog, int line) {
  // Must come before prog[line] is read; a step outside the program gives an empty line.
  if (line < 0 || line > 104) return LineGlyphs{};
  return GlyphsForCode(prog[line], IsAddressCell(prog, line));
}

std::string HexText(int code) {
  char buf[16];
  // Unmasked, a negative code would print as eight digits; cut to 16 bits, -2 gives FFFE. The
  // width pads 5 to 05.
  std::snprintf(buf, sizeof buf, "%02X", unsigned(code) & (code < 0 ? 0xFFFFu : 0xFFFFFFFFu));
  return buf;
}

}  // namespace listing
