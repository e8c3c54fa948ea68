/*
 * Keeps the tape's lines in a ring and writes them out as text or CSV. TapeShownText splits the
 * indicator into cells and rebuilds it as a reader would write it, always with a comma.
 * TapeLineText then puts in the language's decimal sign, while TapeCsvLine writes that form
 * unchanged with fixed English kind words, so the CSV does not vary with the language.
 */
#include "tape.h"

#include <algorithm>
#include <cmath>

#include "catalogue.h"
#include "program_text.h"
#include "trace_csv.h"

// The number is given before the ring is touched, so it keeps counting when lines are dropped.
// Until the ring is full head_ stays 0; then the new line takes the oldest slot and head_ moves
// on. After 10001 lines, slot 0 holds number 10001 and At(0) is number 2.
void TTape::Add(TTapeLine line) {
  line.Number = ++added_;
  if (lines_.size() < Capacity) {
    lines_.push_back(std::move(line));
    return;
  }
  lines_[head_] = std::move(line);
  head_ = (head_ + 1) % Capacity;
}

void TTape::Clear() {
  lines_.clear();
  // Lines are appended from slot 0 again, so a head_ left over would make At start in the middle.
  head_ = 0;
  added_ = 0;
}

namespace {

// One cell of the indicator's text: its character (UTF-8) and whether its point is lit.
struct TShownCell {
  std::string Glyph;
  bool Point = false;
};

// A point belongs to the cell before it and takes no cell of its own, so " 1.5624999" gives nine
// cells. Bytes of the form 10xxxxxx continue a UTF-8 character, which keeps a Cyrillic letter in
// one cell.
std::vector<TShownCell> ShownCells(const std::string& text) {
  std::vector<TShownCell> cells;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '.' && !cells.empty()) {
      cells.back().Point = true;
      ++i;
      continue;
    }
    size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    cells.push_back({text.substr(i, n), false});
    i += n;
  }
  return cells;
}

bool IsDigit(const TShownCell& c) {
  return c.Glyph.size() == 1 && c.Glyph[0] >= '0' && c.Glyph[0] <= '9';
}

// Blanks at either end go, a run of blanks inside reads as one.
std::string Trimmed(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

std::string TapeShownText(const std::string& indicatorText) {
  const std::vector<TShownCell> cells = ShownCells(indicatorText);
  bool number = false;  // a number lights its point; the error word and program codes do not
  for (const TShownCell& c : cells) number = number || c.Point;
  if (!number) return Trimmed(indicatorText);
  // The sign, eight mantissa cells, then the exponent's sign and two digits.
  constexpr size_t ExponentCell = 9;
  // An exponent is read only from a full row of 12 cells with digits in the last two. " 5.
  // -01" has 12 cells: the mantissa trims to "5", its point is dropped before a blank, and the
  // result is "5 -01".
  const bool exponent = cells.size() == ExponentCell + 3 && IsDigit(cells[10]) &&
                        IsDigit(cells[11]) && !cells[ExponentCell].Point;
  std::string mantissa;
  const size_t end = exponent ? ExponentCell : cells.size();
  for (size_t i = 0; i < end; ++i) {
    mantissa += cells[i].Glyph;
    // A point after the last digit of a whole number is not read ("5." is 5).
    const bool digitsFollow = i + 1 < end && cells[i + 1].Glyph != " ";
    if (cells[i].Point && digitsFollow) mantissa += ',';
  }
  std::string out = Trimmed(mantissa);
  if (exponent) {
    out += ' ';
    if (cells[ExponentCell].Glyph == "-") out += '-';
    out += cells[10].Glyph + cells[11].Glyph;
  }
  return out;
}


namespace {

std::string StepText(int step) {
  return (step >= 0 && step < 10 ? "0" : "") + std::to_string(step);
}

std::string LoadText(TText unnamed, TText named, const TTapeLine& line) {
  return line.Source.empty() ? Text(unnamed) : Text(named, {line.Source});
}

// The indicator as read (kept with a decimal comma, as the CSV writes it) in the language's sign.
std::string ShownInLanguage(std::string shown) {
  const std::string sign = Text(TText::DecimalSign);
  if (sign == ",") return shown;
  // The search resumes after the sign just written, so a sign that itself held a comma would not
  // be replaced again.
  for (size_t at = shown.find(','); at != std::string::npos; at = shown.find(',', at + sign.size()))
    shown.replace(at, 1, sign);
  return shown;
}

const char* KindWord(TTapeKind kind) {
  switch (kind) {
    case TTapeKind::RunStop:
      return "run-stop";
    case TTapeKind::Breakpoint:
      return "breakpoint";
    case TTapeKind::User:
      return "user";
    case TTapeKind::Program:
      return "program";
    case TTapeKind::Listing:
      return "listing";
  }
  // Reached only by a value that is none of the enumerators.
  return "user";
}

bool IsLoad(TTapeKind kind) { return kind == TTapeKind::Program || kind == TTapeKind::Listing; }

}  // namespace

std::string TapeLineText(const TTapeLine& line) {
  const std::string value =
      ShownInLanguage(line.Shown) + "  X = " + WithDecimalSign(ProgramValueText(line.X));
  switch (line.Kind) {
    case TTapeKind::RunStop:
      return Text(TText::TapeRunStop, {StepText(line.Step), value});
    case TTapeKind::Breakpoint:
      return Text(TText::TapeBreakpoint, {StepText(line.Step), value});
    case TTapeKind::User:
      return Text(TText::TapeUser, {value});
    case TTapeKind::Program:
      return LoadText(TText::TapeProgram, TText::TapeProgramNamed, line);
    case TTapeKind::Listing:
      return LoadText(TText::TapeListing, TText::TapeListingNamed, line);
  }
  return {};
}

std::string TapeText(const TTape& tape) {
  std::string out;
  for (size_t i = 0; i < tape.Size(); ++i) out += TapeLineText(tape.At(i)) + '\n';
  return out;
}

const char* const TapeCsvHeader = "n,kind,step,indicator,x,file";

// All six fields are written for each kind, empty where they do not apply, so the columns stay
// aligned. The step is a plain number here: 7, where the text line has 07.
std::string TapeCsvLine(const TTapeLine& line) {
  const bool load = IsLoad(line.Kind);
  const bool stop = line.Kind == TTapeKind::RunStop || line.Kind == TTapeKind::Breakpoint;
  std::string out = std::to_string(line.Number);
  out += ',';
  out += KindWord(line.Kind);
  out += ',';
  if (stop) out += std::to_string(line.Step);
  out += ',';
  out += CsvField(line.Shown);
  out += ',';
  // A load records no value, so the column stays empty instead of showing the default 0.
  if (!load) out += ProgramValueText(line.X);
  out += ',';
  out += CsvField(line.Source);
  return out;
}

std::string TapeCsv(const TTape& tape) {
  std::string out = TapeCsvHeader;
  out += '\n';
  for (size_t i = 0; i < tape.Size(); ++i) out += TapeCsvLine(tape.At(i)) + '\n';
  return out;
}
