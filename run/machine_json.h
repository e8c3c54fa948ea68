// The machine's state as one line of JSON: both command-line runners print it, the window
// writes it (with its own fields added) for the tests that drive the real program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc_engine.h"
#include "indicator_driver.h"

// A string as JSON (UTF-8 kept; quotes, backslashes and control characters escaped), and a
// double (17 significant digits; NaN and the infinities, which JSON has no numbers for, as the
// strings "nan", "inf" and "-inf").
void AppendJsonString(std::string& out, const std::string& utf8);
void AppendJsonNumber(std::string& out, double v);

// A JSON object built field by field, in order.
class TJsonObject {
 public:
  void Number(const char* key, double v);  // infinities and NaN go as strings
  void Integer(const char* key, long long v);
  void String(const char* key, const std::string& utf8);
  void Bool(const char* key, bool v);
  // A value already written as JSON: a nested object's Finish(), a JsonArray.
  void Raw(const char* key, const std::string& json);
  // Any list of UTF-8 lines (a vector of strings, a description's lines).
  template <typename Lines>
  void Strings(const char* key, const Lines& utf8) {
    Key(key);
    out_ += '[';
    bool first = true;
    for (const auto& line : utf8) {
      if (!first) out_ += ',';
      first = false;
      AppendJsonString(out_, std::string(line));
    }
    out_ += ']';
  }
  template <typename T>
  void Doubles(const char* key, const T* v, int n) {
    Key(key);
    out_ += '[';
    for (int i = 0; i < n; ++i) {
      if (i) out_ += ',';
      AppendJsonNumber(out_, double(v[i]));
    }
    out_ += ']';
  }
  template <typename T>
  void Integers(const char* key, const T* v, int n) {
    Key(key);
    out_ += '[';
    for (int i = 0; i < n; ++i) {
      if (i) out_ += ',';
      out_ += std::to_string(static_cast<long long>(v[i]));
    }
    out_ += ']';
  }
  std::string Finish() const { return out_ + "}"; }

 private:
  void Key(const char* key);
  std::string out_ = "{";
};

// Values already written as JSON, as one array.
std::string JsonArray(const std::vector<std::string>& values);

// The machine, the indicator cells and the steps run: X, Y, Z, T, X1, Reg, Prog, PC, the
// decoder and entry state, Digits, Cells, Steps.
void AddMachineState(TJsonObject& json, const TCalcEngine& engine, const TIndicatorDriver& driver,
                     int64_t steps);
