/*
 * Writes JSON by appending to a string. The field methods of TJsonObject call Key, which places
 * the comma and the name, and then append the value; AddMachineState uses them to list the engine,
 * the cells' lit segments and the step count in a fixed order. Finish adds the closing brace to a
 * copy, so the object can still take fields afterwards.
 */
#include "machine_json.h"

#include <cmath>
#include <cstdio>

#include "c_locale.h"

void TJsonObject::Key(const char* key) {
  // The text starts as "{", so a length above 1 means a field is already there. The key goes in
  // unescaped, and a repeated key is not noticed.
  if (out_.size() > 1) out_ += ',';
  out_ += '"';
  out_ += key;
  out_ += "\":";
}

void AppendJsonNumber(std::string& out, double v) {
  if (std::isnan(v)) {
    out += "\"nan\"";
  } else if (std::isinf(v)) {
    out += v > 0 ? "\"inf\"" : "\"-inf\"";
  } else {
    out += CFormat("%.17g", v);  // a decimal comma would break the JSON
  }
}

void AppendJsonString(std::string& out, const std::string& utf8) {
  out += '"';
  // Unsigned, so that the bytes of a UTF-8 character, 0x80 and up, don't compare as below 0x20
  // where char is signed.
  for (unsigned char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += char(c);
    }
  }
  out += '"';
}

void TJsonObject::Number(const char* key, double v) {
  Key(key);
  AppendJsonNumber(out_, v);
}

void TJsonObject::Integer(const char* key, long long v) {
  Key(key);
  out_ += std::to_string(v);
}

void TJsonObject::String(const char* key, const std::string& utf8) {
  Key(key);
  AppendJsonString(out_, utf8);
}

void TJsonObject::Bool(const char* key, bool v) {
  Key(key);
  out_ += v ? "true" : "false";
}

// The text goes in unchecked, so it must be one complete JSON value.
void TJsonObject::Raw(const char* key, const std::string& json) {
  Key(key);
  out_ += json;
}

std::string JsonArray(const std::vector<std::string>& values) {
  std::string out = "[";
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out += ',';
    out += values[i];
  }
  return out + "]";
}

void AddMachineState(TJsonObject& j, const TCalcEngine& e, const TIndicatorDriver& driver,
                     int64_t steps) {
  j.Number("X", e.X);
  j.Number("Y", e.Y);
  j.Number("Z", e.Z);
  j.Number("T", e.T);
  j.Number("X1", e.X1);
  j.Doubles("Reg", e.Reg, TCalcEngine::RegCount);
  j.Integers("Prog", e.Prog, TCalcEngine::ProgSize);
  j.Integer("PC", e.PC);
  j.Integers("RetStack", e.RetStack, TCalcEngine::RetDepth);
  j.Integer("FShift", e.FShift);
  j.Integer("KShift", e.KShift);
  j.Integer("ProgMode", e.ProgMode);
  j.Integer("RegOp", e.RegOp);
  j.Integer("AddrDigits", e.AddrDigits);
  j.Integer("Addr", e.Addr);
  j.Integer("JumpState", e.JumpState);
  j.Integer("EntryState", e.EntryState);
  j.Integer("DecPos", e.DecPos);
  j.Integer("PointEntered", e.PointEntered);
  j.Integer("Error", e.Error);
  j.Integer("Running", e.Running);
  j.Integers("Digits", e.Digits, TCalcEngine::DigitCount);
  uint8_t cells[TIndicatorDriver::CellCount];
  for (int i = 0; i < TIndicatorDriver::CellCount; ++i) {
    const SegmentCell* cell = driver.Cell(i);
    // A bit mask, written as a decimal number: segA to segF with the point, 0x3F | 0x80, reads
    // 191. A cell not yet attached gives 0.
    cells[i] = cell ? cell->OnSegments() : 0;
  }
  j.Integers("Cells", cells, TIndicatorDriver::CellCount);
  j.Integer("Steps", steps);
}
