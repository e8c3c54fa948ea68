// The calculator under the window and the native command-line runner: the plain calculator
// (Core(), where every rule lives) with what needs Qt around it. It turns the core's one
// notification into signals, owns the run loop's timers (Runs()) and the file session that
// reads and writes files and asks the questions (Files()), and adds the clipboard's texts and
// the questions before a pasted program or the power switch.
//
// Views read the core and change it through its operations; they never write a value back in
// answer to one of these signals.
#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <optional>

#include "calculator_core.h"
#include "dialogs.h"
#include "file_session.h"
#include "run_loop.h"

class TCalculator : public QObject {
  Q_OBJECT

 public:
  explicit TCalculator(TDialogs& dialogs, QObject* parent = nullptr);
  TCalculator(const TCalculator&) = delete;
  TCalculator& operator=(const TCalculator&) = delete;

  TCalculatorCore& Core() { return core_; }
  const TCalculatorCore& Core() const { return core_; }
  TDialogs& Dialogs() const { return dialogs_; }
  // The current file, the settings file, and opening and saving with their questions.
  TFileSession& Files() { return files_; }
  const TFileSession& Files() const { return files_; }
  // The timers that step a running program.
  TRunLoop& Runs() { return runs_; }
  const TRunLoop& Runs() const { return runs_; }

  // --- What needs a question or the clipboard ---------------------------------------------------
  // The power switch: after the question when there are unsaved changes.
  void PowerSwitchReset();
  // A listing pasted as text: read first (an error is reported); a program in memory is then
  // replaced after one question: the unsaved-changes one when there are changes, else
  // whether to replace it.
  bool PasteListing(const QString& text);
  // The number on the indicator as it shows it, in `locale`'s decimal separator.
  QString CopyNumber(const QLocale& locale) const;
  // A number pasted into X; anything else is reported and changes nothing.
  bool PasteNumber(const QString& text);
  // Pasted text: a number goes into X, a listing is offered as a program (PasteListing);
  // anything else is reported.
  bool Paste(const QString& text);

  // --- Program editing (the core's, with the question before steps are lost) -------------------
  // K НОП before `step`; when step 104 holds anything, only after the question. After every
  // edit EditReported says which indirect jumps could not be followed (an empty text: none).
  bool InsertStep(int step);
  void DeleteSteps(int first, int last);
  // Listing steps from the clipboard inserted before `at`: an error is reported, steps pushed
  // off the end are asked about.
  bool PasteSteps(int at, const QString& text);

 signals:
  // The machine changed: stack, registers, PC, mode, shifts, the indicator.
  void ViewChanged();
  // All of program memory may have changed (a load, a listing, the power switch).
  void ProgramReplaced();
  // A setting changed (by the user or by a file).
  void SettingsChanged();
  // The calculator replaced the descriptions (a load, a listing, the power switch).
  void DescriptionsReplaced();
  // A program file was loaded into the machine.
  void Loaded();
  // A program file or a listing replaced the machine (Open, Import, a pasted listing): what
  // the user keys next belongs to the calculator.
  void MachineReplaced();
  // The unsaved-changes flag turned.
  void SavedChanged(bool saved);
  void BreakpointsChanged();
  void KeepBreakpointsChanged(bool keep);
  void RunStarted();
  // A run ended; Core().LastRun() tells what it did.
  void RunStopped();
  // A line came onto the result tape (Core().Tape()), or it was cleared.
  void TapeChanged();
  // What Undo and Redo can do changed.
  void HistoryChanged();
  // An edit was made: the steps whose indirect jumps it could not follow, one line each.
  void EditReported(const QString& report);

 private:
  void Notify(unsigned changes);
  // Pasted text read as a listing; an error is reported, and nothing is given back.
  std::optional<TListingImport> ReadPastedListing(const QString& text) const;

  TDialogs& dialogs_;
  TCalculatorCore core_;
  TFileSession files_;
  TRunLoop runs_;
};
