// One running calculator as a whole: the machine and its indicator, the settings, the two
// descriptions, the file state and the current file, the run loop, and what a user does to
// files (open, save, the settings file, start-up) and to the machine as a whole (the power
// switch). The window and the command-line runner are views and front ends of this object:
// they turn events into these operations and show what the signals report.
//
// Every change of the machine or of a setting goes through here, so the unsaved-changes flag
// has one writer. Questions and messages go through TDialogs.
#pragma once

#include <sys/types.h>

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>

#include "calc_engine.h"
#include "dialogs.h"
#include "file_state.h"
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
  static constexpr const char* SettingsFileName = "QV27.qv";

  // The machine reset and the generator seeded with the time, the settings at their start
  // values, the indicator set up over cells of its own that nobody paints (a window attaches
  // its painted cells with AttachCells).
  explicit TCalculator(TDialogs& dialogs, QObject* parent = nullptr);
  TCalculator(const TCalculator&) = delete;
  TCalculator& operator=(const TCalculator&) = delete;

  TCalcEngine Engine;
  TIndicatorDriver Driver{Engine};
  TFileState FileState;
  // Read freely; change through the operations below, which mark the change and tell the views.
  TSettings Settings;
  QStringList FileDescr;
  QStringList ProgDescr;

  TDialogs& Dialogs() const { return dialogs_; }

  // Shows the machine on these cells from now on (owned by the caller, outliving this object).
  void AttachCells(const TIndicatorDriver::Cells& cells);

  // --- The unsaved-changes flag -------------------------------------------------------------
  void MarkChanged();
  void MarkSaved();
  bool Saved() const { return FileState.Saved == 1; }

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
  // The file Open and Save work on (the title strip shows it): always an absolute name, a
  // relative one being taken against the process's current folder; empty when there is none.
  QString CurFileName() const { return curFileName_; }
  void SetCurFileName(const QString& name);
  // Where QV27.qv lives: the executable's folder, or the user's configuration folder when that
  // cannot be written (an installed program). Empty SettingsFolder means the default.
  static QString DefaultSettingsFolder();
  QString SettingsFolder;
  QString SettingsFilePath() const;

  // Before an action that would replace or discard the machine (Open, Import, a pasted
  // program, closing the window): with unsaved changes, asks whether to save them into the
  // current file. False when the action must not go on: the user cancelled, or the save did
  // not happen. Saving into no current file, an example program or a file that cannot be
  // written first asks for a name.
  bool OfferToSave();
  // The user's «Сохранить»: into the current file, or under a name asked for first.
  bool SaveChanges();
  // The current file cannot take a save without the user naming a file.
  bool NeedsNameToSave() const;
  // Open: the unsaved-changes question, then `name` becomes the current file and is loaded.
  // Nothing (no value) when the user cancelled. A file that is no program file is refused and
  // the current file stays what it was, so that a later Save cannot overwrite it. The same
  // function loads files for the window and for the command line.
  std::optional<TReadStatus> Open(const QString& name);
  // Reads the current file into the machine, the descriptions and the settings; a file that
  // cannot be opened or is no program file changes nothing and is reported (a missing
  // settings file silently). LoadError keeps the system's reason of the last failure.
  TReadStatus LoadFile();
  QString LoadError;
  // Writes everything into the current file; asks before replacing an existing file when
  // AskOverwrite is set. True when written.
  bool SaveFile();
  // Writes everything into `path` without a question or a message; sets the flags on success.
  TSaveResult SaveTo(const QString& path);
  // The settings tab's button: everything into QV27.qv in the settings folder; the current
  // file name stays.
  void SaveSettingsFile();
  // Start-up: QV27.qv of the settings folder loaded as Open would (silently when missing) and
  // made the current file, so that a later save goes back where it was read (unless it is no
  // program file: then there is no current file).
  // A settings file that is there but could not be read is noted as a start-up problem, and
  // a later save into it asks first.
  void StartUp();
  // What start-up could not read, gathered so that the user is told once: the file and why.
  struct TStartupProblem {
    QString Path;
    QString Reason;
  };
  QList<TStartupProblem> StartupProblems;
  void NoteStartupProblem(const QString& path, const QString& reason);
  // One notice with every problem noted, and a line for each on standard error; then none are
  // left. Nothing when there were none.
  void ReportStartupProblems();
  // The window is about to close: asks about unsaved changes; false keeps it open.
  bool CanClose();

  // --- Listings and the clipboard -----------------------------------------------------------
  // A listing read as text replaces program memory and the program description; the stack,
  // the registers, PC and the settings stay. A change to save.
  void ImportListing(const TListing& listing);
  // Program memory and the program description as a listing, in the notation the legends show;
  // or the lines of steps `first` to `last` alone.
  std::string ExportListing() const;
  std::string ExportSteps(int first, int last) const;
  // Import from a listing file: the file is read first (an error names its line and column,
  // is reported and changes nothing), then the unsaved-changes question. The current file
  // stays.
  bool ImportListingFile(const QString& path);
  // Export into a listing file: asks before replacing an existing file; a failed write leaves
  // it as it was and is reported.
  bool ExportListingFile(const QString& path);
  // Export under a name the user chooses in a save dialog, which proposes the program's own
  // name with ".txt" in `folder` (the current file's folder when empty).
  bool ExportListingAs(const QString& folder = QString());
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
  // Where the example programs are: beside the executable, in the installed data folder.
  static QString ExamplesFolder();
  // A file of one of the example folders: installed, beside the executable, in the source tree.
  static bool IsExampleProgram(const QString& path);

  // A name with a wildcard (the file list's mask) names no file; only a regular file exists.
  static bool HasWildcard(const QString& name);
  static bool IsExistingFile(const QString& name);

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
  void CurFileChanged(const QString& name);
  // A file was loaded into the machine.
  void Loaded();
  // A file was written; `created` when nothing of that name existed before.
  void FileWritten(const QString& path, bool created);
  // Speed 0 runs with repaints held; the views let them through at the display's rate.
  void RepaintsHeld(bool hold);
  void BreakpointsChanged();
  void KeepBreakpointsChanged(bool keep);
  // A run ended; LastRun() tells what it did.
  void RunStopped();

 private:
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

  // Whether `path` is the settings file start-up found but could not read.
  bool IsUnreadSettingsFile(const QString& path) const;

  TDialogs& dialogs_;
  bool startingUp_ = false;
  // The settings file start-up could not read (device and inode), so a save asks before
  // replacing it; unset when there is none.
  bool unreadSettings_ = false;
  dev_t unreadDevice_ = 0;
  ino_t unreadInode_ = 0;
  std::array<SegmentCell, TIndicatorDriver::CellCount> ownCells_;
  QString curFileName_;
  int legendNotation_ = 0;
  bool synchronous_ = false;  // RunToStop is stepping: no timers

  TRunControl run_{Engine, Driver};
  bool keepBreakpoints_ = false;
  std::array<double, WatchCount> watchBase_{};
};
