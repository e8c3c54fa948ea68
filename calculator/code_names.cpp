/*
 * Spells one program cell as the names of its keys, separated by blanks. GlyphsForCode chooses the
 * glyphs, and each glyph's kind selects the source of its text: the key faces, one of the two
 * legend tables here, or the glyph's own letter.
 */
#include "code_names.h"

#include "key_names.h"
#include "listing_glyphs.h"

namespace {

// Legend texts by key Tag (column + 5 * row), as the legend pictures print them; keys without
// a legend of that colour have none.
// clang-format off
constexpr const char* kFLegends[keys::Count] = {
    "",      "x<0",   "x=0",   "x≥0", "x≠0",
    "",      "L0",    "L1",    "L2",  "L3",
    "sin",   "cos",   "tg",    "√",   "1/x",
    "sin⁻¹", "cos⁻¹", "tg⁻¹",  "π",   "x²",
    "eˣ",    "lg",    "ln",    "xʸ",  "Bx",
    "10ˣ",   "⟳",     "АВТ",   "ПРГ", "CF",
};
// Both tables must stay in Tag order, with an empty string holding the place of a missing legend.
constexpr const char* kKLegends[keys::Count] = {
    "",      "",      "",      "",     "",
    "",      "",      "",      "",     "",
    "[x]",   "{x}",   "max",   "",     "",
    "|x|",   "ЗН",    "←°′",   "→°′",  "",
    "",      "",      "←°′″",  "→°′″", "СЧ",
    "НОП",   "∧",     "∨",     "⊕",    "ИНВ",
};
// clang-format on

}  // namespace

std::string CodeKeyNames(int code, bool addressCell) {
  const listing::LineGlyphs glyphs = listing::GlyphsForCode(code, addressCell);
  std::string out;
  for (int i = 0; i < glyphs.count; ++i) {
    const listing::Glyph& g = glyphs.items[i];
    // Column 3 of row 3 is Tag 18, which is π among the F legends.
    const int tag = g.column + 5 * g.row;
    if (!out.empty()) out += ' ';
    switch (g.kind) {
      case listing::GlyphKind::Face:
        out += keys::Faces[tag];
        break;
      case listing::GlyphKind::FLegend:
        out += kFLegends[tag];
        break;
      case listing::GlyphKind::KLegend:
        out += kKLegends[tag];
        break;
      case listing::GlyphKind::Letter:
        out += g.letter;
        break;
    }
  }
  // Empty when the code has no glyphs.
  return out;
}
