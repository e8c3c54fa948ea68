// The listing's spelling of codes, checked through the glyph table the painter draws from.
#include "listing_glyphs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using listing::GlyphKind;

// One glyph written compactly: "M21@30" is the face of key (2, 1) at x 30, "Y03@57" an F
// legend, "B23@57" a K legend, "A@67" a letter; legends carry their 5-pixel drop, letters
// their (10, 3) offset, checked separately below.
std::string Describe(const listing::LineGlyphs& g) {
  std::string s;
  for (int i = 0; i < g.count; ++i) {
    const listing::Glyph& x = g.items[i];
    if (!s.empty()) s += ' ';
    switch (x.kind) {
      case GlyphKind::Face:
        s += 'M';
        break;
      case GlyphKind::FLegend:
        s += 'Y';
        break;
      case GlyphKind::KLegend:
        s += 'B';
        break;
      case GlyphKind::Letter:
        s += x.letter;
        break;
    }
    if (x.kind != GlyphKind::Letter) {
      s += char('0' + x.column);
      s += char('0' + x.row);
    }
    s += '@' + std::to_string(x.x);
  }
  return s;
}

struct CodeCase {
  int code;
  const char* glyphs;
};

TEST(ListingGlyphs, CodesSpelledAsKeys) {
  const CodeCase cases[] = {
      {0x00, "M05@30"},
      {0x07, "M02@30"},
      {0x09, "M22@30"},
      {0x0A, "M15@30"},
      {0x0D, "M45@30"},
      {0x0E, "M44@30"},
      {0x0F, "M00@30 Y44@57"},  // F Bx
      {0x10, "M33@30"},
      {0x14, "M34@30"},
      {0x15, "M00@30 Y05@57"},  // F 10^x
      {0x19, "M00@30 Y03@57"},  // F sin^-1
      {0x1E, "M00@30 Y22@57"},  // F tg
      {0x25, "M00@30 Y15@57"},  // F rotate
      {0x26, "M01@30 B33@57"},  // K ->deg min
      {0x2A, "M01@30 B24@57"},
      {0x30, "M01@30 B34@57"},
      {0x33, "M01@30 B23@57"},
      {0x3B, "M01@30 B44@57"},  // K random
      {0x40, "M21@30 M05@57"},  // X->П 0
      {0x49, "M21@30 M22@57"},
      {0x4B, "M21@30 B@67"},  // X->П b: the letter B
      {0x4E, "M21@30 E@67"},
      {0x50, "M40@30"},
      {0x51, "M31@30"},
      {0x52, "M30@30"},
      {0x53, "M41@30"},
      {0x54, "M01@30 B05@57"},  // K НОП
      {0x57, "M00@30 Y40@57"},  // F x!=0
      {0x58, "M00@30 Y31@57"},  // F L2
      {0x5A, "M00@30 Y41@57"},  // F L3
      {0x5D, "M00@30 Y11@57"},  // F L0
      {0x5E, "M00@30 Y20@57"},  // F x=0
      {0x63, "M11@30 M24@57"},  // П->X 3
      {0x6A, "M11@30 A@67"},
      {0x70, "M01@30 Y40@57 M05@84"},  // K x!=0 0
      {0x8C, "M01@30 M31@57 C@94"},    // K БП c
      {0x9E, "M01@30 Y30@57 E@94"},
      {0xA1, "M01@30 M41@57 M04@84"},  // K ПП 1
      {0xB2, "M01@30 M21@57 M14@84"},
      {0xC3, "M01@30 Y10@57 M24@84"},  // K, F legend x<0, face 3
      {0xD4, "M01@30 M11@57 M03@84"},
      {0xEE, "M01@30 Y20@57 E@94"},
  };
  for (const CodeCase& c : cases) {
    EXPECT_EQ(Describe(listing::GlyphsForCode(c.code, false)), c.glyphs) << std::hex << c.code;
  }
}

// The codes no key sequence produces.
bool WithoutKeys(int code) {
  return code < 0 || code > 0xEE || code == 0x1F || (code >= 0x27 && code <= 0x29) ||
         (code >= 0x2B && code <= 0x2F) || (code >= 0x3C && code <= 0x3F) || code == 0x55 ||
         code == 0x56 || (code >= 0x40 && (code & 0x0F) == 0x0F);
}

