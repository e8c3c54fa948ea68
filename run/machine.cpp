/*
 * Joins the engine, the indicator driver and the run control into one calculator and turns user
 * actions into calls on them. Keys go to the engine, whose hooks call back into the driver, while
 * runs go through the run control and refresh the indicator afterwards. Replacing the program or
 * resetting the machine also drops a pending breakpoint stop, so the next С/П cannot resume a run
 * of the old program.
 */
#include "machine.h"

#include <algorithm>

#include "key_table.h"
#include "machine_json.h"

TMachine::TMachine() {
  TIndicatorDriver::Cells cells{};
  // The driver holds pointers into cells_ and the hooks capture this, so the machine must stay at
  // one address; the deleted copy operations keep it there.
  for (size_t i = 0; i < cells.size(); ++i) cells[i] = &cells_[i];
  Driver.Attach(cells);
  Engine.Hooks.Refresh = [this] { Driver.Refresh(); };
  Engine.Hooks.FillAll = [this] { Driver.FillAll(); };
  // Read at the time of the call, so a new angle unit needs no message to the engine.
  Engine.Hooks.AngleUnit = [this] { return Settings.AngleUnit; };
  Driver.SetHexShapes(Settings.HexDisplay);
  Driver.Refresh();
}

void TMachine::PressKey(int tag) {
  // The early return keeps this С/П from the engine, which would otherwise decode it as an
  // ordinary key press too.
  if (tag == keys::RunStop && Run.BreakStop()) {
    Run.Resume();
    Driver.Refresh();
    return;
  }
  Run.ForgetBreakStop();
  Engine.DecodeKey(tag);
  Run.NoteRunState(TStopReason::Key);
}

int64_t TMachine::RunSlice(int64_t budget, int64_t sliceNs) {
  Run.NoteRunState(TStopReason::Key);
  const int64_t n = Run.Execute(budget, sliceNs);
  Run.NoteStepsDone();
  // A stop found outside the program memory shows nothing new.
  if (n > 0 || Run.Stop() == TStopReason::Breakpoint) Driver.Refresh();
  return n;
}

int64_t TMachine::RunToStop(int64_t budget) {
  const int64_t n = RunSlice(budget, 0);
  // Steps of a direct RunSlice call are not counted here.
  StepsRunToStop += n;
  return n;
}

void TMachine::Load(const TProgramContents& file) {
  FileDescr = file.FileDescr;
  ProgDescr = file.ProgDescr;
  ApplyToEngine(file, Engine);
  if (const std::optional<TSettings> s = SettingsAfterLoad(file, Settings)) ApplySettings(*s);
  Run.ForgetBreakStop();
  Run.Clear();
  Driver.Refresh();
}

void TMachine::LoadListing(const TListing& listing) {
  std::copy(std::begin(listing.Prog), std::end(listing.Prog), Engine.Prog);
  Run.ForgetBreakStop();
  Run.Clear();
  ProgDescr = listing.Descr;
  Driver.Refresh();
}

void TMachine::PowerReset() {
  Engine.Reset();
  Run.ForgetBreakStop();
  Run.NoteRunState(TStopReason::Power);
  Run.Clear();
  FileDescr.clear();
  ProgDescr.clear();
  Driver.Refresh();
}

void TMachine::ApplySettings(const TSettings& settings) {
  Settings = Clamped(settings);
  // A negative value keeps the previous legends: after notation 1, a file that chooses none still
  // shows the alternative one.
  if (Settings.KeyNotation >= 0) legendNotation_ = Settings.KeyNotation;
  Driver.SetHexShapes(Settings.HexDisplay);  // none chosen: the shapes stay
}

void TMachine::SetAngleUnit(int unit) { Settings.AngleUnit = ClampAngleUnit(unit); }

keys::Notation TMachine::LegendNotation() const {
  return legendNotation_ == 1 ? keys::Notation::Alternative : keys::Notation::Standard;
}

std::string TMachine::ProgramText() const {
  return FormatProgramText(Engine, FileDescr, ProgDescr, Settings);
}

std::string TMachine::Listing() const {
  return ExportListing(Engine.Prog, ProgDescr, LegendNotation());
}

std::string TMachine::StateJson() const {
  TJsonObject j;
  AddMachineState(j, Engine, Driver, StepsRunToStop);
  return j.Finish();
}
