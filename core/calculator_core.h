// The calculator a user works with, in plain C++: the machine and its indicator, the run
// control (stop rules, breakpoints and whether a load keeps them, the trace, the run report),
// the stack and register fields a key, step or run changed, the settings, both descriptions and
// whether the machine holds changes no file has received. The window (through TCalculator), the
// page (through its C interface) and both command-line runners drive this one object, so every
// rule about the calculator is written here once.
//
// It knows no file system, clock of its own, question or toolkit: a front end reads and writes
// the bytes, asks the questions, owns the timer that calls RunSlice, and shows what the single
// notification says has changed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calc_engine.h"
#include "indicator_driver.h"
#include "key_table.h"
#include "listing_text.h"
#include "machine_json.h"
#include "program_text.h"
#include "run_control.h"
#include "run_report.h"
#include "seg_cell.h"
#include "settings.h"
#include "trace.h"

class TCalculatorCore {
 public:
  // What an operation changed, as bits of the one notification.
  enum TChange : unsigned {
    ChangedView = 1u << 0,         // stack, registers, PC, mode, shifts, the indicator
    ChangedProgram = 1u << 1,      // all of program memory may be new (a load, a listing, power)
    ChangedSettings = 1u << 2,     // a setting (by the user or by a file)
    ChangedDescriptions = 1u << 3, // the calculator replaced the descriptions
    ChangedSaved = 1u << 4,        // the unsaved-changes flag turned
    ChangedBreakpoints = 1u << 5,
    ChangedKeepBreakpoints = 1u << 6,
    RunStarted = 1u << 7,
    RunStopped = 1u << 8,
    Loaded = 1u << 9,  // a program file's contents replaced the machine
  };
  // Called once at the end of every operation that changed anything, with all it changed. A
  // listener may read the object but must not change it from inside the call.
  using TListener = std::function<void(unsigned changes)>;

  // The machine reset, the generator seeded with the time, the settings at their start values,
  // the indicator over cells of its own (a window attaches its painted ones with AttachCells).
  TCalculatorCore();
  TCalculatorCore(const TCalculatorCore&) = delete;
  TCalculatorCore& operator=(const TCalculatorCore&) = delete;

  void SetListener(TListener listener) { listener_ = std::move(listener); }
  // Shows the machine on these cells from now on (they outlive this object).
  void AttachCells(const TIndicatorDriver::Cells& cells);
  // A repeatable sequence for K СЧ (the runners' --seed, the page's start).
  void SeedRandom(unsigned seed);

  // --- State (read freely; change only through the operations below) -------------------------
  const TCalcEngine& Engine() const { return engine_; }
  const TIndicatorDriver& Driver() const { return driver_; }
  const TSettings& Settings() const { return settings_; }
  const TDescrLines& FileDescr() const { return fileDescr_; }
  const TDescrLines& ProgDescr() const { return progDescr_; }
  // The notation the key legends show: the last one chosen (a file may choose none): 0 standard,
  // 1 alternative.
  int LegendNotation() const { return legendNotation_; }
  keys::Notation LegendKeyNotation() const;

  // --- The unsaved-changes flag ---------------------------------------------------------------
  // Every change to the machine, a setting or a description clears it; a load, a save and the
  // power switch set it. The front end that wrote a file says so with MarkSaved.
  bool Saved() const { return saved_; }
  void MarkSaved() { SetSaved(true); }
  void MarkChanged() { SetSaved(false); }

  // --- What a user does to the machine ---------------------------------------------------------
  // A calculator key (Tag 0..29). С/П during a run stops it; С/П right after a run stopped at a
  // breakpoint resumes the run exactly where it stopped; any other key ends that stop.
  void PressKey(int tag);
  // The mode label: programming mode on or off.
  void ToggleProgMode();
  // A step chosen in the listing becomes the step counter; the indicator shows it.
  void SetPC(int step);
  enum class TStackField { T, Z, Y, X, X1 };
  // Values typed into a memory field: no change made by a key or a step. X is shown at once.
  void SetStackValue(TStackField field, double value);
  void SetRegister(int index, double value);
  // The descriptions as the user edited them (UTF-8 lines); a change to save when they differ.
  void SetFileDescr(TDescrLines lines);
  void SetProgDescr(TDescrLines lines);
  // A number pasted into X: either decimal separator, with or without an exponent, blanks and
  // line breaks around it. False, and nothing changes, when the text is no number.
  bool PasteNumber(std::string_view text);
  // The number on the indicator as it shows it (eight digits), with `point` as the separator.
  std::string CopyNumber(char point = '.') const;
  // The power switch: the machine cleared, no breakpoints, no descriptions, nothing to save.
  void PowerReset();

  // --- Programs --------------------------------------------------------------------------------
  // A program file's contents, as Open loads them: program, stack, registers, descriptions and
  // (when the file held them) the settings; breakpoints are cleared unless kept. Nothing is left
  // to save. The key map belongs to the keyboard, not to a program: only the settings file read
  // at start-up (`withKeyMap`) brings one. The machine starts clean (StartClean).
  void LoadProgram(const TProgramContents& file, bool withKeyMap = false);
  // Whether a program file's bytes can be loaded, and why not: the bytes are parsed once.
  enum class TLoadStatus { Ok, NotProgram, TooLarge };
  TLoadStatus LoadProgramText(std::string_view bytes);
  // A listing's program and description replace program memory and the program description;
  // the stack, the registers and the settings stay. A change to save. The machine starts clean.
  void LoadListing(const TListing& listing);
  // A listing's text read and loaded; on an error nothing changes and the error is returned.
  TListingImport ImportListingText(std::string_view text);

