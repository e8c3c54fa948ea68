/*
 * Carries out the operations a front end calls on the calculator: keys, typed values, loads,
 * settings, run slices, breakpoints and the tape. Operations that can alter shared state open a
 * TNotice, or a TEdit where the change is also to be undoable, and collect change bits with Note;
 * the listener hears of them once, when the outermost guard closes. Operations nest freely, so a
 * load can clear breakpoints and apply settings and still give one notification. Changes to the
 * engine come before the indicator refresh, and the tape is written last because it copies the
 * text then shown.
 */
#include "calculator_core.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "c_locale.h"
#include "indicator_text.h"
#include "machine_json.h"
#include "number_read.h"
#include "run_text.h"

// Only the guard that brings the depth back to 0 speaks, and only when something was noted. The
// bits are taken out before the listener is called, so they are not reported a second time by the
// next operation.
TCalculatorCore::TNotice::~TNotice() {
  if (--core_.depth_ > 0 || core_.pending_ == 0) return;
  const unsigned changes = std::exchange(core_.pending_, 0u);
  if (core_.listener_) core_.listener_(changes);
}

TCalculatorCore::TCalculatorCore() {
  TIndicatorDriver::Cells cells{};
  // The driver keeps pointers into this object's own array, so the cells are tied to its address;
  // copying is deleted in the header.
  for (size_t i = 0; i < cells.size(); ++i) cells[i] = &ownCells_[i];
  driver_.Attach(cells);
  engine_.Hooks.Refresh = [this] { driver_.Refresh(); };
  engine_.Hooks.FillAll = [this] { driver_.FillAll(); };
  engine_.Hooks.SetSaved = [this](int saved) { SetSavedFlag(saved != 0); };
  // The engine asks for the unit through this hook, so SetAngleUnit and ApplySettings need only
  // store the setting and have nothing to pass on.
  engine_.Hooks.AngleUnit = [this] { return settings_.AngleUnit; };
  // The cells show what attaching them leaves (0 with its point) until the machine changes.
  TakeWatchBase();
}

void TCalculatorCore::AttachCells(const TIndicatorDriver::Cells& cells) {
  driver_.Attach(cells);
  // The new cells take the hex shapes chosen so far, then show the machine.
  driver_.SetHexShapes(settings_.HexDisplay);
  driver_.Refresh();
}

void TCalculatorCore::SeedRandom(unsigned seed) { engine_.SeedRandom(seed); }

keys::Notation TCalculatorCore::LegendKeyNotation() const {
  return legendNotation_ == 1 ? keys::Notation::Alternative : keys::Notation::Standard;
}

void TCalculatorCore::SetSavedFlag(bool saved) {
  // Setting the flag to the value it already has tells nobody, so a series of edits after a save
  // reports ChangedSaved once.
  if (saved == saved_) return;
  saved_ = saved;
  Note(ChangedSaved);
  // MarkSaved and MarkChanged from a front end (a file written) come outside any operation:
  // told at once.
  if (depth_ == 0) TNotice flush(*this);
}

// --- The machine ---------------------------------------------------------------------------------

void TCalculatorCore::PressKey(int tag) {
  TEdit edit(*this);
  if (tag == keys::RunStop && run_.BreakStop()) {
    // С/П keyed after a breakpoint stop goes on as if the run had never stopped: the machine's
    // С/П would end a number being keyed in and drop a jump waiting for its address, and a
    // breakpoint must not change what the program computes. It changes the machine as a key
    // does.
    MarkChanged();
    TakeWatchBase();
    run_.Resume();
    driver_.Refresh();
  } else {
    run_.ForgetBreakStop();
    // During a run the base stays the one taken at its start, so a key that stops the run leaves
    // every field changed since then marked.
    if (!engine_.Running) TakeWatchBase();
    engine_.DecodeKey(tag);
  }
  FollowRun();
  Note(ChangedView);
}

void TCalculatorCore::ToggleProgMode() {
  TEdit edit(*this);
  run_.ForgetBreakStop();
  // Flips between 0 and 1, which relies on ProgMode holding nothing else.
  engine_.ProgMode = 1 - engine_.ProgMode;
  driver_.Refresh();
  Note(ChangedView);
}

void TCalculatorCore::SetPC(int step) {
  // A plain notice and no TEdit: choosing a step is not kept in the undo history, and the
  // unsaved-changes flag is left alone.
  TNotice notice(*this);
  run_.ForgetBreakStop();
  engine_.PC = step;
  driver_.Refresh();
  Note(ChangedView);
}

