// One running calculator as a whole: the machine and its indicator, the settings, the two
// descriptions, listings and the clipboard, the run loop, and what a user does to the machine
// as a whole (the power switch). Its file session (Files()) keeps the current file and asks
// and reports around opening and saving. The window and the command-line runner are views
// and front ends of this object: they turn events into these operations and show what the
// signals report.
//
// Every change of the machine or of a setting goes through here, so the unsaved-changes flag
// has one writer. Questions and messages go through TDialogs.
#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <array>
#include <bitset>
#include <cstdint>
#include <string>

#include "calc_engine.h"
#include "dialogs.h"
#include "file_access.h"
#include "file_session.h"
#include "indicator_driver.h"
#include "listing_text.h"
#include "program_file.h"
#include "run_control.h"
#include "run_report.h"
#include "seg_cell.h"
#include "settings.h"
#include "trace.h"

class TCalculator : public QObject {
  Q_OBJECT

 public:
  // The machine reset and the generator seeded with the time, the settings at their start
  // values, the indicator set up over cells of its own that nobody paints (a window attaches
  // its painted cells with AttachCells).
  explicit TCalculator(TDialogs& dialogs, QObject* parent = nullptr);
  TCalculator(const TCalculator&) = delete;
  TCalculator& operator=(const TCalculator&) = delete;

  TCalcEngine Engine;
  TIndicatorDriver Driver{Engine};
  // Read freely; change through the operations below, which mark the change and tell the views.
  TSettings Settings;
  QStringList FileDescr;
  QStringList ProgDescr;

  TDialogs& Dialogs() const { return dialogs_; }

  // Shows the machine on these cells from now on (owned by the caller, outliving this object).
  void AttachCells(const TIndicatorDriver::Cells& cells);

  // --- The unsaved-changes flag -------------------------------------------------------------
  void MarkChanged() { files_.MarkChanged(); }
  void MarkSaved() { files_.MarkSaved(); }
  bool Saved() const { return files_.Saved(); }

  // --- The machine ----------------------------------------------------------------------------
  // A press of the calculator key with this Tag (a click or a mapped PC key). С/П during a
  // run stops it; С/П right after a run stopped at a breakpoint resumes the run exactly where
  // it stopped.
  void PressKey(int tag);
  // The mode label: programming mode on or off.
  void ToggleProgMode();
  // A step chosen in the listing becomes PC; the indicator shows it.
  void SetPC(int step);
  enum class TStackField { T, Z, Y, X, X1 };
  // Values typed into the memory tab. X is rendered at once.
  void SetStackValue(TStackField field, double value);
  void SetRegister(int index, double value);
  // The descriptions as the fields hold them; a change the user made marks the state unsaved.
  void SetFileDescr(const QStringList& lines, bool byUser);
  void SetProgDescr(const QStringList& lines, bool byUser);
  // The power switch: after the question when there are unsaved changes, clears the machine
  // and both descriptions.
  void PowerSwitchReset();

  // --- Settings -------------------------------------------------------------------------------
  void SetKeyNotation(int choice);  // 0 standard, 1 alternative
  void SetHexDisplay(int choice);
  void SetKeyCode(int tag, int slot, uint16_t code);
  void SetSpeed(int ms);
  void SetAngleUnit(int unit);
  // A loaded file's settings, applied as if chosen, without marking a change. A notation value
  // below 0 leaves neither choice made and the legends and shapes as they are.
  void ApplySettings(const TSettings& settings);
  // The notation the key legends show: the last one chosen (a file may choose none).
  int LegendNotation() const { return legendNotation_; }

  // --- Files ----------------------------------------------------------------------------------
  // The current file, the settings file, and opening and saving with their questions.
  TFileSession& Files() { return files_; }
  const TFileSession& Files() const { return files_; }
  // The same as Files() has them, for the window's title strip, close and settings button.
  QString CurFileName() const { return files_.CurFileName(); }
  bool CanClose() { return files_.CanClose(); }
  void SaveSettingsFile() { files_.SaveSettingsFile(); }
  void NoteStartupProblem(const QString& path, const QString& reason) {
    files_.NoteStartupProblem(path, reason);
  }

  // --- Listings and the clipboard -----------------------------------------------------------
  // A listing read as text replaces program memory and the program description; the stack,
  // the registers, PC and the settings stay. A change to save.
  void ImportListing(const TListing& listing);
  // Program memory and the program description as a listing, in the notation the legends show;
  // or the lines of steps `first` to `last` alone.
  std::string ExportListing() const;
  std::string ExportSteps(int first, int last) const;
  // A listing pasted as text: read first, then, when program memory holds anything, the
  // unsaved-changes question and the question whether to replace it.
  bool PasteListing(const QString& text);
  // The number on the indicator as it shows it (eight digits), in `locale`'s decimal separator.
  QString CopyNumber(const QLocale& locale) const;
  // A number pasted into X as the X field takes it, either decimal separator, with or without
  // an exponent; anything else is reported and changes nothing.
  bool PasteNumber(const QString& text);
  // Pasted text: a number goes into X, a listing is offered as a program (PasteListing);
  // anything else is reported.
  bool Paste(const QString& text);

