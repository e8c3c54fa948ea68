/*
 * Applies key presses, typed values, settings, loaded files and pasted text to one engine, and
 * keeps the indicator, the run loop and the views in step with it. Most operations change the
 * engine or a setting first, then tell the run loop and set the unsaved-changes flag, and signal
 * the views near the end. The engine's hooks lead back here, so a key or step can redraw the
 * indicator or flip that flag. Loads and listings arrive through functions handed to the file
 * session, and a pasted listing joins them at ImportListing.
 */
#include "calculator.h"

#include <QRegularExpression>
#include <algorithm>

#include "indicator_text.h"
#include "listing_file.h"
#include "listing_messages.h"
#include "number_text.h"
#include "program_file.h"

// The file session gets four functions instead of a pointer to this class. runs_ is declared after
// files_, so none of them may be called while files_ is still being constructed.
TCalculator::TCalculator(TDialogs& dialogs, QObject* parent)
    : QObject(parent),
      dialogs_(dialogs),
      files_({[this] { return FormatProgramFile(engine_, fileDescr_, progDescr_, settings_); },
              [this](const TFileContents& file) { ApplyFile(file); },
              [this](const TListing& listing) { ImportListing(listing); },
              [this] { return ExportListing(); }},
             dialogs) {
  TIndicatorDriver::Cells cells{};
  for (size_t i = 0; i < cells.size(); ++i) cells[i] = &ownCells_[i];
  driver_.Attach(cells);

  engine_.Hooks.Refresh = [this] { driver_.Refresh(); };
  engine_.Hooks.FillAll = [this] { driver_.FillAll(); };
  engine_.Hooks.SetSaved = [this](int saved) {
    if (saved) {
      MarkSaved();
    } else {
      MarkChanged();
    }
  };
  // Read at each call, so a new angle unit takes effect without being pushed into the engine.
  engine_.Hooks.AngleUnit = [this] { return settings_.AngleUnit; };

  runs_.SetSpeed(settings_.Speed);
  connect(&runs_, &TRunLoop::Stepped, this, &TCalculator::ViewChanged);
}

void TCalculator::AttachCells(const TIndicatorDriver::Cells& cells) {
  driver_.Attach(cells);
  // The new cells take the hex shapes chosen so far, then show the machine.
  driver_.SetHexShapes(settings_.HexDisplay);
  driver_.Refresh();
}

void TCalculator::Show() {
  runs_.Follow();
  emit ViewChanged();
}

// --- The machine ---------------------------------------------------------------------------------

void TCalculator::PressKey(int tag) {
  runs_.PressKey(tag);
  Show();
}

void TCalculator::ToggleProgMode() {
  // Dropped first, so that a later С/П does not resume a breakpoint stop from before the switch.
  runs_.ForgetBreakStop();
  // Flips between 0 and 1; the mode must hold no other value, as 2 would become -1.
  engine_.ProgMode = 1 - engine_.ProgMode;
  driver_.Refresh();
  Show();
}

void TCalculator::SetPC(int step) {
  runs_.ForgetBreakStop();
  engine_.PC = step;
  driver_.Refresh();
}

void TCalculator::SetStackValue(TStackField field, double value) {
  switch (field) {
    case TStackField::T:
      engine_.T = value;
      break;
    case TStackField::Z:
      engine_.Z = value;
      break;
    case TStackField::Y:
      engine_.Y = value;
      break;
    case TStackField::X:
      engine_.X = value;
      // X goes into the display before the driver redraws; the other four fields leave the
      // indicator alone.
      engine_.XToDisplay();
      driver_.Refresh();
      break;
    case TStackField::X1:
      engine_.X1 = value;
      break;
  }
  // A typed value is no change made by a key or a step.
  const TRunLoop::TWatchField watched[] = {TRunLoop::WatchT, TRunLoop::WatchZ, TRunLoop::WatchY,
                                           TRunLoop::WatchX, TRunLoop::WatchX1};
  // The table is indexed by TStackField, so both must keep the same order: Y is 2 and picks
  // WatchY.
  runs_.ForgetChange(watched[int(field)]);
  MarkChanged();
}