void TCalculatorCore::SetStackValue(TStackField field, double value) {
  TEdit edit(*this);
  // The order must match the enumerators of TStackField, which index this array and `watched`
  // below.
  double* const cells[] = {&engine_.T, &engine_.Z, &engine_.Y, &engine_.X, &engine_.X1};
  *cells[int(field)] = value;
  // X is the one stack field the indicator shows; it has to be turned into display form before the
  // refresh can show it.
  if (field == TStackField::X) {
    engine_.XToDisplay();
    driver_.Refresh();
  }
  // A typed value is no change made by a key or a step.
  const TWatchField watched[] = {WatchT, WatchZ, WatchY, WatchX, WatchX1};
  ForgetChange(watched[int(field)]);
  MarkChanged();
  Note(ChangedView);
}

void TCalculatorCore::SetRegister(int index, double value) {
  if (index < 0 || index >= TCalcEngine::RegCount) return;
  TEdit edit(*this);
  engine_.Reg[index] = value;
  ForgetChange(WatchReg0 + index);
  MarkChanged();
  Note(ChangedView);
}

void TCalculatorCore::SetFileDescr(TDescrLines lines) {
  // Equal lines return before the edit opens, so the flag stays as it was and nobody is notified.
  if (lines == *fileDescr_) return;
  TEdit edit(*this);
  // A new vector replaces the pointer and the old one is never altered, because undo snapshots may
  // share it.
  fileDescr_ = std::make_shared<const TDescrLines>(std::move(lines));
  MarkChanged();
}

void TCalculatorCore::SetProgDescr(TDescrLines lines) {
  if (lines == *progDescr_) return;
  TEdit edit(*this);
  progDescr_ = std::make_shared<const TDescrLines>(std::move(lines));
  MarkChanged();
}

bool TCalculatorCore::PasteNumber(std::string_view text) {
  const std::optional<double> value = ReadPastedNumber(text);
  if (!value) return false;
  SetStackValue(TStackField::X, *value);
  return true;
}

// Works from the indicator's text and falls back to X with eight significant digits when that text
// is not a plain number. For " 1.5       -03" the dot is at 2, the fraction ends at 4, the blanks
// are skipped, the minus is noted and "03" is left, which gives "1.5E-03".
std::string TCalculatorCore::CopyNumber(char point) const {
  // The indicator's text: the sign cell, the mantissa with its point, the exponent's sign and
  // digits (" 1.5       -03"). Anything else (the error word, program codes) has no number of
  // its own to show: X then stands for it.
  const std::string shown = IndicatorText(driver_);
  const size_t dot = shown.find('.');
  auto digitsFrom = [&shown](size_t i) {
    size_t j = i;
    while (j < shown.size() && shown[j] >= '0' && shown[j] <= '9') ++j;
    return j;
  };
  // A number needs a sign cell, then at least one digit, then the point with nothing but digits
  // before it; hence a dot below index 2 is refused.
  if (shown.empty() || (shown[0] != ' ' && shown[0] != '-') || dot == std::string::npos ||
      dot < 2 || digitsFrom(1) != dot) {
    std::string text = CFormat("%.8g", engine_.X);
    std::replace(text.begin(), text.end(), '.', point);
    return text;
  }
  const size_t fractionEnd = digitsFrom(dot + 1);
  size_t i = fractionEnd;
  while (i < shown.size() && shown[i] == ' ') ++i;
  const bool minus = i < shown.size() && shown[i] == '-';
  if (minus) ++i;
  const std::string exponent = shown.substr(i);
  // digitsFrom returns an index into the whole text, so it is compared with the size of `shown`,
  // not with that of the exponent.
  const bool twoDigits = exponent.size() == 2 && digitsFrom(i) == shown.size();
  // After the fraction either nothing may follow but blanks, or exactly two digits with an
  // optional minus. A lone minus or one digit sends the copy to X.
  if (!(exponent.empty() && !minus) && !twoDigits) {
    std::string text = CFormat("%.8g", engine_.X);
    std::replace(text.begin(), text.end(), '.', point);
    return text;
  }
  std::string text = shown[0] == '-' ? "-" : "";
  text += shown.substr(1, dot - 1);
  // With no digits after the point the separator is dropped too: " 5." copies as "5".
  if (fractionEnd > dot + 1) text += point + shown.substr(dot + 1, fractionEnd - dot - 1);
  if (twoDigits) text += std::string("E") + (minus ? "-" : "") + exponent;
  return text;
}

