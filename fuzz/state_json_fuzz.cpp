// A machine set up from any bytes (a program file's text, then keys, runs, breakpoints and the
// power switch), its state written as JSON: the text is one JSON object whose numbers read back
// as the machine's values. Strings and doubles of any value go through the writer too.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cp1251_text.h"
#include "fuzz_check.h"
#include "json_check.h"
#include "calculator_core.h"
#include "machine_json.h"

namespace {

// A number field as the writer spells a double: JSON's numbers, and strings for what JSON has
// no number for.
void CheckNumber(const TJsonValue* v, double expected, const char* what) {
  FuzzCheck(v != nullptr, what);
  if (std::isnan(expected)) {
    FuzzCheck(v->Type == TJsonValue::Kind::String && v->Text == "nan", what);
  } else if (std::isinf(expected)) {
    FuzzCheck(v->Type == TJsonValue::Kind::String && v->Text == (expected > 0 ? "inf" : "-inf"),
              what);
  } else {
    FuzzCheck(v->Type == TJsonValue::Kind::Number, what);
    const double back = std::strtod(v->Text.c_str(), nullptr);
    FuzzCheck(std::memcmp(&back, &expected, sizeof back) == 0, what);  // -0 stays -0
  }
}

void CheckState(const TCalculatorCore& m) {
  const std::string text = m.StateJson();
  FuzzCheck(text.find('\n') == std::string::npos, "state JSON holds a line break");
  TJsonValue state;
  FuzzCheck(TJsonReader::Parse(text, state), "state is no JSON");
  FuzzCheck(state.Type == TJsonValue::Kind::Object, "state is no JSON object");
  const TCalcEngine& e = m.Engine();
  CheckNumber(state.Field("X"), e.X, "X");
  CheckNumber(state.Field("Y"), e.Y, "Y");
  CheckNumber(state.Field("Z"), e.Z, "Z");
  CheckNumber(state.Field("T"), e.T, "T");
  CheckNumber(state.Field("X1"), e.X1, "X1");
  const TJsonValue* regs = state.Field("Reg");
  FuzzCheck(regs && regs->Items.size() == size_t(TCalcEngine::RegCount), "Reg");
  for (int i = 0; i < TCalcEngine::RegCount; ++i) CheckNumber(&regs->Items[size_t(i)], e.Reg[i], "Reg[i]");
  const TJsonValue* prog = state.Field("Prog");
  FuzzCheck(prog && prog->Items.size() == size_t(TCalcEngine::ProgSize), "Prog");
  for (int i = 0; i < TCalcEngine::ProgSize; ++i)
    FuzzCheck(prog->Items[size_t(i)].Text == std::to_string(e.Prog[i]), "Prog[i]");
  const TJsonValue* pc = state.Field("PC");
  FuzzCheck(pc && pc->Text == std::to_string(e.PC), "PC");
  // Every key once.
  for (size_t i = 0; i < state.Fields.size(); ++i)
    for (size_t k = 0; k < i; ++k)
      FuzzCheck(state.Fields[i].first != state.Fields[k].first, "a field twice");
}

// Any text and any doubles through the writer's own pieces.
void CheckWriter(FuzzedDataProvider& in) {
  std::string text = in.ConsumeRandomLengthString(256);
  if (!IsUtf8(text)) text = Utf8FromCp1251(text.data(), text.size());
  std::vector<double> values;
  for (int n = in.ConsumeIntegralInRange(0, 8); n > 0; --n) {
    const uint64_t bits = in.ConsumeIntegral<uint64_t>();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    values.push_back(d);
  }
  TJsonObject j;
  j.String("s", text);
  j.Doubles("d", values.data(), int(values.size()));
  j.Integer("i", in.ConsumeIntegral<long long>());
  TJsonValue v;
  FuzzCheck(TJsonReader::Parse(j.Finish(), v), "written object is no JSON");
  FuzzCheck(v.Field("s") && v.Field("s")->Text == text, "string changed on the way");
  const TJsonValue* d = v.Field("d");
  FuzzCheck(d && d->Items.size() == values.size(), "doubles");
  for (size_t i = 0; i < values.size(); ++i) CheckNumber(&d->Items[i], values[i], "double");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  CheckWriter(in);

  TCalculatorCore m;
  m.SeedRandom(in.ConsumeIntegral<unsigned>());
  m.SetAngleUnit(in.ConsumeIntegralInRange(0, 2));
  const std::string file = in.ConsumeRandomLengthString(4096);
  m.LoadProgram(ParseProgramText(file.data(), file.size()));
  CheckState(m);
  // Then what a user does: keys, runs of a bounded length, breakpoints, the power switch.
  int64_t steps = 0;
  while (in.remaining_bytes() > 0 && steps < 200000) {
    const uint8_t op = in.ConsumeIntegral<uint8_t>();
    if (op < 30 * 6) {
      m.PressKey(op % 30);
    } else if (op < 240) {
      steps += m.RunToStop(1 + in.ConsumeIntegralInRange<int64_t>(0, 20000));
    } else if (op < 254) {
      const int step = in.ConsumeIntegralInRange(0, TCalcEngine::ProgSize - 1);
      if (m.CanBreakAt(step)) m.ToggleBreakpoint(step);
    } else {
      m.PowerReset();
    }
  }
  CheckState(m);
  return 0;
}