void TCalculator::SetRegister(int index, double value) {
  if (index < 0 || index >= TCalcEngine::RegCount) return;
  engine_.Reg[index] = value;
  // Register marks are numbered consecutively: register 3 is WatchReg0 + 3.
  runs_.ForgetChange(TRunLoop::WatchReg0 + index);
  MarkChanged();
}

void TCalculator::SetFileDescr(const QStringList& lines, bool byUser) {
  fileDescr_ = lines;
  if (byUser) MarkChanged();
}

void TCalculator::SetProgDescr(const QStringList& lines, bool byUser) {
  progDescr_ = lines;
  if (byUser) MarkChanged();
}

void TCalculator::PowerSwitchReset() {
  if (!Saved() && !dialogs_.Ask(msg::ClearMemory(), msg::ChangesNotSaved())) return;
  engine_.Reset();
  // Marked after the reset, so that a SetSaved call from the engine while resetting cannot leave
  // the flag at changed.
  MarkSaved();
  runs_.MachineReplaced(TRunLoop::TReplaced::Power);
  driver_.Refresh();
  Show();
  emit ProgramReplaced();
  // Cleared only after ProgramReplaced, so its direct listeners still read the old descriptions;
  // DescriptionsReplaced announces the empty ones.
  fileDescr_.clear();
  progDescr_.clear();
  emit DescriptionsReplaced();
}

// --- Settings ------------------------------------------------------------------------------------

void TCalculator::SetKeyNotation(int choice) {
  settings_.KeyNotation = choice;
  // A negative choice is stored but the legends stay: after 1, a choice of -1 leaves
  // LegendNotation() at 1.
  if (choice >= 0) legendNotation_ = choice;
  MarkChanged();
  emit SettingsChanged();
}

void TCalculator::SetHexDisplay(int choice) {
  settings_.HexDisplay = choice;
  driver_.SetHexShapes(choice);
  MarkChanged();
  emit SettingsChanged();
}

void TCalculator::SetKeyCode(int tag, int slot, uint16_t code) {
  if (tag < 0 || tag >= KeyMapKeys || slot < 0 || slot > 1) return;
  settings_.KeyMap[size_t(tag)][size_t(slot)] = code;
  MarkChanged();
  emit SettingsChanged();
}

void TCalculator::SetSpeed(int ms) {
  settings_.Speed = ClampSpeed(ms);
  // The run loop gets the clamped speed, not the raw argument, so it agrees with the stored
  // setting.
  runs_.SetSpeed(settings_.Speed);
  MarkChanged();
  emit SettingsChanged();
}

void TCalculator::SetAngleUnit(int unit) {
  settings_.AngleUnit = ClampAngleUnit(unit);
  MarkChanged();
  emit SettingsChanged();
}

void TCalculator::ApplySettings(const TSettings& settings) {
  settings_ = Clamped(settings);
  if (settings_.KeyNotation >= 0) legendNotation_ = settings_.KeyNotation;
  driver_.SetHexShapes(settings_.HexDisplay);  // none chosen: the shapes stay
  runs_.SetSpeed(settings_.Speed);
  emit SettingsChanged();
}

// --- Files ---------------------------------------------------------------------------------------

void TCalculator::ApplyFile(const TFileContents& file) {
  fileDescr_ = file.FileDescr;
  progDescr_ = file.ProgDescr;
  ApplyToEngine(file, engine_);
  // Without a result the current settings stay and SettingsChanged is not emitted.
  if (const std::optional<TSettings> s = SettingsAfterLoad(file, settings_)) ApplySettings(*s);
  // Follows the engine and settings changes, so that nothing they mark leaves a freshly loaded
  // file unsaved.
  MarkSaved();
  runs_.MachineReplaced(TRunLoop::TReplaced::Load);
  emit DescriptionsReplaced();
  driver_.Refresh();
  Show();
  emit ProgramReplaced();
  emit Loaded();
}