TEST(ListingGlyphs, OnlyCodesWithKeysDrawPictures) {
  for (int code = -2; code <= 0x101; ++code) {
    const listing::LineGlyphs g = listing::GlyphsForCode(code, false);
    if (WithoutKeys(code)) {
      EXPECT_EQ(g.count, 0) << std::hex << code;
    } else {
      ASSERT_GT(g.count, 0) << std::hex << code;
      EXPECT_EQ(g.items[0].kind, GlyphKind::Face) << std::hex << code;
      EXPECT_EQ(g.items[0].x, 30) << std::hex << code;
    }
  }
  EXPECT_EQ(listing::GlyphsForCode(0x7FFF, false).count, 0);
  EXPECT_EQ(listing::GlyphsForCode(-0x8000, false).count, 0);
}

TEST(ListingGlyphs, PlacesAndDrops) {
  const listing::LineGlyphs g = listing::GlyphsForCode(0x7B, false);  // K, F x!=0, letter B
  ASSERT_EQ(g.count, 3);
  EXPECT_EQ(g.items[0].y, 0);   // face on the line's top
  EXPECT_EQ(g.items[1].y, 5);   // legend five pixels lower
  EXPECT_EQ(g.items[2].x, 94);  // letter ten pixels into the third place
  EXPECT_EQ(g.items[2].y, 3);
}

struct AddressCase {
  int code;
  const char* glyphs;
};

TEST(ListingGlyphs, AddressCellsAsTwoDigits) {
  const AddressCase cases[] = {
      {0x00, "M05@30 M05@57"},
      {0x25, "M14@30 M13@57"},
      {0xA3, "A@40 M24@57"},    // step 103: letter A, then the face of 3
      {0x57, "M13@30 M02@57"},  // a condition code read as address 57
      {0xEE, "E@40 E@67"},
      {0xF5, "M13@57"},  // the digit F draws nothing
      {0x5F, "M13@30"},
      {0xFF, ""},
      {-1, ""},
  };
  for (const AddressCase& c : cases) {
    EXPECT_EQ(Describe(listing::GlyphsForCode(c.code, true)), c.glyphs) << std::hex << c.code;
  }
}

TEST(ListingGlyphs, AddressCellIsDecidedByTheCellBefore) {
  int16_t prog[105] = {};
  prog[5] = 0x51;  // БП
  prog[6] = 0xA3;  // its address
  EXPECT_EQ(Describe(listing::GlyphsForLine(prog, 6)), "A@40 M24@57");
  EXPECT_FALSE(listing::IsAddressCell(prog, 5));

  // A condition code in an address cell makes the next cell an address too.
  prog[6] = 0x57;
  prog[7] = 0x0E;
  EXPECT_EQ(Describe(listing::GlyphsForLine(prog, 6)), "M13@30 M02@57");
  EXPECT_TRUE(listing::IsAddressCell(prog, 7));
  EXPECT_EQ(Describe(listing::GlyphsForLine(prog, 7)), "M05@30 E@67");

  for (int prev : {0x51, 0x53, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E}) {
    prog[20] = int16_t(prev);
    EXPECT_TRUE(listing::IsAddressCell(prog, 21)) << std::hex << prev;
  }
  for (int prev : {0x50, 0x52, 0x54, 0x55, 0x56, 0x5F, 0x71, 0x81, 0xA1}) {
    prog[20] = int16_t(prev);
    EXPECT_FALSE(listing::IsAddressCell(prog, 21)) << std::hex << prev;
  }
}

TEST(ListingGlyphs, LineZeroIsNeverAnAddress) {
  int16_t prog[105] = {};
  prog[104] = 0x51;  // nothing wraps around from the last step
  prog[0] = 0x12;
  EXPECT_FALSE(listing::IsAddressCell(prog, 0));
  EXPECT_EQ(Describe(listing::GlyphsForLine(prog, 0)), "M43@30");
  EXPECT_EQ(listing::GlyphsForLine(prog, -1).count, 0);
  EXPECT_EQ(listing::GlyphsForLine(prog, 105).count, 0);
}

TEST(ListingGlyphs, HexCodeText) {
  EXPECT_EQ(listing::HexText(0), "00");
  EXPECT_EQ(listing::HexText(0x0A), "0A");
  EXPECT_EQ(listing::HexText(0xEE), "EE");
  EXPECT_EQ(listing::HexText(0x1A3), "1A3");
  EXPECT_EQ(listing::HexText(-1), "FFFF");
}

}  // namespace