void TCalculatorCore::PowerReset() {
  TEdit edit(*this);
  engine_.Reset();
  SetSavedFlag(true);
  // Follows the engine's reset, so the base for changed fields is taken from the cleared machine
  // and no field starts out marked.
  Replaced(TReplaced::Power);
  fileDescr_ = progDescr_ = std::make_shared<const TDescrLines>();
  std::copy(std::begin(engine_.Prog), std::end(engine_.Prog), savedProg_.begin());
  driver_.Refresh();
  Note(ChangedView | ChangedProgram | ChangedDescriptions);
}

// --- Programs ------------------------------------------------------------------------------------

void TCalculatorCore::LoadProgram(const TProgramContents& file, bool withKeyMap,
                                  std::string_view source) {
  TEdit edit(*this);
  fileDescr_ = std::make_shared<const TDescrLines>(file.FileDescr);
  progDescr_ = std::make_shared<const TDescrLines>(file.ProgDescr);
  // Comes before the file's contents are applied: the old run is ended and the pending entry
  // cleared first, so neither carries over into the new program.
  StartClean();
  ApplyToEngine(file, engine_);
  // The program just loaded becomes the one that changed steps are compared with.
  std::copy(std::begin(engine_.Prog), std::end(engine_.Prog), savedProg_.begin());
  if (std::optional<TSettings> s = SettingsAfterLoad(file, settings_)) {
    // Puts the present key map back into the file's settings before they are applied as a whole.
    if (!withKeyMap) s->KeyMap = settings_.KeyMap;
    ApplySettings(*s);
  }
  // Set after the engine is filled, so that a change marked through the SetSaved hook on the way
  // does not outlast the load.
  SetSavedFlag(true);
  Replaced(TReplaced::Load);
  driver_.Refresh();
  FollowRun();
  TapeLoad(TTapeKind::Program, source);
  Note(ChangedView | ChangedProgram | ChangedDescriptions | Loaded);
}

TCalculatorCore::TLoadStatus TCalculatorCore::LoadProgramText(std::string_view bytes,
                                                               std::string_view source) {
  // The size is checked before parsing, so an oversized file is refused without being read
  // through.
  if (!WithinProgramBound(bytes.data(), bytes.size())) return TLoadStatus::TooLarge;
  const TProgramContents file = ParseProgramText(bytes.data(), bytes.size());
  if (!file.IsProgramFile()) return TLoadStatus::NotProgram;
  LoadProgram(file, false, source);
  return TLoadStatus::Ok;
}

void TCalculatorCore::LoadListing(const TListing& listing, std::string_view source) {
  TEdit edit(*this);
  StartClean();
  // savedProg_ is left alone here, unlike in LoadProgram: an imported listing is a change, and its
  // steps are compared with the last program opened or saved.
  std::copy(std::begin(listing.Prog), std::end(listing.Prog), engine_.Prog);
  Replaced(TReplaced::Listing);
  progDescr_ = std::make_shared<const TDescrLines>(listing.Descr);
  MarkChanged();
  driver_.Refresh();  // the programming display shows stored codes
  TapeLoad(TTapeKind::Listing, source);
  Note(ChangedView | ChangedProgram | ChangedDescriptions);
}

TListingImport TCalculatorCore::ImportListingText(std::string_view text, std::string_view source) {
  TListingImport read = ImportListing(text);
  if (read.Ok) LoadListing(read.Listing, source);
  return read;
}

void TCalculatorCore::StartClean() {
  run_.ForgetBreakStop();
  // Running is cleared before FollowRun, which then sees the run as over and reports RunStopped if
  // one was active.
  engine_.Running = 0;
  FollowRun();
  if (engine_.EntryState > 0) engine_.EntryState = -1;  // the number keyed is finished
  engine_.FShift = engine_.KShift = engine_.RegOp = engine_.AddrDigits = 0;
  engine_.JumpState = engine_.Addr = 0;
  engine_.ProgMode = 0;
  engine_.PC = 0;
}

void TCalculatorCore::Replaced(TReplaced how) {
  run_.ForgetBreakStop();
  if (how == TReplaced::Power) {
    // The run state is noted here directly and not through FollowRun, which would give a key as
    // the reason for the stop.
    if (run_.NoteRunState(TStopReason::Power)) Note(RunStopped);
    ClearBreakpoints();
  } else if (!keepBreakpoints_) {
    ClearBreakpoints();
  }
  // An imported listing leaves the stack and registers, and so their marks, as they were.
  if (how != TReplaced::Listing) TakeWatchBase();
}