// --- Listings ------------------------------------------------------------------------------------

void TCalculator::ImportListing(const TListing& listing) {
  std::copy(std::begin(listing.Prog), std::end(listing.Prog), engine_.Prog);
  // A new program, as a load brings one.
  runs_.MachineReplaced(TRunLoop::TReplaced::Listing);
  progDescr_ = DescrFromListing(listing.Descr);
  MarkChanged();
  driver_.Refresh();  // the programming display shows stored codes
  Show();
  emit ProgramReplaced();
  emit DescriptionsReplaced();
}

namespace {
keys::Notation NotationOf(int choice) {
  return choice == 1 ? keys::Notation::Alternative : keys::Notation::Standard;
}
}  // namespace

std::string TCalculator::ExportListing() const {
  // The :: reaches the free function, which this member's own name would otherwise hide.
  return ::ExportListing(engine_.Prog, DescrForListing(progDescr_), NotationOf(LegendNotation()));
}

std::string TCalculator::ExportSteps(int first, int last) const {
  return ::ExportSteps(engine_.Prog, first, last, NotationOf(LegendNotation()));
}

bool TCalculator::PasteListing(const QString& text) {
  // Held in a variable because the string_view below points into its bytes.
  const QByteArray utf8 = text.toUtf8();
  const TListingImport read =
      ::ImportListing(std::string_view(utf8.constData(), size_t(utf8.size())));
  if (!read.Ok) {
    dialogs_.ShowError(QString::fromStdString(ListingErrorMessage(read.Error)),
                       msg::ListingError());
    return false;
  }
  // Memory counts as empty when every cell is 0; then nothing would be lost and neither question
  // is asked.
  const bool empty = std::all_of(std::begin(engine_.Prog), std::end(engine_.Prog),
                                 [](int16_t cell) { return cell == 0; });
  if (!empty && !dialogs_.Ask(msg::ReplaceProgram(), msg::PasteProgram())) return false;
  // Asked only once replacing is agreed; a refusal at either question leaves the program
  // untouched.
  if (!empty && !files_.OfferToSave()) return false;
  ImportListing(read.Listing);
  return true;
}

QString TCalculator::CopyNumber(const QLocale& locale) const {
  // The indicator's text: sign cell, mantissa with its point, exponent sign and digits.
  static const QRegularExpression shown(
      QStringLiteral("^([ -])([0-9]+)\\.([0-9]*) *(-?)([0-9]{2})?$"));
  // For example, "-1.2345678-05" gives the parts -, 1, 2345678, - and 05, and comes out as
  // -1,2345678E-05 in a locale with a decimal comma. " 5." has no fraction or exponent and gives
  // plain 5.
  const QRegularExpressionMatch m = shown.match(QString::fromStdString(IndicatorText(driver_)));
  if (!m.hasMatch()) return locale.toString(engine_.X, 'g', 8);  // the error word, a program code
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
  // SetStackValue redraws the indicator but emits no ViewChanged, so the views are told here.
  Show();
  return true;
}

bool TCalculator::Paste(const QString& text) {
  // Numbers come first, so text that reads as a number is not offered as a program.
  if (ParsePastedNumber(text)) return PasteNumber(text);
  const QByteArray utf8 = text.toUtf8();
  // Text with at least one step is a listing: offered as a program.
  const TListingImport read =
      ::ImportListing(std::string_view(utf8.constData(), size_t(utf8.size())));
  // Ok alone is not enough, since text made only of comment lines also reads without error. A
  // listing that fails to read ends in the no-number message, not a listing error.
  const bool steps =
      read.Ok && std::any_of(std::begin(read.Listing.Prog), std::end(read.Listing.Prog),
                             [](auto cell) { return cell != 0; });
  if (steps) return PasteListing(text);
  return PasteNumber(text);  // reports that there is no number
}