  // --- Running ----------------------------------------------------------------------------------
  // S > 0: Timer1 steps every S ms. S = 0: IdleTimer steps once per pass of the event loop,
  // with repaints held (RepaintsHeld). Both tick only while a program runs.
  QTimer Timer1;
  QTimer IdleTimer;
  // Steps the running program without an event loop until it stops or `budget` steps have
  // run; returns the steps executed (the command line's "run"). Steps are cells, and a run
  // stops only between whole instructions: when the budget ends between a jump and its
  // address byte, the address byte still runs, and one step more than the budget is taken.
  int64_t RunToStop(int64_t budget);
  int64_t Steps = 0;  // steps executed by RunToStop

  // --- Debugging --------------------------------------------------------------------------------
  // A run, at any speed, stops before executing a step that carries a breakpoint, as a key
  // would stop it; С/П then executes that step and goes on. The single step ignores them.
  // They are never written into a file. A step outside 0..104 is refused (false), and so is
  // setting one on a cell the listing shows as an address: a run steps over an address byte
  // with its jump, so a breakpoint there would never be reached.
  using TBreakpoints = TRunControl::TBreakpoints;
  bool SetBreakpoint(int step, bool on);
  bool CanBreakAt(int step) const;
  bool ToggleBreakpoint(int step);
  void ClearBreakpoints();
  bool HasBreakpoint(int step) const;
  const TBreakpoints& Breakpoints() const { return run_.Breakpoints(); }
  // A load (and the power switch) clears the breakpoints unless the user asked to keep them
  // across loads.
  bool KeepBreakpointsOnLoad() const { return keepBreakpoints_; }
  void SetKeepBreakpointsOnLoad(bool keep);

  // The trace of executed steps: recorded only while switched on (the trace view is open, or
  // the command line asked for it).
  void SetTraceRecording(bool on);
  bool TraceRecording() const { return run_.Tracing(); }
  const TTrace& Trace() const { return run_.Trace(); }
  void ClearTrace();
  // The trace as CSV (trace_csv.h), all of it or only the steps run at `onlyStep`, written as a
  // save writes (WriteFileSafely): not Ok, with the reason, when the file could not be written.
  TSaveResult ExportTrace(const QString& path, int onlyStep = -1);

  // What the last run that ended did, and the run going on now.
  const TRunReport& LastRun() const { return run_.Last(); }
  bool RunInProgress() const { return run_.Active(); }
  TRunReport RunSoFar() const { return run_.SoFar(); }
  // The run and its debugging state, for the command-line runner's report.
  const TRunControl& Run() const { return run_; }

  // The stack and register fields the last key, step or run changed: bit WatchT.. WatchX1 for
  // the stack, WatchReg0 + n for register n. A run counts from its start to its stop.
  enum TWatchField { WatchT, WatchZ, WatchY, WatchX, WatchX1, WatchReg0 };
  static constexpr int WatchCount = WatchReg0 + TCalcEngine::RegCount;
  uint32_t ChangedFields() const;

 signals:
  // The machine changed: stack, registers, PC, mode, shifts (after every key and step).
  void ViewChanged();
  // All of program memory may have changed (a load, the power switch).
  void ProgramReplaced();
  // A setting changed (by the user or by a file).
  void SettingsChanged();
  // The calculator replaced the descriptions (a load, the power switch).
  void DescriptionsReplaced();
  // A file was loaded into the machine.
  void Loaded();
  // Files()'s own, for the window.
  void CurFileChanged(const QString& name);
  void FileWritten(const QString& path, bool created);
  // Speed 0 runs with repaints held; the views let them through at the display's rate.
  void RepaintsHeld(bool hold);
  void BreakpointsChanged();
  void KeepBreakpointsChanged(bool keep);
  // A run ended; LastRun() tells what it did.
  void RunStopped();

 private:
  // A program file's contents, read by the file session, into the machine.
  void ApplyFile(const TFileContents& file);

  void OnRefreshView();
  void RunTick();
  void UpdateRunDrivers();
  void ApplySpeed();

  // After steps of a run: ends the run if it stopped and shows the state reached.
  void FinishSteps(int64_t executed);
  // A run starts when Running turns on and ends when it turns off; `cause` is why when
  // nobody else knows better (a key: the decoder cleared Running).
  void NoteRunState(TStopReason cause);
  void ResumeFromBreakpoint();
  void TakeWatchBase();
  static double WatchValue(const TCalcEngine& e, int field);

  TDialogs& dialogs_;
  TFileSession files_;
  std::array<SegmentCell, TIndicatorDriver::CellCount> ownCells_;
  int legendNotation_ = 0;
  bool synchronous_ = false;  // RunToStop is stepping: no timers

  TRunControl run_{Engine, Driver};
  bool keepBreakpoints_ = false;
  std::array<double, WatchCount> watchBase_{};
};
