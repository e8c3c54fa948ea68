// The page's interface to the calculator: one plain C function per operation and query of the
// one TCalculatorCore, compiled to WebAssembly. Texts cross as UTF-8; a returned text stays
// valid until the next call that returns one. What an operation changed gathers in a mask the
// page takes with qv27_take_changes, so that it redraws only that.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#define EMSCRIPTEN_KEEPALIVE  // built natively for the fuzz target
#endif

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calculator_core.h"
#include "catalogue.h"
#include "face_json.h"
#include "help_text.h"
#include "indicator_text.h"
#include "listing_messages.h"
#include "machine_json.h"
#include "messages.h"
#include "program_text.h"
#include "run_control.h"
#include "run_text.h"
#include "seg_cell.h"
#include "spoken_indicator.h"
#include "trace_csv.h"
#include "value_text.h"

namespace {

struct TPage {
  TCalculatorCore Core;
  unsigned Pending = 0;
  // The last run's report stays shown until a new program replaces it; a run the power switch
  // stopped keeps its own (as the window's title strip does).
  bool ReportShown = false;
  TRunReport RunningSince;  // the run so far at the last look, for its speed
  bool RunningLooked = false;
  helptext::THelpSections Help;  // the help file the page fetched

  TPage() {
    Core.SetListener([this](unsigned changes) {
      Pending |= changes;
      if (changes & TCalculatorCore::RunStopped)
        ReportShown = true;
      else if (changes & TCalculatorCore::ChangedProgram)
        ReportShown = false;
      if (changes & TCalculatorCore::RunStarted) RunningLooked = false;
    });
  }
};

TPage& P() {
  static TPage page;
  return page;
}
TCalculatorCore& C() { return P().Core; }

std::string& Out() {
  static std::string text;
  return text;
}

const char* Give(std::string text) {
  Out() = std::move(text);
  return Out().c_str();
}

std::vector<std::string> Lines(const char* text) {
  std::vector<std::string> lines;
  const std::string all = text ? text : "";
  for (size_t start = 0; start <= all.size();) {
    size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    lines.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// A help section's lines, spelled as the face prints them.
std::vector<std::string> HelpLines(const char* section) {
  std::vector<std::string> lines = Lines(section);
  for (std::string& line : lines) line = helptext::FaceSpelling(line);
  return lines;
}

std::string Breakpoints() {
  std::vector<std::string> steps;
  for (int i = 0; i < TCalcEngine::ProgSize; ++i)
    if (C().HasBreakpoint(i)) steps.push_back(std::to_string(i));
  return JsonArray(steps);
}

void AddSettings(TJsonObject& j) {
  const TSettings& s = C().Settings();
  j.Integer("notation", s.KeyNotation);
  j.Integer("legendNotation", C().LegendNotation());
  j.Integer("hex", s.HexDisplay);
  j.Integer("speed", s.Speed);
  j.Integer("angle", s.AngleUnit);
}

}  // namespace

extern "C" {

// --- Operations ----------------------------------------------------------------------------

// The generator seeded with `seed` (the machine starts reset).
EMSCRIPTEN_KEEPALIVE void qv27_start(unsigned seed) { C().SeedRandom(seed); }

// What the operations since the last call changed (TCalculatorCore::TChange bits); cleared.
EMSCRIPTEN_KEEPALIVE unsigned qv27_take_changes() {
  const unsigned changes = P().Pending;
  P().Pending = 0;
  return changes;
}

// The bits of qv27_take_changes by name.
EMSCRIPTEN_KEEPALIVE const char* qv27_change_bits() {
  using C = TCalculatorCore;
  TJsonObject j;
  j.Integer("view", C::ChangedView);
  j.Integer("program", C::ChangedProgram);
  j.Integer("settings", C::ChangedSettings);
  j.Integer("descriptions", C::ChangedDescriptions);
  j.Integer("saved", C::ChangedSaved);
  j.Integer("breakpoints", C::ChangedBreakpoints);
  j.Integer("keepBreakpoints", C::ChangedKeepBreakpoints);
  j.Integer("runStarted", C::RunStarted);
  j.Integer("runStopped", C::RunStopped);
  j.Integer("loaded", C::Loaded);
  j.Integer("tape", C::ChangedTape);
  j.Integer("history", C::ChangedHistory);
  return Give(j.Finish());
}

// One calculator key (Tag 0..29); С/П after a breakpoint stop goes on from there.
EMSCRIPTEN_KEEPALIVE void qv27_key(int tag) { C().PressKey(tag); }
EMSCRIPTEN_KEEPALIVE void qv27_toggle_prog_mode() { C().ToggleProgMode(); }

// Steps a running program for at most `budget` steps and, with sliceNs > 0, that long;
// returns the steps executed.
EMSCRIPTEN_KEEPALIVE int qv27_run(int budget, double sliceNs) {
  return int(C().RunSlice(budget, int64_t(sliceNs)));
}

EMSCRIPTEN_KEEPALIVE void qv27_set_pc(int step) { C().SetPC(step); }
// Field 0..4: T, Z, Y, X, X1.
EMSCRIPTEN_KEEPALIVE void qv27_set_stack(int field, double value) {
  if (field >= 0 && field <= 4) C().SetStackValue(TCalculatorCore::TStackField(field), value);
}
EMSCRIPTEN_KEEPALIVE void qv27_set_register(int index, double value) {
  C().SetRegister(index, value);
}
// 1 when the text was a number and went into X.
EMSCRIPTEN_KEEPALIVE int qv27_paste_number(const char* text) {
  return C().PasteNumber(text ? text : "") ? 1 : 0;
}
// The descriptions as edited, their lines joined by '\n'.
EMSCRIPTEN_KEEPALIVE void qv27_set_prog_descr(const char* text) { C().SetProgDescr(Lines(text)); }
EMSCRIPTEN_KEEPALIVE void qv27_set_file_descr(const char* text) { C().SetFileDescr(Lines(text)); }

// The power switch: a cleared machine, no breakpoints, no descriptions, nothing to save.
EMSCRIPTEN_KEEPALIVE void qv27_power_reset() { C().PowerReset(); }

// A program file's bytes loaded as Open loads them: 0 loaded, else a status whose text
// qv27_load_message gives.
// `source` names the file on the tape (may be empty).
EMSCRIPTEN_KEEPALIVE int qv27_load_program(const char* data, int size, const char* source) {
  if (size < 0) return int(TCalculatorCore::TLoadStatus::TooLarge);
  return int(C().LoadProgramText(std::string_view(data, size_t(size)), source ? source : ""));
}
EMSCRIPTEN_KEEPALIVE const char* qv27_load_message(int status) {
  return Give(messages::LoadStatus(TCalculatorCore::TLoadStatus(status)));
}

// A listing read into program memory and the program description. "" when it was loaded,
// else why not (then nothing changed): the reader's error with its line and column, or the
// listing's size past its bound.
EMSCRIPTEN_KEEPALIVE const char* qv27_import_listing(const char* text, const char* source) {
  return Give(messages::ListingImport(C().ImportListingText(text ? text : "", source ? source : "")));
}

// Settings as the user chooses them (each a change to save).
EMSCRIPTEN_KEEPALIVE void qv27_set_key_notation(int choice) { C().SetKeyNotation(choice); }
EMSCRIPTEN_KEEPALIVE void qv27_set_hex_display(int choice) { C().SetHexDisplay(choice); }
EMSCRIPTEN_KEEPALIVE void qv27_set_speed(int ms) { C().SetSpeed(ms); }
EMSCRIPTEN_KEEPALIVE void qv27_set_angle(int unit) { C().SetAngleUnit(unit); }
EMSCRIPTEN_KEEPALIVE void qv27_set_key_code(int tag, int slot, int code) {
  C().SetKeyCode(tag, slot, uint16_t(code));
}
// A key map entry restored from the page's storage: applied without marking a change.
EMSCRIPTEN_KEEPALIVE void qv27_apply_key_code(int tag, int slot, int code) {
  if (tag < 0 || tag >= KeyMapKeys || slot < 0 || slot > 1) return;
  TSettings s = C().Settings();
  s.KeyMap[size_t(tag)][size_t(slot)] = KeyCode(code);
  C().ApplySettings(s);
}
// Settings restored from the page's storage: applied without marking a change.
EMSCRIPTEN_KEEPALIVE void qv27_apply_settings(int notation, int hex, int speed, int angle) {
  TSettings s = C().Settings();
  s.KeyNotation = notation;
  s.HexDisplay = hex;
  s.Speed = speed;
  s.AngleUnit = angle;
  C().ApplySettings(s);
}

// The unsaved-changes flag: a download of the program file saved it; storage restores it.
EMSCRIPTEN_KEEPALIVE void qv27_mark_saved() { C().MarkSaved(); }
EMSCRIPTEN_KEEPALIVE void qv27_mark_changed() { C().MarkChanged(); }

// 1 when set or cleared; 0 on a step that takes no breakpoint (an address, outside 0..104).
EMSCRIPTEN_KEEPALIVE int qv27_set_breakpoint(int step, int on) {
  return C().SetBreakpoint(step, on != 0) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void qv27_clear_breakpoints() { C().ClearBreakpoints(); }
EMSCRIPTEN_KEEPALIVE void qv27_keep_breakpoints(int keep) {
  C().SetKeepBreakpointsOnLoad(keep != 0);
}

EMSCRIPTEN_KEEPALIVE void qv27_set_trace(int on) { C().SetTraceRecording(on != 0); }
EMSCRIPTEN_KEEPALIVE void qv27_clear_trace() { C().ClearTrace(); }

// --- Queries -------------------------------------------------------------------------------

EMSCRIPTEN_KEEPALIVE int qv27_running() { return C().Running() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int qv27_saved() { return C().Saved() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int qv27_breakpoint(int step) { return C().HasBreakpoint(step) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int qv27_can_break(int step) { return C().CanBreakAt(step) ? 1 : 0; }

// The machine as the runners write it, with the angle unit, the breakpoints, the descriptions
// and the flags the page shows.
EMSCRIPTEN_KEEPALIVE const char* qv27_state() {
  TJsonObject j;
  C().AddState(j);
  j.Integer("Angle", C().Settings().AngleUnit);
  j.Raw("Breakpoints", Breakpoints());
  j.Strings("ProgDescr", C().ProgDescr());
  j.Strings("FileDescr", C().FileDescr());
  j.Bool("Saved", C().Saved());
  return Give(j.Finish());
}

// What the memory view shows besides the fields' texts: step counter, return stack, mode,
// shifts, the run, the fields the last key, step or run changed, the breakpoints.
EMSCRIPTEN_KEEPALIVE const char* qv27_view() {
  const TCalcEngine& e = C().Engine();
  TJsonObject j;
  j.Integer("PC", e.PC);
  j.Integers("RetStack", e.RetStack, TCalcEngine::RetDepth);
  j.Integer("ProgMode", e.ProgMode);
  j.Integer("FShift", e.FShift);
  j.Integer("KShift", e.KShift);
  j.Integer("Running", e.Running);
  j.Integer("ChangedFields", C().ChangedFields());
  j.Raw("Breakpoints", Breakpoints());
  j.Bool("KeepBreakpoints", C().KeepBreakpointsOnLoad());
  return Give(j.Finish());
}

// The settings: the notation chosen (-1 none), the one the legends show, hex digits, speed,
// angle unit.
EMSCRIPTEN_KEEPALIVE const char* qv27_settings() {
  TJsonObject j;
  AddSettings(j);
  return Give(j.Finish());
}

// The PC key map: for each key (by Tag) its two codes, 0 for none.
EMSCRIPTEN_KEEPALIVE const char* qv27_key_map() {
  std::vector<std::string> keys;
  for (const auto& codes : C().Settings().KeyMap)
    keys.push_back(JsonArray({std::to_string(codes[0]), std::to_string(codes[1])}));
  return Give(JsonArray(keys));
}
// The map a new machine starts with.
EMSCRIPTEN_KEEPALIVE const char* qv27_default_key_map() {
  std::vector<std::string> keys;
  for (const auto& codes : DefaultKeyMap())
    keys.push_back(JsonArray({std::to_string(codes[0]), std::to_string(codes[1])}));
  return Give(JsonArray(keys));
}

// The descriptions, their lines joined by '\n'.
EMSCRIPTEN_KEEPALIVE const char* qv27_prog_descr() {
  std::string text = C().ProgDescr().Text();
  if (!text.empty()) text.pop_back();  // the last line's '\n'
  return Give(std::move(text));
}

// The segments cell i shows (lit and existing), and those it has at all.
EMSCRIPTEN_KEEPALIVE int qv27_cell_lit(int i) {
  const SegmentCell* c = C().Driver().Cell(i);
  return c ? c->OnSegments() & c->ExSegments() : 0;
}
EMSCRIPTEN_KEEPALIVE int qv27_cell_exists(int i) {
  const SegmentCell* c = C().Driver().Cell(i);
  return c ? c->ExSegments() : 0;
}

// The indicator as the headless runner prints it ("5.", " ЕГГОГ") and as a screen reader
// speaks it ("минус 12,5", "ошибка").
EMSCRIPTEN_KEEPALIVE const char* qv27_indicator_text() { return Give(IndicatorText(C().Driver())); }
EMSCRIPTEN_KEEPALIVE const char* qv27_spoken_indicator() {
  return Give(SpokenIndicator(IndicatorText(C().Driver())));
}
// The number on the indicator as Copy writes it.
EMSCRIPTEN_KEEPALIVE const char* qv27_copy_number() { return Give(C().CopyNumber('.')); }

// A memory field as the window's memory tab shows it (with '.'): field 0..4 is X, Y, Z, T, X1,
// field 5 + n register n.
EMSCRIPTEN_KEEPALIVE const char* qv27_memory_text(int field) {
  const TCalcEngine& e = C().Engine();
  const double stack[] = {e.X, e.Y, e.Z, e.T, e.X1};
  if (field >= 0 && field < 5) return Give(MemoryValueText(stack[field]));
  if (field >= 5 && field < 5 + TCalcEngine::RegCount)
    return Give(MemoryValueText(e.Reg[field - 5]));
  return Give("");
}

// All 105 steps, one line each, and the whole listing with the program description, in the
// notation the legends show.
EMSCRIPTEN_KEEPALIVE const char* qv27_step_lines() {
  return Give(C().ListingSteps(0, TCalcEngine::ProgSize - 1));
}
EMSCRIPTEN_KEEPALIVE const char* qv27_listing() { return Give(C().Listing()); }

// The program file, byte for byte as the desktop writes it (its length is qv27_out_size());
// empty past the largest file the calculator reads, which is never written.
EMSCRIPTEN_KEEPALIVE const char* qv27_program_text() {
  std::string text = C().ProgramText();
  if (!WithinProgramBound(text)) text.clear();
  return Give(std::move(text));
}
EMSCRIPTEN_KEEPALIVE int qv27_out_size() { return int(Out().size()); }

// The run as the window's title strip says it: while a program runs «Работа…» with its speed
// since the last look, after a run its report, and nothing once a new program replaced it.
EMSCRIPTEN_KEEPALIVE const char* qv27_run_info() {
  TPage& p = P();
  if (p.Core.RunInProgress()) {
    const TRunReport now = p.Core.RunSoFar();
    double rate = -1;
    if (p.RunningLooked && now.Nanoseconds > p.RunningSince.Nanoseconds)
      rate = double(now.Steps - p.RunningSince.Steps) * 1e9 /
             double(now.Nanoseconds - p.RunningSince.Nanoseconds);
    p.RunningSince = now;
    p.RunningLooked = true;
    return Give(RunningText(rate));
  }
  return Give(p.ReportShown ? p.Core.RunReportText() : std::string());
}

// The last run: steps, milliseconds, why it stopped (the runner's word) and where.
EMSCRIPTEN_KEEPALIVE const char* qv27_last_run() {
  const TRunReport& r = C().LastRun();
  TJsonObject j;
  j.Integer("steps", r.Steps);
  j.Number("ms", double(r.Nanoseconds) / 1e6);
  j.String("reason", StopReasonWord(r.Reason));
  j.Integer("pc", r.PC);
  j.String("text", C().RunReportText());
  return Give(j.Finish());
}

// The trace recorded so far as the trace window exports it.
EMSCRIPTEN_KEEPALIVE const char* qv27_trace_csv() { return Give(TraceCsv(C().Trace())); }

// The segment outlines of a cell w x h with stroke l: [[x,y,x,y,...] for segA..segH].
EMSCRIPTEN_KEEPALIVE const char* qv27_segment_polygons(int w, int h, int l) {
  std::vector<std::string> polys;
  for (const auto& poly : SegmentPolygons(w, h, l)) {
    std::vector<std::string> points;
    for (const SegPoint& p : poly) {
      points.push_back(std::to_string(p.x));
      points.push_back(std::to_string(p.y));
    }
    polys.push_back(JsonArray(points));
  }
  return Give(JsonArray(polys));
}

// The face: geometry, inks, legends, register names, the settings' bounds, help sections.
EMSCRIPTEN_KEEPALIVE const char* qv27_face_table() { return Give(FaceTableJson()); }

// The languages the core speaks, in the order the settings offer them:
// [{"code":"ru","name":"Русский"}, ...]. The page's own texts are texts.<code>.json.
EMSCRIPTEN_KEEPALIVE const char* qv27_languages() {
  std::vector<std::string> list;
  for (TLanguage language : Languages) {
    TJsonObject j;
    j.String("code", LanguageCode(language));
    j.String("name", LanguageName(language));
    list.push_back(j.Finish());
  }
  return Give(JsonArray(list));
}

// The language for a browser's preferred languages (navigator.languages joined by ','), as
// the window chooses from the system's: its code.
EMSCRIPTEN_KEEPALIVE const char* qv27_preferred_language(const char* preferred) {
  std::vector<std::string> tags;
  std::string tag;
  for (const char* p = preferred ? preferred : ""; ; ++p) {
    if (*p == ',' || *p == 0) {
      tags.push_back(tag);
      tag.clear();
      if (*p == 0) break;
    } else {
      tag += *p;
    }
  }
  return Give(LanguageCode(PreferredLanguage(tags)));
}

// Every text the core writes from now on (messages, run reports, the spoken indicator, listing
// errors) is in the language of this code; 0 for none of ours, which changes nothing.
EMSCRIPTEN_KEEPALIVE int qv27_set_language(const char* code) {
  TLanguage language;
  if (!LanguageOfCode(code ? code : "", language)) return 0;
  SetLanguage(language);
  return 1;
}

// The calculator's own messages the page shows, in the current language.
EMSCRIPTEN_KEEPALIVE const char* qv27_messages() {
  TJsonObject j;
  j.String("clearMemory", messages::ClearMemory());
  j.String("notProgram", messages::NotProgram());
  j.String("programTooLarge", messages::ProgramTooLarge());
  j.String("listingError", messages::ListingError());
  j.String("noNumber", messages::NoNumber());
  j.Integer("maxListingBytes", static_cast<long long>(MaxListingBytes));
  j.Integer("maxProgramBytes", static_cast<long long>(MaxProgramBytes));
  return Give(j.Finish());
}

// A help section, its lines joined by '\n' as the help file holds them (in UTF-8), as the
// window shows it: in the help tab with the face's spellings and reflowing paragraphs, or as a
// key's or another control's tooltip.
// The help file's bytes (Windows-1251) split into its sections, as the window reads them.
EMSCRIPTEN_KEEPALIVE void qv27_help_load(const char* data, int size) {
  P().Help = helptext::SplitHelpSections(std::string_view(data, size > 0 ? size_t(size) : 0));
}
// A section's lines in UTF-8 joined by '\n'; 1 from qv27_help_has when the file holds it.
EMSCRIPTEN_KEEPALIVE int qv27_help_has(const char* name) {
  return P().Help.count(name ? name : "") ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE const char* qv27_help_section(const char* name) {
  const auto found = P().Help.find(name ? name : "");
  std::string text;
  if (found != P().Help.end())
    for (size_t i = 0; i < found->second.size(); ++i) text += (i ? "\n" : "") + found->second[i];
  return Give(std::move(text));
}
EMSCRIPTEN_KEEPALIVE const char* qv27_help_shown(const char* section) {
  return Give(helptext::Reflowed(HelpLines(section)));
}
EMSCRIPTEN_KEEPALIVE const char* qv27_key_tip(const char* section) {
  return Give(helptext::KeyTip(HelpLines(section)));
}
EMSCRIPTEN_KEEPALIVE const char* qv27_control_tip(const char* section) {
  return Give(helptext::ControlTip(HelpLines(section)));
}

// --- Editing the program: steps inserted and deleted with their jumps, undo and redo ------------

// Whether inserting `count` steps would push anything but 00 off the end (ask first).
EMSCRIPTEN_KEEPALIVE int qv27_insert_loses(int count) { return C().InsertLoses(count) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void qv27_insert_step(int step) { C().InsertStep(step); }
EMSCRIPTEN_KEEPALIVE void qv27_delete_steps(int first, int last) { C().DeleteSteps(first, last); }
// Steps of a listing inserted before `at`; "" when done, or the reader's error.
EMSCRIPTEN_KEEPALIVE const char* qv27_paste_steps(int at, const char* text) {
  const TListingImport read = C().PasteSteps(at, text ? text : "");
  return Give(read.Ok ? std::string() : ListingErrorMessage(read.Error));
}
EMSCRIPTEN_KEEPALIVE const char* qv27_copy_steps(int first, int last) {
  return Give(C().CopySteps(first, last));
}
EMSCRIPTEN_KEEPALIVE const char* qv27_listing_with_labels() { return Give(C().ListingWithLabels()); }
// The steps whose indirect jumps the last edit could not follow, one line each.
EMSCRIPTEN_KEEPALIVE const char* qv27_last_edit_report() { return Give(C().LastEditReportText()); }
// 105 characters, '1' for a step that differs from the last load or save.
EMSCRIPTEN_KEEPALIVE const char* qv27_changed_steps() {
  const program_edit::TMarks changed = C().ChangedSteps();
  std::string marks;
  for (size_t step = 0; step < changed.size(); ++step) marks += changed[step] ? '1' : '0';
  return Give(marks);
}
EMSCRIPTEN_KEEPALIVE int qv27_undo() { return C().Undo() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int qv27_redo() { return C().Redo() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int qv27_can_undo() { return C().CanUndo() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int qv27_can_redo() { return C().CanRedo() ? 1 : 0; }
// The machine the page brought back from its storage is where the history begins.
EMSCRIPTEN_KEEPALIVE void qv27_clear_history() { C().ClearHistory(); }

// --- The result tape -------------------------------------------------------------------------

EMSCRIPTEN_KEEPALIVE void qv27_tape_value() { C().TapeValue(); }
EMSCRIPTEN_KEEPALIVE void qv27_tape_clear() { C().ClearTape(); }
EMSCRIPTEN_KEEPALIVE const char* qv27_tape_text() { return Give(C().TapeText()); }
EMSCRIPTEN_KEEPALIVE const char* qv27_tape_csv() { return Give(C().TapeCsv()); }

}  // extern "C"
