// The page's interface to the calculator core: plain C functions over one machine, its
// indicator and its breakpoints, compiled to WebAssembly. Texts cross as UTF-8; a returned
// text stays valid until the next call that returns one.
#include <emscripten/emscripten.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calc_engine.h"
#include "help_text.h"
#include "indicator_driver.h"
#include "indicator_text.h"
#include "key_table.h"
#include "listing_messages.h"
#include "listing_text.h"
#include "machine.h"
#include "machine_json.h"
#include "program_text.h"
#include "seg_cell.h"
#include "spoken_indicator.h"
#include "value_text.h"

namespace {

TMachine& M() {
  static TMachine machine;
  return machine;
}

std::string& Out() {
  static std::string text;
  return text;
}

const char* Give(std::string text) {
  Out() = std::move(text);
  return Out().c_str();
}

// A help section's lines, spelled as the face prints them.
std::vector<std::string> HelpLines(const char* section) {
  std::vector<std::string> lines;
  const std::string text = section ? section : "";
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(helptext::FaceSpelling(text.substr(start, end - start)));
    start = end + 1;
  }
  return lines;
}

void JsonName(std::string& out, const char* s) {
  if (s) {
    AppendJsonString(out, s);
  } else {
    out += "null";
  }
}

}  // namespace

extern "C" {

// Starts afresh: a reset machine, the generator seeded with `seed`.
EMSCRIPTEN_KEEPALIVE void qv27_start(unsigned seed) {
  M().PowerReset();
  M().Engine.SeedRandom(seed);
}

// One calculator key (Tag 0..29); С/П after a breakpoint stop goes on from there.
EMSCRIPTEN_KEEPALIVE void qv27_key(int tag) { M().PressKey(tag); }

// Runs at most `budget` steps of a running program; returns the steps executed. The run ends
// at С/П, when the step counter leaves the program memory, or before a breakpoint.
EMSCRIPTEN_KEEPALIVE int qv27_run(int budget) { return int(M().RunSlice(budget, 0)); }

EMSCRIPTEN_KEEPALIVE int qv27_running() { return M().Engine.Running; }
EMSCRIPTEN_KEEPALIVE int qv27_break_stop() { return M().Run.BreakStop() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void qv27_set_angle(int angle) { M().SetAngleUnit(angle); }

// The power switch: a cleared machine, no breakpoints, no descriptions.
EMSCRIPTEN_KEEPALIVE void qv27_power_reset() { M().PowerReset(); }

EMSCRIPTEN_KEEPALIVE void qv27_set_hex_shapes(int selection) {
  TSettings s = M().Settings;
  s.HexDisplay = selection;
  M().ApplySettings(s);
  M().Driver.Refresh();
}

EMSCRIPTEN_KEEPALIVE void qv27_set_notation(int notation) {
  TSettings s = M().Settings;
  s.KeyNotation = notation;
  M().ApplySettings(s);
}

EMSCRIPTEN_KEEPALIVE void qv27_set_speed(int speed) {
  TSettings s = M().Settings;
  s.Speed = speed;
  M().ApplySettings(s);
}

EMSCRIPTEN_KEEPALIVE void qv27_set_breakpoint(int step, int on) { M().Run.Set(step, on != 0); }
EMSCRIPTEN_KEEPALIVE int qv27_breakpoint(int step) { return M().Run.Has(step) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void qv27_clear_breakpoints() { M().Run.Clear(); }

// The step counter, as the listing sets it.
EMSCRIPTEN_KEEPALIVE void qv27_set_pc(int step) {
  M().Run.ForgetBreakStop();
  M().Engine.PC = step;
  M().Driver.Refresh();
}

// The segments cell i shows (lit and existing), and those it has at all.
EMSCRIPTEN_KEEPALIVE int qv27_cell_lit(int i) {
  const SegmentCell* c = M().Driver.Cell(i);
  return c ? c->OnSegments() & c->ExSegments() : 0;
}
EMSCRIPTEN_KEEPALIVE int qv27_cell_exists(int i) {
  const SegmentCell* c = M().Driver.Cell(i);
  return c ? c->ExSegments() : 0;
}

// The indicator as the headless runner prints it ("5.", " ЕГГОГ").
EMSCRIPTEN_KEEPALIVE const char* qv27_indicator_text() { return Give(IndicatorText(M().Driver)); }

// The indicator as a screen reader speaks it ("минус 12,5", "ошибка"), as the window does.
EMSCRIPTEN_KEEPALIVE const char* qv27_spoken_indicator() {
  return Give(SpokenIndicator(IndicatorText(M().Driver)));
}

// A memory field as the window's memory tab shows it (with '.'): field 0..4 is X, Y, Z, T, X1,
// field 5 + n register n.
EMSCRIPTEN_KEEPALIVE const char* qv27_memory_text(int field) {
  const TCalcEngine& e = M().Engine;
  const double stack[] = {e.X, e.Y, e.Z, e.T, e.X1};
  if (field >= 0 && field < 5) return Give(MemoryValueText(stack[field]));
  if (field >= 5 && field < 5 + TCalcEngine::RegCount)
    return Give(MemoryValueText(e.Reg[field - 5]));
  return Give("");
}

// The segment outlines of a cell w x h with stroke l: [[x,y,x,y,...] for segA..segH].
EMSCRIPTEN_KEEPALIVE const char* qv27_segment_polygons(int w, int h, int l) {
  std::string out = "[";
  const auto polys = SegmentPolygons(w, h, l);
  for (size_t k = 0; k < polys.size(); ++k) {
    if (k) out += ',';
    out += '[';
    for (size_t j = 0; j < polys[k].size(); ++j) {
      if (j) out += ',';
      out += std::to_string(polys[k][j].x) + ',' + std::to_string(polys[k][j].y);
    }
    out += ']';
  }
  return Give(out + "]");
}

// The 30 keys: place, names of face and legends in both notations, their ASCII spellings,
// registers and default PC keys (Windows virtual-key codes).
EMSCRIPTEN_KEEPALIVE const char* qv27_key_table() {
  std::string out = "[";
  for (int tag = 0; tag < keys::Count; ++tag) {
    const keys::TKey& k = keys::Key(tag);
    if (tag) out += ',';
    out += "{\"tag\":" + std::to_string(tag) + ",\"column\":" + std::to_string(k.Column) +
           ",\"row\":" + std::to_string(k.Row);
    const std::pair<const char*, const keys::TName*> parts[] = {
        {"face", &k.Face}, {"f", &k.FLegend}, {"k", &k.KLegend}};
    for (const auto& [label, name] : parts) {
      out += ",\"";
      out += label;
      out += "\":{\"standard\":";
      JsonName(out, name->Standard);
      out += ",\"alternative\":";
      JsonName(out, name->Alternative);
      out += ",\"ascii\":";
      JsonName(out, name->Ascii);
      out += '}';
    }
    out += ",\"register\":" + std::to_string(k.Register) + ",\"pcKeys\":[" +
           std::to_string(k.PcKeys[0]) + ',' + std::to_string(k.PcKeys[1]) + "]}";
  }
  return Give(out + "]");
}

// The machine: stack, registers, program, step counter, modes, shifts and the run state.
EMSCRIPTEN_KEEPALIVE const char* qv27_state() {
  const TMachine& m = M();
  const TCalcEngine& e = m.Engine;
  std::string out = "{";
  const std::pair<const char*, double> stack[] = {
      {"X", e.X}, {"Y", e.Y}, {"Z", e.Z}, {"T", e.T}, {"X1", e.X1}};
  for (const auto& [name, v] : stack) {
    out += '"';
    out += name;
    out += "\":";
    AppendJsonNumber(out, v);
    out += ',';
  }
  out += "\"Reg\":[";
  for (int i = 0; i < TCalcEngine::RegCount; ++i) {
    if (i) out += ',';
    AppendJsonNumber(out, e.Reg[i]);
  }
  out += "],\"Prog\":[";
  for (int i = 0; i < TCalcEngine::ProgSize; ++i) {
    if (i) out += ',';
    out += std::to_string(e.Prog[i]);
  }
  out += "],\"RetStack\":[";
  for (int i = 0; i < TCalcEngine::RetDepth; ++i) {
    if (i) out += ',';
    out += std::to_string(e.RetStack[i]);
  }
  out += "],\"PC\":" + std::to_string(e.PC) + ",\"ProgMode\":" + std::to_string(e.ProgMode) +
         ",\"FShift\":" + std::to_string(e.FShift) + ",\"KShift\":" + std::to_string(e.KShift) +
         ",\"Running\":" + std::to_string(e.Running) + ",\"Error\":" + std::to_string(e.Error) +
         ",\"Angle\":" + std::to_string(m.Settings.AngleUnit) + ",\"Breakpoints\":[";
  bool first = true;
  for (int i = 0; i < TCalcEngine::ProgSize; ++i) {
    if (!m.Run.Has(i)) continue;
    if (!first) out += ',';
    first = false;
    out += std::to_string(i);
  }
  out += "],\"ProgDescr\":[";
  bool firstLine = true;
  for (std::string_view line : m.ProgDescr) {
    if (!firstLine) out += ',';
    firstLine = false;
    AppendJsonString(out, std::string(line));
  }
  return Give(out + "]}");
}

// A step spelled as the listing spells it (notation 0 standard, 1 alternative).
EMSCRIPTEN_KEEPALIVE const char* qv27_code_spelling(int code, int address, int notation) {
  return Give(CodeSpelling(code, address != 0,
                           notation ? keys::Notation::Alternative : keys::Notation::Standard));
}

// All 105 steps, one line each, as the listing writes them.
EMSCRIPTEN_KEEPALIVE const char* qv27_step_lines(int notation) {
  return Give(ExportSteps(M().Engine.Prog, 0, TCalcEngine::ProgSize - 1,
                          notation ? keys::Notation::Alternative : keys::Notation::Standard));
}

// The whole program as a listing, with the program description.
EMSCRIPTEN_KEEPALIVE const char* qv27_export_listing(int notation) {
  const TMachine& m = M();
  return Give(ExportListing(m.Engine.Prog, m.ProgDescr,
                            notation ? keys::Notation::Alternative : keys::Notation::Standard));
}

// Reads a listing into program memory and the description. Returns "" when it was loaded, or
// the reader's error in Russian with its line and column (then nothing changes).
EMSCRIPTEN_KEEPALIVE const char* qv27_import_listing(const char* text) {
  const TListingImport read = ImportListing(text);
  if (!read.Ok) return Give(ListingErrorMessage(read.Error));
  M().LoadListing(read.Listing);
  return Give("");
}

// The program file of the machine with these settings, byte for byte as the desktop writes
// it; its length is qv27_out_size().
EMSCRIPTEN_KEEPALIVE const char* qv27_save_program(int notation, int hex, int speed, int angle) {
  TSettings s = M().Settings;
  s.KeyNotation = notation;
  s.HexDisplay = hex;
  s.Speed = speed;
  s.AngleUnit = angle;
  M().ApplySettings(s);
  std::string text = M().ProgramText();
  if (!WithinProgramBound(text)) text.clear();  // never written, as on the desktop
  return Give(std::move(text));
}
EMSCRIPTEN_KEEPALIVE int qv27_out_size() { return int(Out().size()); }

// Loads a program file's bytes as Open does. Returns "" when loaded, or why not.
EMSCRIPTEN_KEEPALIVE const char* qv27_load_program(const char* data, int size) {
  if (size < 0 || !WithinProgramBound(data, size_t(size)))
    return Give("Файл слишком велик: больше " + std::to_string(MaxProgramBytes) + " байт.");
  const TProgramContents file = ParseProgramText(data, size_t(size));
  if (!file.IsProgramFile()) return Give("Это не файл программы: в нём нет заголовка раздела.");
  M().Load(file);
  return Give("");
}

// The settings as the machine holds them (after a load): notation, hex digits, speed, angle.
EMSCRIPTEN_KEEPALIVE const char* qv27_loaded_settings() {
  const TSettings& s = M().Settings;
  return Give("{\"notation\":" + std::to_string(s.KeyNotation) +
              ",\"hex\":" + std::to_string(s.HexDisplay) + ",\"speed\":" + std::to_string(s.Speed) +
              ",\"angle\":" + std::to_string(s.AngleUnit) + "}");
}

// A help section, its lines joined by '\n' as the help file holds them (in UTF-8), as the
// window shows it: in the help tab with the face's spellings and reflowing paragraphs, or as a
// key's or another control's tooltip.
EMSCRIPTEN_KEEPALIVE const char* qv27_help_shown(const char* section) {
  return Give(helptext::Reflowed(HelpLines(section)));
}
EMSCRIPTEN_KEEPALIVE const char* qv27_key_tip(const char* section) {
  return Give(helptext::KeyTip(HelpLines(section)));
}
EMSCRIPTEN_KEEPALIVE const char* qv27_control_tip(const char* section) {
  return Give(helptext::ControlTip(HelpLines(section)));
}

}  // extern "C"