  // --- Settings --------------------------------------------------------------------------------
  void SetKeyNotation(int choice);  // 0 standard, 1 alternative
  void SetHexDisplay(int choice);
  void SetKeyCode(int tag, int slot, uint16_t code);
  void SetSpeed(int ms);  // clamped into MinSpeed..MaxSpeed
  void SetAngleUnit(int unit);
  // Settings applied as if chosen, without marking a change (a settings file, the page's
  // storage). A notation below 0 leaves neither choice made and the legends as they are.
  void ApplySettings(const TSettings& settings);

  // --- Queries of the machine as text ----------------------------------------------------------
  std::string ProgramText() const;  // the program file, byte for byte as a save writes it
  std::string Listing() const;      // the listing in the legends' notation, with the description
  std::string ListingSteps(int first, int last) const;  // the lines of these steps alone
  std::string StateJson() const;    // the machine as one line of JSON (machine_json.h)
  void AddState(TJsonObject& json) const;  // its fields, for a front end that adds its own
  // The last run as the title strip says it («Стоп: точка останова 12, шагов: 1 234, 12 мс»);
  // empty while no run has ended.
  std::string RunReportText() const;

  // --- Running ---------------------------------------------------------------------------------
  // Steps the running program until it stops, `budget` steps have run or, with sliceNs > 0,
  // that much time has passed; then shows the state reached. Steps are cells, and a run stops
  // only between whole instructions, so the budget may be passed by one cell. Returns the steps.
  int64_t RunSlice(int64_t budget, int64_t sliceNs = 0);
  // RunSlice without a time bound, its steps counted for a runner's overall budget.
  int64_t RunToStop(int64_t budget);
  int64_t StepsRunToStop() const { return stepsRunToStop_; }
  bool Running() const { return engine_.Running != 0; }

  const TRunReport& LastRun() const { return run_.Last(); }
  bool RunInProgress() const { return run_.Active(); }
  TRunReport RunSoFar() const { return run_.SoFar(); }
  bool BreakStop() const { return run_.BreakStop(); }
  const TRunControl& Run() const { return run_; }

  // --- Debugging -------------------------------------------------------------------------------
  // Breakpoints: a run stops before a marked step; never on a cell the listing shows as an
  // address (a run steps over it with its jump) nor outside 0..104: false then.
  using TBreakpoints = TRunControl::TBreakpoints;
  bool SetBreakpoint(int step, bool on);
  bool ToggleBreakpoint(int step) { return SetBreakpoint(step, !HasBreakpoint(step)); }
  bool CanBreakAt(int step) const { return run_.CanBreakAt(step); }
  bool HasBreakpoint(int step) const { return run_.Has(step); }
  void ClearBreakpoints();
  const TBreakpoints& Breakpoints() const { return run_.Breakpoints(); }
  // A load or a listing clears them unless the user chose to keep them; the power switch
  // always does.
  bool KeepBreakpointsOnLoad() const { return keepBreakpoints_; }
  void SetKeepBreakpointsOnLoad(bool keep);

  // The trace of executed steps, recorded only while switched on.
  void SetTraceRecording(bool on) { run_.SetTracing(on); }
  bool TraceRecording() const { return run_.Tracing(); }
  const TTrace& Trace() const { return run_.Trace(); }
  void ClearTrace() { run_.ClearTrace(); }

  // The stack and register fields the last key, step or run changed: bit WatchT..WatchX1 for
  // the stack, WatchReg0 + n for register n. A run counts from its start to its stop.
  enum TWatchField { WatchT, WatchZ, WatchY, WatchX, WatchX1, WatchReg0 };
  static constexpr int WatchCount = WatchReg0 + TCalcEngine::RegCount;
  uint32_t ChangedFields() const;

 private:
  friend struct TCoreAccess;  // tests set the machine up directly

  // Gathers what an operation changed and tells the listener once, at the outermost end.
  class TNotice {
   public:
    explicit TNotice(TCalculatorCore& core) : core_(core) { ++core_.depth_; }
    ~TNotice();
    TNotice(const TNotice&) = delete;
    TNotice& operator=(const TNotice&) = delete;

   private:
    TCalculatorCore& core_;
  };
  void Note(unsigned changes) { pending_ |= changes; }
  void SetSaved(bool saved);
  // After anything that may have started or stopped a run.
  void FollowRun();
  enum class TReplaced { Load, Listing, Power };
  void Replaced(TReplaced how);
  void TakeWatchBase();
  void ForgetChange(int field);
  // After a new program came in, the state a user expects before keying its worked example:
  // no number being keyed, no pending shift, register or address, automatic mode, step 00,
  // no run going on.
  void StartClean();

  TCalcEngine engine_;
  TIndicatorDriver driver_{engine_};
  TRunControl run_{engine_, driver_};
  TSettings settings_;
  TDescrLines fileDescr_;
  TDescrLines progDescr_;
  std::array<SegmentCell, TIndicatorDriver::CellCount> ownCells_;
  int legendNotation_ = 0;
  bool saved_ = true;
  bool keepBreakpoints_ = false;
  int64_t stepsRunToStop_ = 0;
  std::array<double, WatchCount> watchBase_{};
  TListener listener_;
  int depth_ = 0;
  unsigned pending_ = 0;
};
