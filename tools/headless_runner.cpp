/*
 * Runs the calculator engine with its indicator cells in memory and turns the resulting state into
 * text. The constructor wires the engine's hooks to the indicator driver and the angle setting.
 * Load then fills the engine, settings and descriptions from a program file, and Run advances the
 * program within a step budget. Save, IndicatorLine and Json only read that state; Json builds its
 * text through a small writer that appends members in call order.
 */
#include "headless_runner.h"

#include <cmath>
#include <cstdio>

#include "indicator_text.h"
#include "program_file.h"

namespace {

void AppendDouble(std::string& out, double v) {
  // JSON has no infinities or NaN: they go as strings.
  if (std::isnan(v)) {
    out += "\"nan\"";
  } else if (std::isinf(v)) {
    out += v > 0 ? "\"inf\"" : "\"-inf\"";
  } else {
    char buf[40];
    // Seventeen significant digits let a double read back as the same value: 0.1 goes out as
    // 0.10000000000000001. The longest results, such as -1.7976931348623157e+308, take 24
    // characters.
    std::snprintf(buf, sizeof buf, "%.17g", v);
    out += buf;
  }
}

class TJsonObject {
 public:
  TJsonObject() { out_ = "{"; }
  void Number(const char* key, double v) {
    Key(key);
    AppendDouble(out_, v);
  }
  void Integer(const char* key, long long v) {
    Key(key);
    out_ += std::to_string(v);
  }
  template <typename T>
  void Doubles(const char* key, const T* v, int n) {
    Key(key);
    out_ += '[';
    for (int i = 0; i < n; ++i) {
      if (i) out_ += ',';
      AppendDouble(out_, v[i]);
    }
    out_ += ']';
  }
  template <typename T>
  void Integers(const char* key, const T* v, int n) {
    Key(key);
    out_ += '[';
    for (int i = 0; i < n; ++i) {
      if (i) out_ += ',';
      // Widening to long long lets one template serve different integer types, such as the uint8_t
      // cells in Json.
      out_ += std::to_string(static_cast<long long>(v[i]));
    }
    out_ += ']';
  }
  // Returns a closed copy; out_ itself stays open. With no members the result is {}.
  std::string Finish() { return out_ + "}"; }

 private:
  // The key is written without escaping, so it must hold no quotes or backslashes.
  void Key(const char* key) {
    // Before the first member the string holds only the opening brace, so a size above 1 means a
    // comma is due.
    if (out_.size() > 1) out_ += ',';
    out_ += '"';
    out_ += key;
    out_ += "\":";
  }
  std::string out_;
};

}  // namespace

THeadlessRunner::THeadlessRunner() {
  TIndicatorDriver::Cells cells{};
  // The driver keeps to this object's own cells and the hooks below capture this, so the object
  // must stay where it was built; the deleted copy operations see to that.
  for (size_t i = 0; i < cells.size(); ++i) cells[i] = &Cells[i];
  Driver.Attach(cells);
  Engine.Hooks.Refresh = [this] { Driver.Refresh(); };
  Engine.Hooks.FillAll = [this] { Driver.FillAll(); };
  // Read at each call, so a changed angle setting takes effect without wiring the hook again.
  Engine.Hooks.AngleUnit = [this] { return Settings.AngleUnit; };
}

TReadStatus THeadlessRunner::Load(const QString& path, QString& error) {
  const TReadResult read = ReadProgramFile(path);
  error = read.Error;
  if (read.Status != TReadStatus::Ok) return read.Status;
  const TFileContents& file = read.Contents;
  FileDescr = file.FileDescr;
  ProgDescr = file.ProgDescr;
  ApplyToEngine(file, Engine);
  ApplyOptions(file, Settings);
  // The hex-digit choice rewrites the cells' symbol lists as the settings tab does; a
  // negative value chose nothing and leaves the shapes.
  if (file.OptionsCount > 1 && Settings.HexDisplay >= 0) Driver.SetHexShapes(Settings.HexDisplay);
  // Notified last, once the machine, settings and hex shapes are in place, so that the redraw
  // shows the new state.
  Engine.NotifyRefresh();
  Engine.NotifyRefreshView();
  return TReadStatus::Ok;
}

void THeadlessRunner::Run(int64_t budget) {
  // Steps carries over between calls and Load does not reset it, so the budget is a total: after
  // 100 counted steps Run(100) does nothing and Run(150) allows 50 more.
  while (Engine.Running && Steps < budget) {
    // Taken before the step, which may move PC. A step that starts with PC out of range still runs
    // but uses none of the budget.
    const bool executes = Engine.PCInRange();
    Engine.RunStep();
    if (executes) ++Steps;
  }
}

bool THeadlessRunner::Save(const QString& path, QString& error) const {
  const TSaveResult r = SaveProgramFile(path, Engine, FileDescr, ProgDescr, Settings);
  error = r.Error;
  return r.Ok;
}

std::string THeadlessRunner::IndicatorLine() const { return IndicatorText(Driver); }

std::string THeadlessRunner::Json() const {
  const TCalcEngine& e = Engine;
  TJsonObject j;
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
  for (int i = 0; i < TIndicatorDriver::CellCount; ++i) cells[i] = Cells[size_t(i)].OnSegments();
  j.Integers("Cells", cells, TIndicatorDriver::CellCount);
  j.Integer("Steps", Steps);
  return j.Finish();
}