// --- Settings ------------------------------------------------------------------------------------

void TCalculatorCore::SetKeyNotation(int choice) {
  TNotice notice(*this);
  // As a file's value reads: below 0 no choice, above 1 the alternative.
  settings_.KeyNotation = NotationChoice(choice);
  // The stored setting may go back to no choice, while the legends keep the last notation really
  // chosen.
  if (settings_.KeyNotation >= 0) legendNotation_ = settings_.KeyNotation;
  MarkChanged();
  Note(ChangedSettings);
}

void TCalculatorCore::SetHexDisplay(int choice) {
  TNotice notice(*this);
  settings_.HexDisplay = NotationChoice(choice);
  driver_.SetHexShapes(settings_.HexDisplay);
  MarkChanged();
  Note(ChangedSettings | ChangedView);
}

void TCalculatorCore::SetKeyCode(int tag, int slot, uint16_t code) {
  // Each key has two code slots, 0 and 1; a tag or slot outside the map is ignored without a
  // notification.
  if (tag < 0 || tag >= KeyMapKeys || slot < 0 || slot > 1) return;
  TNotice notice(*this);
  settings_.KeyMap[size_t(tag)][size_t(slot)] = code;
  MarkChanged();
  Note(ChangedSettings);
}

void TCalculatorCore::SetSpeed(int ms) {
  TNotice notice(*this);
  settings_.Speed = ClampSpeed(ms);
  MarkChanged();
  Note(ChangedSettings);
}

void TCalculatorCore::SetAngleUnit(int unit) {
  TNotice notice(*this);
  settings_.AngleUnit = ClampAngleUnit(unit);
  MarkChanged();
  Note(ChangedSettings);
}

// Does not mark a change itself, so a caller decides what the saved flag becomes; LoadProgram sets
// it afterwards.
void TCalculatorCore::ApplySettings(const TSettings& settings) {
  TNotice notice(*this);
  settings_ = Clamped(settings);
  if (settings_.KeyNotation >= 0) legendNotation_ = settings_.KeyNotation;
  driver_.SetHexShapes(settings_.HexDisplay);  // none chosen: the shapes stay
  Note(ChangedSettings | ChangedView);
}

// --- Text ----------------------------------------------------------------------------------------

std::string TCalculatorCore::ProgramText() const {
  return FormatProgramText(engine_, *fileDescr_, *progDescr_, settings_);
}

std::string TCalculatorCore::Listing() const {
  return ExportListing(engine_.Prog, *progDescr_, LegendKeyNotation());
}

std::string TCalculatorCore::ListingSteps(int first, int last) const {
  return ExportSteps(engine_.Prog, first, last, LegendKeyNotation());
}

void TCalculatorCore::AddState(TJsonObject& json) const {
  AddMachineState(json, engine_, driver_, stepsRunToStop_);
}

std::string TCalculatorCore::StateJson() const {
  TJsonObject j;
  AddState(j);
  return j.Finish();
}

std::string TCalculatorCore::RunReportText() const { return ::RunReportText(run_.Last()); }

// --- Running -------------------------------------------------------------------------------------

void TCalculatorCore::FollowRun() {
  // Read before NoteRunState, which may change it; the comparison below is what tells a new run
  // from one already going on.
  const bool wasActive = run_.Active();
  if (run_.NoteRunState(TStopReason::Key)) Note(RunStopped);
  if (!wasActive && run_.Active()) Note(RunStarted);
}

// One slice: the run state is brought up to date, steps are executed, a stop is noted, then the
// indicator and the tape follow. The caller repeats it while the program runs; sliceNs of 0 means
// no time bound.
int64_t TCalculatorCore::RunSlice(int64_t budget, int64_t sliceNs) {
  TNotice notice(*this);
  FollowRun();
  const int64_t n = run_.Execute(budget, sliceNs);
  if (run_.NoteStepsDone()) Note(RunStopped);
  // A stop found outside the program memory shows nothing new: the state is the one shown after
  // the last step.
  if (n > 0 || run_.Stop() == TStopReason::Breakpoint) {
    driver_.Refresh();
    Note(ChangedView);
  }
  // Last, because a tape line copies the indicator's text and must find the state after the final
  // step on it.
  TapeStop();
  return n;
}

int64_t TCalculatorCore::RunToStop(int64_t budget) {
  const int64_t n = RunSlice(budget, 0);
  // Adds up over calls: 500 steps and then 120 make 620, the count AddState passes on. Steps run
  // by calling RunSlice directly are not in it.
  stepsRunToStop_ += n;
  return n;
}

