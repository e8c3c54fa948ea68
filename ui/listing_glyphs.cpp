/*
 * Turns calculator program codes into the small pictures a listing line shows: at most three key
 * faces, legends or hex letters, each with its position. A cell is first judged to be an address
 * or a command by the cell before it. Addresses become hex digits, codes 0 to 9 a single digit
 * face, and other commands are looked up in a constant table of key sequences. Nothing is painted
 * here and no state is kept, so the result depends only on the cells passed in.
 */
#include "listing_glyphs.h"

#include <cstdio>

namespace listing {

namespace {

// Keys by Tag (column + 5 * row).
// clang-format off
enum : int8_t {
  kF = 0, kStepFwd = 1, kStepBack = 2, kReturn = 3, kRunStop = 4,
  kK = 5, kRecall = 6, kStore = 7, kGoto = 8, kCall = 9,
  // The digit rows run downwards from 7, so a digit is not its own Tag; DigitKey translates it,
  // for example 7 to Tag 10 and 0 to Tag 25.
  k7 = 10, k8 = 11, k9 = 12, kMinus = 13, kDivide = 14,
  k4 = 15, k5 = 16, k6 = 17, kPlus = 18, kMultiply = 19,
  k1 = 20, k2 = 21, k3 = 22, kSwap = 23, kEnter = 24,
  k0 = 25, kPoint = 26, kSign = 27, kExp = 28, kClear = 29,
};
// clang-format on

constexpr int8_t DigitKey[10] = {k0, k1, k2, k3, k4, k5, k6, k7, k8, k9};

// pReg names no key: its digit comes from the low four bits of the code, so its tag is not read.
enum PartKind : int8_t { pNone, pFace, pF, pK, pReg };

struct Part {
  PartKind kind;
  int8_t tag;
};

// Both ends of the range are inclusive. Ranges with a Reg part stop at low digit E, because
// AddHexDigit draws nothing for 15.
struct Entry {
  int lo, hi;  // code range
  Part p[3];
};

constexpr Part N{pNone, 0};
constexpr Part Face(int8_t t) { return {pFace, t}; }
constexpr Part FL(int8_t t) { return {pF, t}; }
constexpr Part KL(int8_t t) { return {pK, t}; }
constexpr Part Reg{pReg, 0};

// Where a legend sits: F legends x<0, x=0, x>=0, x!=0 on the step, return and run keys; L0..L3
// on the register and jump keys; the function legends on the digit and operation keys.
constexpr Entry Table[] = {
    {0x0A, 0x0A, {Face(kPoint), N, N}},
    {0x0B, 0x0B, {Face(kSign), N, N}},
    {0x0C, 0x0C, {Face(kExp), N, N}},
    {0x0D, 0x0D, {Face(kClear), N, N}},
    {0x0E, 0x0E, {Face(kEnter), N, N}},
    {0x0F, 0x0F, {Face(kF), FL(kEnter), N}},  // Bx
    {0x10, 0x10, {Face(kPlus), N, N}},
    {0x11, 0x11, {Face(kMinus), N, N}},
    {0x12, 0x12, {Face(kMultiply), N, N}},
    {0x13, 0x13, {Face(kDivide), N, N}},
    {0x14, 0x14, {Face(kSwap), N, N}},
    {0x15, 0x15, {Face(kF), FL(k0), N}},         // 10^x
    {0x16, 0x16, {Face(kF), FL(k1), N}},         // e^x
    {0x17, 0x17, {Face(kF), FL(k2), N}},         // lg
    {0x18, 0x18, {Face(kF), FL(k3), N}},         // ln
    {0x19, 0x19, {Face(kF), FL(k4), N}},         // arcsin
    {0x1A, 0x1A, {Face(kF), FL(k5), N}},         // arccos
    {0x1B, 0x1B, {Face(kF), FL(k6), N}},         // arctg
    {0x1C, 0x1C, {Face(kF), FL(k7), N}},         // sin
    {0x1D, 0x1D, {Face(kF), FL(k8), N}},         // cos
    {0x1E, 0x1E, {Face(kF), FL(k9), N}},         // tg
    {0x20, 0x20, {Face(kF), FL(kPlus), N}},      // pi
    {0x21, 0x21, {Face(kF), FL(kMinus), N}},     // sqrt
    {0x22, 0x22, {Face(kF), FL(kMultiply), N}},  // x^2
    {0x23, 0x23, {Face(kF), FL(kDivide), N}},    // 1/x
    {0x24, 0x24, {Face(kF), FL(kSwap), N}},      // x^y
    {0x25, 0x25, {Face(kF), FL(kPoint), N}},     // rotate
    {0x26, 0x26, {Face(kK), KL(kPlus), N}},      // ->deg min
    {0x2A, 0x2A, {Face(kK), KL(k3), N}},         // <-deg min sec
    {0x30, 0x30, {Face(kK), KL(kSwap), N}},      // ->deg min sec
    {0x31, 0x31, {Face(kK), KL(k4), N}},         // |x|
    {0x32, 0x32, {Face(kK), KL(k5), N}},         // sign
    {0x33, 0x33, {Face(kK), KL(k6), N}},         // <-deg min
    {0x34, 0x34, {Face(kK), KL(k7), N}},         // [x]
    {0x35, 0x35, {Face(kK), KL(k8), N}},         // {x}
    {0x36, 0x36, {Face(kK), KL(k9), N}},         // max
    {0x37, 0x37, {Face(kK), KL(kPoint), N}},     // and
    {0x38, 0x38, {Face(kK), KL(kSign), N}},      // or
    {0x39, 0x39, {Face(kK), KL(kExp), N}},       // xor
    {0x3A, 0x3A, {Face(kK), KL(kClear), N}},     // inv
    {0x3B, 0x3B, {Face(kK), KL(kEnter), N}},     // random
    {0x40, 0x4E, {Face(kStore), Reg, N}},
    {0x50, 0x50, {Face(kRunStop), N, N}},
    {0x51, 0x51, {Face(kGoto), N, N}},
    {0x52, 0x52, {Face(kReturn), N, N}},
    {0x53, 0x53, {Face(kCall), N, N}},
    {0x54, 0x54, {Face(kK), KL(k0), N}},         // nop
    {0x57, 0x57, {Face(kF), FL(kRunStop), N}},   // x!=0
    {0x58, 0x58, {Face(kF), FL(kGoto), N}},      // L2
    {0x59, 0x59, {Face(kF), FL(kReturn), N}},    // x>=0
    {0x5A, 0x5A, {Face(kF), FL(kCall), N}},      // L3
    {0x5B, 0x5B, {Face(kF), FL(kStore), N}},     // L1
    {0x5C, 0x5C, {Face(kF), FL(kStepFwd), N}},   // x<0
    {0x5D, 0x5D, {Face(kF), FL(kRecall), N}},    // L0
    {0x5E, 0x5E, {Face(kF), FL(kStepBack), N}},  // x=0
    {0x60, 0x6E, {Face(kRecall), Reg, N}},
    {0x70, 0x7E, {Face(kK), FL(kRunStop), Reg}},  // K x!=0
    {0x80, 0x8E, {Face(kK), Face(kGoto), Reg}},
    {0x90, 0x9E, {Face(kK), FL(kReturn), Reg}},  // K x>=0
    {0xA0, 0xAE, {Face(kK), Face(kCall), Reg}},
    {0xB0, 0xBE, {Face(kK), Face(kStore), Reg}},
    {0xC0, 0xCE, {Face(kK), FL(kStepFwd), Reg}},  // K x<0
    {0xD0, 0xDE, {Face(kK), Face(kRecall), Reg}},
    {0xE0, 0xEE, {Face(kK), FL(kStepBack), Reg}},  // K x=0
};

// Splits the Tag back into column and row: kSwap, 23, gives column 3 and row 4. A glyph after the
// third is dropped silently, so count stays within three.
void AddPicture(LineGlyphs& out, GlyphKind kind, int tag, int x, int y) {
  if (out.count >= 3) return;
  out.items[out.count++] = Glyph{kind, tag % 5, tag / 5, 0, x, y};
}

}  // namespace

// Values 0 to 9 use the face of the digit key, 10 to 14 become the letters A to E, and any other
// value adds nothing. The letter branch bypasses AddPicture and therefore repeats its limit of
// three.
void AddHexDigit(LineGlyphs& out, int value, int x) {
  if (value >= 0 && value <= 9) {
    AddPicture(out, GlyphKind::Face, DigitKey[value], x, 0);
  } else if (value >= 10 && value <= 14 && out.count < 3) {
    out.items[out.count++] = Glyph{GlyphKind::Letter, 0, 0, char('A' + value - 10), x + 10, 3};
  }
}

// Looks only at the preceding cell: 0x51, 0x53 and 0x57 to 0x5E are followed by an address. Cell 0
// has no predecessor, so it is a command.
bool IsAddressCell(const int16_t* prog, int line) {
  if (line <= 0 || line > 104) return false;
  const int prev = prog[line - 1];
  return prev == 0x51 || prev == 0x53 || (prev >= 0x57 && prev <= 0x5E);
}

// Address cells return before the table is consulted, so 0x51 as an address shows the digits 5 and
// 1, not the kGoto face. A command code that no entry covers gives an empty result.
LineGlyphs GlyphsForCode(int code, bool addressCell) {
  LineGlyphs out;
  if (addressCell) {
    if (code >= 0) {  // digits beyond 0..14 (a negative cell too) draw nothing
      // For 0x5A the quotient 5 gives a digit face and the remainder 10 the letter A.
      AddHexDigit(out, code / 16, PlaceX[0]);
      AddHexDigit(out, code % 16, PlaceX[1]);
    }
    return out;
  }
  if (code >= 0 && code <= 9) {
    AddPicture(out, GlyphKind::Face, DigitKey[code], PlaceX[0], 0);
    return out;
  }
  // The ranges do not overlap, so the search can stop at the first match.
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
        case pReg:
          // For 0x6B this passes 11, which puts the letter B after the kRecall face.
          AddHexDigit(out, code & 0x0F, PlaceX[i]);
          break;
      }
    }
    break;
  }
  return out;
}

LineGlyphs GlyphsForLine(const int16_t* prog, int line) {
  if (line < 0 || line > 104) return LineGlyphs{};
  return GlyphsForCode(prog[line], IsAddressCell(prog, line));
}

// Prints at least two digits, so 5 becomes 05. Negative codes are cut to 16 bits to match the
// width of a program cell: -1 gives FFFF, not eight digits.
std::string HexText(int code) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02X", unsigned(code) & (code < 0 ? 0xFFFFu : 0xFFFFFFFFu));
  return buf;
}

}  // namespace listing
