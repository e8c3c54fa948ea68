/*
 * Writes recorded steps as CSV text. TraceCsv walks the kept step numbers and hands each matching
 * step to TraceCsvLine, which passes the two text columns, the spelling and the changes, through
 * CsvField and appends the numbers bare.
 */
#include "trace_csv.h"

#include <cmath>

#include "decimal_text.h"
#include "listing_glyphs.h"
#include "listing_text.h"

const char* const TraceCsvHeader = "n,step,code,keys,X,Y,Z,T,X1,changed";

namespace {

constexpr const char* kRegNames = "0123456789abcde";

void AppendField(std::string& out, const std::string& field) { out += CsvField(field); }

}  // namespace

std::string CsvField(const std::string& field) {
  if (field.find_first_of(",\"\n\r") == std::string::npos) return field;
  std::string out = "\"";
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::string TraceNumberText(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  char buf[decimal::ShortestSize];
  return std::string(buf, decimal::Shortest(v, buf));
}

std::string TraceChangedText(const TTraceStep& s) {
  std::string out;
  int stored = 0;
  // RegValue is packed: its slots follow the set bits, not the register numbers. With bits 3 and 7
  // set, R3 takes RegValue[0] and R7 takes RegValue[1]; the limit of two keeps the index inside
  // the array.
  for (int i = 0; i < TCalcEngine::RegCount && stored < 2; ++i) {
    if (!(s.RegMask & (1u << i))) continue;
    if (!out.empty()) out += ' ';
    out += 'R';
    out += kRegNames[i];
    out += '=';
    out += TraceNumberText(s.RegValue[stored++]);
  }
  for (int i = 0; i < TCalcEngine::RetDepth; ++i) {
    if (!(s.RetMask & (1u << i))) continue;
    if (!out.empty()) out += ' ';
    // Unlike RegValue, RetStack is indexed by the entry number itself.
    out += "RS" + std::to_string(i) + '=' + std::to_string(s.RetStack[i]);
  }
  return out;
}

std::string TraceCsvLine(const TTraceStep& s) {
  std::string out = std::to_string(s.Number);
  out += ',';
  out += std::to_string(s.Step);
  out += ',';
  out += listing::HexText(s.Code);
  out += ',';
  AppendField(out, CodeSpelling(s.Code, s.AddressCell, keys::Notation::Standard));
  for (double v : {s.X, s.Y, s.Z, s.T, s.X1}) {
    out += ',';
    out += TraceNumberText(v);
  }
  out += ',';
  AppendField(out, TraceChangedText(s));
  return out;
}

std::string TraceCsv(const TTrace& trace, int onlyStep) {
  std::string out = TraceCsvHeader;
  out += '\n';
  // An empty trace has First() 1 and Last() 0, so the loop is skipped and the header stands alone.
  for (uint64_t n = trace.First(); n <= trace.Last(); ++n) {
    const TTraceStep* s = trace.Find(n);
    if (!s || (onlyStep >= 0 && s->Step != onlyStep)) continue;
    out += TraceCsvLine(*s);
    out += '\n';
  }
  return out;
}
