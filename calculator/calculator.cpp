#include "calculator.h"

#include <QRegularExpression>
#include <algorithm>

#include "indicator_text.h"
#include "listing_file.h"
#include "listing_messages.h"
#include "number_text.h"
#include "program_file.h"

TCalculator::TCalculator(TDialogs& dialogs, QObject* parent)
    : QObject(parent),
      dialogs_(dialogs),
      files_({[this] { return FormatProgramFile(Engine, FileDescr, ProgDescr, Settings); },
              [this](const TFileContents& file) { ApplyFile(file); },
              [this](const TListing& listing) { ImportListing(listing); },
              [this] { return ExportListing(); }},
             dialogs) {
  connect(&files_, &TFileSession::CurFileChanged, this, &TCalculator::CurFileChanged);
  connect(&files_, &TFileSession::FileWritten, this, &TCalculator::FileWritten);
  TIndicatorDriver::Cells cells{};
  for (size_t i = 0; i < cells.size(); ++i) cells[i] = &ownCells_[i];
  Driver.Attach(cells);

  Engine.Hooks.Refresh = [this] { Driver.Refresh(); };
  Engine.Hooks.FillAll = [this] { Driver.FillAll(); };
  Engine.Hooks.RefreshView = [this] { OnRefreshView(); };
  Engine.Hooks.SetSaved = [this](int saved) {
    if (saved) {
      MarkSaved();
    } else {
      MarkChanged();
    }
  };
  Engine.Hooks.AngleUnit = [this] { return Settings.AngleUnit; };

  Timer1.setInterval(Settings.Speed);
  connect(&Timer1, &QTimer::timeout, this, &TCalculator::RunTick);
  IdleTimer.setInterval(0);
  connect(&IdleTimer, &QTimer::timeout, this, &TCalculator::RunTick);
  TakeWatchBase();
}

void TCalculator::AttachCells(const TIndicatorDriver::Cells& cells) {
  Driver.Attach(cells);
  // The new cells take the hex shapes chosen so far, then show the machine.
  Driver.SetHexShapes(Settings.HexDisplay);
  Driver.Refresh();
}

// --- The machine ---------------------------------------------------------------------------------

void TCalculator::ToggleProgMode() {
  run_.ForgetBreakStop();
  Engine.ProgMode = 1 - Engine.ProgMode;
  Driver.Refresh();
  Engine.NotifyRefreshView();
}

void TCalculator::SetPC(int step) {
  run_.ForgetBreakStop();
  Engine.PC = step;
  Driver.Refresh();
}

void TCalculator::SetStackValue(TStackField field, double value) {
  switch (field) {
    case TStackField::T:
      Engine.T = value;
      break;
    case TStackField::Z:
      Engine.Z = value;
      break;
    case TStackField::Y:
      Engine.Y = value;
      break;
    case TStackField::X:
      Engine.X = value;
      Engine.XToDisplay();
      Driver.Refresh();
      break;
    case TStackField::X1:
      Engine.X1 = value;
      break;
  }
  // A typed value is no change made by a key or a step.
  const TWatchField watched[] = {WatchT, WatchZ, WatchY, WatchX, WatchX1};
  const TWatchField f = watched[int(field)];
  watchBase_[size_t(f)] = WatchValue(Engine, f);
  MarkChanged();
}

void TCalculator::SetRegister(int index, double value) {
  if (index < 0 || index >= TCalcEngine::RegCount) return;
  Engine.Reg[index] = value;
  watchBase_[size_t(WatchReg0 + index)] = Engine.Reg[index];
  MarkChanged();
}

void TCalculator::SetFileDescr(const QStringList& lines, bool byUser) {
  FileDescr = lines;
  if (byUser) MarkChanged();
}

void TCalculator::SetProgDescr(const QStringList& lines, bool byUser) {
  ProgDescr = lines;
  if (byUser) MarkChanged();
}

void TCalculator::PowerSwitchReset() {
  if (!Saved() && !dialogs_.Ask(msg::ClearMemory(), msg::ChangesNotSaved())) return;
  Engine.Reset();
  MarkSaved();
  run_.ForgetBreakStop();
  NoteRunState(TStopReason::Power);
  ClearBreakpoints();
  TakeWatchBase();
  Driver.Refresh();
  Engine.NotifyRefreshView();
  emit ProgramReplaced();
  FileDescr.clear();
  ProgDescr.clear();
  emit DescriptionsReplaced();
}

// --- Settings ------------------------------------------------------------------------------------

void TCalculator::SetKeyNotation(int choice) {
  Settings.KeyNotation = choice;
  if (choice >= 0) legendNotation_ = choice;
  MarkChanged();
  emit SettingsChanged();
}

void TCalculator::SetHexDisplay(int choice) {
  Settings.HexDisplay = choice;
  Driver.SetHexShapes(choice);
  MarkChanged();
  emit SettingsChanged();
}

void TCalculator::SetKeyCode(int tag, int slot, uint16_t code) {
  if (tag < 0 || tag >= KeyMapKeys || slot < 0 || slot > 1) return;
  Settings.KeyMap[size_t(tag)][size_t(slot)] = code;
  MarkChanged();
  emit SettingsChanged();
}

