// One running calculator as a whole: the machine and its indicator, the settings, the two
// descriptions, listings and the clipboard, and what a user does to the machine as a whole
// (the power switch). Its run loop (Runs()) steps a running program and keeps the debugging
// state; its file session (Files()) keeps the current file and asks and reports around opening
// and saving. The window and the command-line runner are views and front ends of this object:
// they turn events into these operations and show what the signals report.
//
// Every change of the machine or of a setting goes through here, so the unsaved-changes flag
// has one writer. Questions and messages go through TDialogs.
#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <string>

#include "calc_engine.h"
#include "dialogs.h"
#include "file_session.h"
#include "indicator_driver.h"
#include "listing_text.h"
#include "program_file.h"
#include "run_loop.h"
#include "seg_cell.h"
#include "settings.h"

class TCalculator : public QObject {
  Q_OBJECT

 public:
  // The machine reset and the generator seeded with the time, the settings at their start
  // values, the indicator set up over cells of its own that nobody paints (a window attaches
  // its painted cells with AttachCells).
  explicit TCalculator(TDialogs& dialogs, QObject* parent = nullptr);
  TCalculator(const TCalculator&) = delete;
  TCalculator& operator=(const TCalculator&) = delete;

  // Read freely; change through the operations below, which mark the change and tell the views.
  const TCalcEngine& Engine() const { return engine_; }
  const TIndicatorDriver& Driver() const { return driver_; }
  const TSettings& Settings() const { return settings_; }
  const QStringList& FileDescr() const { return fileDescr_; }
  const QStringList& ProgDescr() const { return progDescr_; }

  TDialogs& Dialogs() const { return dialogs_; }

  // Shows the machine on these cells from now on (owned by the caller, outliving this object).
  void AttachCells(const TIndicatorDriver::Cells& cells);

  // --- The unsaved-changes flag -------------------------------------------------------------
  void MarkChanged() { files_.MarkChanged(); }
  void MarkSaved() { files_.MarkSaved(); }
  bool Saved() const { return files_.Saved(); }

  // --- The machine ----------------------------------------------------------------------------
  // Starts K СЧ's sequence again from this seed (a runner's --seed); nothing is shown or marked.
  void SeedRandom(unsigned seed) { engine_.SeedRandom(seed); }
  // A press of the calculator key with this Tag (a click or a mapped PC key). С/П during a
  // run stops it; С/П right after a run stopped at a breakpoint resumes the run exactly where
  // it stopped (Runs()).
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

  // --- Running and debugging ----------------------------------------------------------------
  // The run loop: runs, breakpoints, the trace, run reports and the changed-field marks.
  TRunLoop& Runs() { return runs_; }
  const TRunLoop& Runs() const { return runs_; }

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

 private:
  // Tests set the machine up directly (tests/calculator/machine_access.h).
  friend struct TMachineAccess;

  // A program file's contents, read by the file session, into the machine.
  void ApplyFile(const TFileContents& file);
  // Shows the machine after a change: the run loop follows first (a key may have started or
  // stopped a run), then the views.
  void Show();

  TDialogs& dialogs_;
  TCalcEngine engine_;
  TIndicatorDriver driver_{engine_};
  TSettings settings_;
  QStringList fileDescr_;
  QStringList progDescr_;
  TFileSession files_;
  TRunLoop runs_{engine_, driver_};
  std::array<SegmentCell, TIndicatorDriver::CellCount> ownCells_;
  int legendNotation_ = 0;
};
