// Writing a listing: each line of the program listing's glyph table, turned into names.
#include <algorithm>

#include "listing_glyphs.h"
#include "listing_text.h"
#include "opcodes.h"
#include "program_cells.h"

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

namespace {

std::string LabelOf(int step) { return (step < 10 ? "M0" : "M") + std::to_string(step); }

}  // namespace

std::string ExportListingWithLabels(const int16_t* prog, const TDescrLines& descr,
                                    keys::Notation notation) {
  constexpr int Steps = TCalcEngine::ProgSize;
  const program_cells::TMarks codes = program_cells::CodeCells(prog);
  // A label names a step where an instruction begins, for an address byte that names it in the
  // usual form (another form, 0x1A for step 20, is kept as its code).
  const auto labelled = [&](int byte) {
    const int step = program_cells::AddressStep(byte);
    return step >= 0 && program_cells::AddressByte(step) == byte && codes[size_t(step)] ? step
                                                                                         : -1;
  };
  program_cells::TMarks targets;
  int last = -1;
  for (int step = 0; step < Steps; ++step) {
    if (prog[step] != 0) last = step;
    if (program_cells::IsAddressByte(prog, codes, step) && labelled(prog[step]) >= 0)
      targets[size_t(labelled(prog[step]))] = true;
  }
  for (int step = 0; step < Steps; ++step)
    if (targets[size_t(step)]) last = std::max(last, step);

  std::string out;
  for (std::string_view line : descr) {
    out += line.empty() ? ";" : "; ";
    out.append(line);
    out += '\n';
  }
  for (int step = 0; step <= last; ++step) {
    std::string line = targets[size_t(step)] ? LabelOf(step) + ":" : "";
    // A label on the last step's place with nothing after it names that step all the same.
    if (step == last && prog[step] == 0 && targets[size_t(step)]) {
      out += line + "\n";
      break;
    }
    line.resize(std::max<size_t>(line.size() + 1, 6), ' ');
    line += CodeSpelling(prog[step], false, notation);
    if (OperandOf(prog[step]) == TOperand::Address && step + 1 < Steps) {
      const int16_t byte = prog[++step];
      const int target = labelled(byte);
      if (target >= 0)
        line += " " + LabelOf(target);
      else if (program_cells::AddressStep(byte) >= 0 && program_cells::AddressByte(program_cells::AddressStep(byte)) == byte)
        line += " " + listing::HexText(byte);
      else
        line += " #" + listing::HexText(byte);
    }
    out += line + "\n";
  }
  return out;
}
