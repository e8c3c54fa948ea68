// Writing a listing: each line of the program listing's glyph table, turned into names.
#include <algorithm>

#include "listing_glyphs.h"
#include "listing_text.h"
#include "opcodes.h"

std::string CodeSpelling(int code, bool addressCell, keys::Notation notation) {
  if (addressCell && code >= 0 && code <= 0xFF) return listing::HexText(code);
  const listing::LineGlyphs glyphs = listing::GlyphsForCode(code, false);
  if (addressCell || glyphs.count == 0) return "#" + listing::HexText(code);
  std::string out;
  for (int i = 0; i < glyphs.count; ++i) {
    const listing::Glyph& g = glyphs.items[i];
    if (i > 0) out += ' ';
    const int tag = g.column + 5 * g.row;
    switch (g.kind) {
      case listing::GlyphKind::Face:
        out += keys::Printed(keys::NameOf(tag, keys::Part::Face), notation);
        break;
      case listing::GlyphKind::FLegend:
        out += keys::Printed(keys::NameOf(tag, keys::Part::FLegend), notation);
        break;
      case listing::GlyphKind::KLegend:
        out += keys::Printed(keys::NameOf(tag, keys::Part::KLegend), notation);
        break;
      case listing::GlyphKind::Letter:  // registers a..e, as the face prints them
        out += char(g.letter - 'A' + 'a');
        break;
    }
  }
  return out;
}

std::string ExportListing(const int16_t* prog, const TDescrLines& descr, keys::Notation notation) {
  std::string out;
  for (std::string_view line : descr) {
    out += line.empty() ? ";" : "; ";
    out.append(line);
    out += '\n';
  }

  int last = -1;
  for (int step = 0; step < TCalcEngine::ProgSize; ++step)
    if (prog[step] != 0) last = step;
  // A jump at the end keeps its address cell, so that the listing reads as a whole step.
  if (last >= 0 && last + 1 < TCalcEngine::ProgSize && OperandOf(prog[last]) == TOperand::Address &&
      !listing::IsAddressCell(prog, last))
    ++last;

  return out + ExportSteps(prog, 0, last, notation);
}

std::string ExportSteps(const int16_t* prog, int first, int last, keys::Notation notation) {
  std::string out;
  for (int step = std::max(first, 0); step <= last && step < TCalcEngine::ProgSize; ++step) {
    if (step < 10) out += '0';
    out += std::to_string(step);
    out += "  " + listing::HexText(prog[step]) + "  ";
    out += CodeSpelling(prog[step], listing::IsAddressCell(prog, step), notation);
    out += '\n';
  }
  return out;
}