void TCalculator::SetSpeed(int ms) {
  Settings.Speed = ClampSpeed(ms);
  ApplySpeed();
  MarkChanged();
  emit SettingsChanged();
}

void TCalculator::SetAngleUnit(int unit) {
  Settings.AngleUnit = ClampAngleUnit(unit);
  MarkChanged();
  emit SettingsChanged();
}

void TCalculator::ApplySettings(const TSettings& settings) {
  Settings = settings;
  Settings.Speed = ClampSpeed(settings.Speed);
  Settings.AngleUnit = ClampAngleUnit(settings.AngleUnit);
  if (Settings.KeyNotation >= 0) legendNotation_ = Settings.KeyNotation;
  Driver.SetHexShapes(Settings.HexDisplay);  // none chosen: the shapes stay
  ApplySpeed();
  emit SettingsChanged();
}

// --- Files ---------------------------------------------------------------------------------------

void TCalculator::ApplyFile(const TFileContents& file) {
  FileDescr = file.FileDescr;
  ProgDescr = file.ProgDescr;
  ApplyToEngine(file, Engine);
  if (file.Held[secOptions]) {
    TSettings settings = Settings;
    ApplyOptions(file, settings);
    ApplySettings(settings);
  }
  MarkSaved();
  run_.ForgetBreakStop();
  if (!keepBreakpoints_) ClearBreakpoints();
  TakeWatchBase();
  emit DescriptionsReplaced();
  Driver.Refresh();
  Engine.NotifyRefreshView();
  emit ProgramReplaced();
  emit Loaded();
}

// --- Listings ------------------------------------------------------------------------------------

void TCalculator::ImportListing(const TListing& listing) {
  std::copy(std::begin(listing.Prog), std::end(listing.Prog), Engine.Prog);
  // A new program, as a load brings one.
  run_.ForgetBreakStop();
  if (!keepBreakpoints_) ClearBreakpoints();
  ProgDescr = DescrFromListing(listing.Descr);
  MarkChanged();
  Driver.Refresh();  // the programming display shows stored codes
  Engine.NotifyRefreshView();
  emit ProgramReplaced();
  emit DescriptionsReplaced();
}

namespace {
keys::Notation NotationOf(int choice) {
  return choice == 1 ? keys::Notation::Alternative : keys::Notation::Standard;
}
}  // namespace

std::string TCalculator::ExportListing() const {
  return ::ExportListing(Engine.Prog, DescrForListing(ProgDescr), NotationOf(LegendNotation()));
}

std::string TCalculator::ExportSteps(int first, int last) const {
  return ::ExportSteps(Engine.Prog, first, last, NotationOf(LegendNotation()));
}

bool TCalculator::PasteListing(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  const TListingImport read =
      ::ImportListing(std::string_view(utf8.constData(), size_t(utf8.size())));
  if (!read.Ok) {
    dialogs_.ShowError(QString::fromStdString(ListingErrorMessage(read.Error)),
                       msg::ListingError());
    return false;
  }
  const bool empty = std::all_of(std::begin(Engine.Prog), std::end(Engine.Prog),
                                 [](int16_t cell) { return cell == 0; });
  if (!empty && !dialogs_.Ask(msg::ReplaceProgram(), msg::PasteProgram())) return false;
  if (!empty && !files_.OfferToSave()) return false;
  ImportListing(read.Listing);
  return true;
}

QString TCalculator::CopyNumber(const QLocale& locale) const {
  // The indicator's text: sign cell, mantissa with its point, exponent sign and digits.
  static const QRegularExpression shown(
      QStringLiteral("^([ -])([0-9]+)\\.([0-9]*) *(-?)([0-9]{2})?$"));
  const QRegularExpressionMatch m = shown.match(QString::fromStdString(IndicatorText(Driver)));
  if (!m.hasMatch()) return locale.toString(Engine.X, 'g', 8);  // the error word, a program code
  QString text = m.captured(1).trimmed() + m.captured(2);
  if (!m.captured(3).isEmpty()) text += locale.decimalPoint() + m.captured(3);
  if (!m.captured(5).isEmpty()) text += QStringLiteral("E") + m.captured(4) + m.captured(5);
  return text;
}

bool TCalculator::PasteNumber(const QString& text) {
  const std::optional<double> value = ParsePastedNumber(text);
  if (!value) {
    dialogs_.ShowError(msg::NoNumber(), msg::Paste());
    return false;
  }
  SetStackValue(TStackField::X, *value);
  Engine.NotifyRefreshView();
  return true;
}

bool TCalculator::Paste(const QString& text) {
  if (ParsePastedNumber(text)) return PasteNumber(text);
  const QByteArray utf8 = text.toUtf8();
  // Text with at least one step is a listing: offered as a program.
  const TListingImport read =
      ::ImportListing(std::string_view(utf8.constData(), size_t(utf8.size())));
  const bool steps =
      read.Ok && std::any_of(std::begin(read.Listing.Prog), std::end(read.Listing.Prog),
                             [](auto cell) { return cell != 0; });
  if (steps) return PasteListing(text);
  return PasteNumber(text);  // reports that there is no number
}