// --- Debugging -----------------------------------------------------------------------------------

bool TCalculatorCore::SetBreakpoint(int step, bool on) {
  TEdit edit(*this);
  bool changed = false;
  if (!run_.Set(step, on, &changed)) return false;
  // A breakpoint already in the state asked for still returns true but sends no notification;
  // false means the step cannot take one.
  if (changed) Note(ChangedBreakpoints);
  return true;
}

void TCalculatorCore::ClearBreakpoints() {
  // When a load or the power switch calls this, the edit is nested in theirs and becomes part of
  // the same undo step.
  TEdit edit(*this);
  if (run_.Clear()) Note(ChangedBreakpoints);
}

void TCalculatorCore::SetKeepBreakpointsOnLoad(bool keep) {
  if (keep == keepBreakpoints_) return;
  TNotice notice(*this);
  keepBreakpoints_ = keep;
  Note(ChangedKeepBreakpoints);
}

// --- Changed fields ------------------------------------------------------------------------------

namespace {

// Any field that is not one of the five stack values is taken as a register: WatchReg0 is 5, so
// field 7 reads Reg[2]. The index is not checked here; callers keep it within 0..WatchCount - 1.
double WatchValue(const TCalcEngine& e, int field) {
  switch (field) {
    case TCalculatorCore::WatchT:
      return e.T;
    case TCalculatorCore::WatchZ:
      return e.Z;
    case TCalculatorCore::WatchY:
      return e.Y;
    case TCalculatorCore::WatchX:
      return e.X;
    case TCalculatorCore::WatchX1:
      return e.X1;
    default:
      return e.Reg[field - TCalculatorCore::WatchReg0];
  }
}

}  // namespace

void TCalculatorCore::TakeWatchBase() {
  for (int f = 0; f < WatchCount; ++f) watchBase_[size_t(f)] = WatchValue(engine_, f);
}

// Moves the base of one field up to its present value, so the marks on the other fields survive a
// typed value.
void TCalculatorCore::ForgetChange(int field) {
  if (field >= 0 && field < WatchCount) watchBase_[size_t(field)] = WatchValue(engine_, field);
}

// Compares with the base, not with each step, so a field that changed and came back to the same
// bits is not marked. With X and register 2 changed, bits 3 and 7 are set and the mask is 136.
// WatchCount must not exceed 32, the width of the mask.
uint32_t TCalculatorCore::ChangedFields() const {
  uint32_t mask = 0;
  for (int f = 0; f < WatchCount; ++f) {
    const double now = WatchValue(engine_, f);
    // Bit for bit: a NaN that stays is no change.
    if (std::memcmp(&now, &watchBase_[size_t(f)], sizeof now) != 0) mask |= 1u << f;
  }
  return mask;
}

// --- The result tape -----------------------------------------------------------------------------

void TCalculatorCore::TapeAdd(TTapeKind kind, int step) {
  if (!tapeRecording_) return;
  TTapeLine line;
  line.Kind = kind;
  line.Step = step;
  line.Shown = TapeShownText(IndicatorText(driver_));
  line.X = engine_.X;
  tape_.Add(std::move(line));
  Note(ChangedTape);
}

void TCalculatorCore::TapeStop() {
  switch (run_.Stop()) {
    case TStopReason::RunStop:
      // С/П is one cell: the run stops with the counter on the step after it.
      TapeAdd(TTapeKind::RunStop, engine_.PC - 1);
      break;
    // A breakpoint stops the run before its step executes, so the counter already names the right
    // step.
    case TStopReason::Breakpoint:
      TapeAdd(TTapeKind::Breakpoint, engine_.PC);
      break;
    // Other stops, and a slice that ended with the run still going, add no line.
    default:
      break;
  }
}

void TCalculatorCore::TapeLoad(TTapeKind kind, std::string_view source) {
  if (!tapeRecording_) return;
  TTapeLine line;
  line.Kind = kind;
  line.Source = std::string(source);
  tape_.Add(std::move(line));
  Note(ChangedTape);
}

void TCalculatorCore::TapeValue() {
  TNotice notice(*this);
  // The -1 stands for no step: the user's own line belongs to no place in the program.
  TapeAdd(TTapeKind::User, -1);
}

void TCalculatorCore::ClearTape() {
  if (tape_.Empty()) return;
  TNotice notice(*this);
  tape_.Clear();
  Note(ChangedTape);
}
