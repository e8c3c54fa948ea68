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
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc_engine.h"
#include "indicator_driver.h"
#include "key_table.h"
#include "listing_text.h"
#include "machine_json.h"
#include "program_edit.h"
#include "program_text.h"
#include "run_control.h"
#include "run_report.h"
#include "seg_cell.h"
#include "settings.h"
#include "tape.h"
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
    ChangedTape = 1u << 10,  // a line came onto the result tape, or it was cleared
    ChangedHistory = 1u << 12,  // what Undo and Redo can do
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
  const TDescrLines& FileDescr() const { return *fileDescr_; }
  const TDescrLines& ProgDescr() const { return *progDescr_; }
  // The notation the key legends show: the last one chosen (a file may choose none): 0 standard,
  // 1 alternative.
  int LegendNotation() const { return legendNotation_; }
  keys::Notation LegendKeyNotation() const;

  // --- The unsaved-changes flag ---------------------------------------------------------------
  // Every change to the machine, a setting or a description clears it; a load, a save and the
  // power switch set it. The front end that wrote a file says so with MarkSaved.
  bool Saved() const { return saved_; }
  // Also takes the program as it is now as the one the changed-step marks compare with.
  void MarkSaved();
  void MarkChanged() { SetSavedFlag(false); }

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
  // at start-up (`withKeyMap`) brings one. The machine starts clean (StartClean). The tape
  // notes the load with `source`, the file's name (may be empty).
  void LoadProgram(const TProgramContents& file, bool withKeyMap = false,
                   std::string_view source = {});
  // Whether a program file's bytes can be loaded, and why not: the bytes are parsed once.
  enum class TLoadStatus { Ok, NotProgram, TooLarge };
  TLoadStatus LoadProgramText(std::string_view bytes, std::string_view source = {});
  // A listing's program and description replace program memory and the program description;
  // the stack, the registers and the settings stay. A change to save. The machine starts clean.
  void LoadListing(const TListing& listing, std::string_view source = {});
  // A listing's text read and loaded; on an error nothing changes and the error is returned.
  TListingImport ImportListingText(std::string_view text, std::string_view source = {});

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
  std::string ListingWithLabels() const;  // «Экспорт с метками»: labels for every jump target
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

  // --- Editing the program (core/calculator_edit.cpp) ----------------------------------------
  // Steps inserted and deleted with every direct jump renumbered (program_edit.h); each is one
  // change to undo. The result, also kept as LastEdit, says where the edit happened and which
  // steps hold indirect jumps no renumbering could follow.
  using TEditResult = program_edit::TEditResult;
  // Whether inserting `count` steps would push a step holding anything but 00 off the end: a
  // front end asks before it does.
  bool InsertLoses(int count = 1) const;
  // K НОП inserted before step `step`.
  TEditResult InsertStep(int step);
  TEditResult DeleteSteps(int first, int last);
  // The lines of steps first..last widened to whole instructions, as Copy puts them on the
  // clipboard.
  std::string CopySteps(int first, int last) const;
  // Listing steps (a copy, or any listing: its own step numbers or labels) inserted before
  // `at`, their jumps into the copied steps kept inside the pasted ones. A text that does not
  // read changes nothing and says why; an empty one changes nothing either.
  TListingImport PasteSteps(int at, std::string_view listingText);
  void PasteSteps(int at, const TListing& steps);
  const TEditResult& LastEdit() const { return lastEdit_; }
  // «шаг 40: косвенный переход, адрес не изменён» for each indirect jump after the last edit.
  std::string LastEditReportText() const;

  // Steps that differ from the program of the last Open, save or power switch.
  program_edit::TMarks ChangedSteps() const;
  bool StepChanged(int step) const;

  // --- Undo and redo (core/calculator_edit.cpp) -------------------------------------------------
  // Every change a user makes to the machine (keys, fields, descriptions, breakpoints, edits,
  // loads, imports, the power switch) is one step back; a run is one change with the key that
  // started it. Settings and the step counter chosen in the listing are not kept. Nothing is
  // undone while a program runs.
  static constexpr size_t HistoryDepth = 100;
  bool CanUndo() const;
  bool CanRedo() const;
  bool Undo();
  bool Redo();
  // A front end forgets what came before it was shown (the settings file read at start-up).
  void ClearHistory();
  size_t UndoCount() const { return undo_.size(); }
  size_t RedoCount() const { return redo_.size(); }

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

  // --- The result tape (tape.h) ----------------------------------------------------------------
  // A line for every С/П a running program executes and every breakpoint stop, written when the
  // run stops (never per step); a line for each load. Kept through loads and the power switch.
  const TTape& Tape() const { return tape_; }
  // «На ленту»: the indicator as shown and X, as the user's own line.
  void TapeValue();
  void ClearTape();
  // On from the start; off, nothing comes onto the tape.
  void SetTapeRecording(bool on) { tapeRecording_ = on; }
  bool TapeRecording() const { return tapeRecording_; }
  std::string TapeText() const { return ::TapeText(tape_); }
  std::string TapeCsv() const { return ::TapeCsv(tape_); }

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

  // The machine as undo brings it back: the engine (its hooks left out), both descriptions
  // (shared, so a thousand-line description costs one pointer per change) and the breakpoints.
  using TDescr = std::shared_ptr<const TDescrLines>;
  struct TSnapshot {
    TCalcEngine Engine;
    TDescr FileDescr;
    TDescr ProgDescr;
    TBreakpoints Breakpoints;
  };
  TSnapshot TakeSnapshot() const;
  bool SameMachine(const TSnapshot& a) const;
  void Restore(const TSnapshot& snapshot);
  // Held by every operation that changes the machine: the outermost one records what the
  // machine was before it when it changed anything, unless a run was going on.
  class TEdit {
   public:
    explicit TEdit(TCalculatorCore& core);
    ~TEdit();
    TEdit(const TEdit&) = delete;
    TEdit& operator=(const TEdit&) = delete;

   private:
    TCalculatorCore& core_;
    TNotice notice_;
    bool armed_ = false;
  };
  void ApplyEdit(const program_edit::TProgram& program, const TEditResult& result);
  void SetSavedFlag(bool saved);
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
  // The tape's lines: the stop a slice of a run ended with, a load, any line.
  void TapeStop();
  void TapeLoad(TTapeKind kind, std::string_view source);
  void TapeAdd(TTapeKind kind, int step);

  TCalcEngine engine_;
  TIndicatorDriver driver_{engine_};
  TRunControl run_{engine_, driver_};
  TSettings settings_;
  TDescr fileDescr_ = std::make_shared<const TDescrLines>();
  TDescr progDescr_ = fileDescr_;
  std::array<SegmentCell, TIndicatorDriver::CellCount> ownCells_;
  int legendNotation_ = 0;
  bool saved_ = true;
  bool keepBreakpoints_ = false;
  int64_t stepsRunToStop_ = 0;
  std::array<double, WatchCount> watchBase_{};
  TListener listener_;
  int depth_ = 0;
  unsigned pending_ = 0;
  TTape tape_;
  bool tapeRecording_ = true;

  // Editing and its history.
  program_edit::TCells savedProg_{};
  TEditResult lastEdit_;
  std::deque<TSnapshot> undo_;
  std::deque<TSnapshot> redo_;
  int editDepth_ = 0;
  std::optional<TSnapshot> editBefore_;
};
