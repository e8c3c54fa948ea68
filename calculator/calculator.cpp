/*
 * Turns the change bits the core reports into Qt signals, and puts reading, questions and error
 * boxes in front of edits that could lose a program. An edit or paste runs in one direction: text
 * is read, the user is asked if something would be lost, the core is changed, and the core's
 * listener then brings the result back through Notify. Refused or unreadable input returns before
 * the core is touched.
 */
#include "calculator.h"

#include <algorithm>

#include "listing_messages.h"
#include "number_read.h"

// Members are built in declaration order, so core_ exists before files_ and runs_ are handed it;
// keep that order in the class.
TCalculator::TCalculator(TDialogs& dialogs, QObject* parent)
    : QObject(parent), dialogs_(dialogs), files_(core_, dialogs), runs_(core_) {
  core_.SetListener([this](unsigned changes) { Notify(changes); });
  connect(&files_, &TFileSession::ListingImported, this, &TCalculator::MachineReplaced);
}

// `changes` is a bit mask, so one call may emit several signals, in the order written here.
void TCalculator::Notify(unsigned changes) {
  using C = TCalculatorCore;
  // The timers first: a key may have started or stopped a run, a setting changed the speed.
  if (changes & (C::RunStarted | C::RunStopped | C::ChangedSettings)) runs_.Follow();
  // Stop goes before start: if one call carries both bits, listeners see the old run end before
  // the new one begins.
  if (changes & C::RunStopped) emit RunStopped();
  if (changes & C::RunStarted) emit RunStarted();
  if (changes & C::ChangedSettings) emit SettingsChanged();
  if (changes & C::ChangedDescriptions) emit DescriptionsReplaced();
  if (changes & C::ChangedView) emit ViewChanged();
  if (changes & C::ChangedProgram) emit ProgramReplaced();
  if (changes & C::ChangedBreakpoints) emit BreakpointsChanged();
  if (changes & C::ChangedKeepBreakpoints) emit KeepBreakpointsChanged(core_.KeepBreakpointsOnLoad());
  if (changes & C::ChangedSaved) emit SavedChanged(core_.Saved());
  // Last of the load's signals: views told of new settings, descriptions or program in this same
  // call have already been notified.
  if (changes & C::Loaded) {
    emit Loaded();
    emit MachineReplaced();
  }
  if (changes & C::ChangedTape) emit TapeChanged();
  if (changes & C::ChangedHistory) emit HistoryChanged();
}

// --- Program editing -----------------------------------------------------------------------------

bool TCalculator::InsertStep(int step) {
  if (core_.InsertLoses(1) && !dialogs_.Ask(msg::LoseLastSteps(1), msg::InsertSteps())) return false;
  const TCalculatorCore::TEditResult done = core_.InsertStep(step);
  if (done.Count == 0) return false;
  emit EditReported(QString::fromStdString(core_.LastEditReportText()));
  return true;
}

void TCalculator::DeleteSteps(int first, int last) {
  if (core_.DeleteSteps(first, last).Count == 0) return;
  emit EditReported(QString::fromStdString(core_.LastEditReportText()));
}

std::optional<TListingImport> TCalculator::ReadPastedListing(const QString& text) const {
  // The string_view points into this array, which must outlive the call.
  const QByteArray utf8 = text.toUtf8();
  TListingImport read = ::ImportListing(std::string_view(utf8.constData(), size_t(utf8.size())));
  if (read.Ok) return read;
  dialogs_.ShowError(QString::fromStdString(ListingErrorMessage(read.Error)), msg::ListingError());
  return std::nullopt;
}

bool TCalculator::PasteSteps(int at, const QString& text) {
  const std::optional<TListingImport> pasted = ReadPastedListing(text);
  if (!pasted) return false;
  const TListingImport& read = *pasted;
  // End is exclusive: First 10 and End 13 make 3 steps. An empty range returns false without a
  // message.
  const int count = read.Listing.End - read.Listing.First;
  if (count <= 0) return false;
  if (core_.InsertLoses(count) && !dialogs_.Ask(msg::LoseLastSteps(count), msg::InsertSteps()))
    return false;
  core_.PasteSteps(at, read.Listing);
  emit EditReported(QString::fromStdString(core_.LastEditReportText()));
  return true;
}

void TCalculator::PowerSwitchReset() {
  if (!core_.Saved() && !dialogs_.Ask(msg::ClearMemory(), msg::ChangesNotSaved())) return;
  core_.PowerReset();
}

bool TCalculator::PasteListing(const QString& text) {
  const std::optional<TListingImport> pasted = ReadPastedListing(text);
  if (!pasted) return false;
  const TListingImport& read = *pasted;
  const int16_t* prog = core_.Engine().Prog;
  // A program whose cells are all 0 counts as empty, and then neither question below is asked,
  // even with unsaved changes.
  const bool empty = std::all_of(prog, prog + TCalcEngine::ProgSize,
                                 [](int16_t cell) { return cell == 0; });
  // A program in memory is replaced after one question: the unsaved-changes one when it has
  // changes (its «Отмена» keeps the program), else whether to replace it.
  const bool saved = core_.Saved();
  // `saved` was read before OfferToSave, so a user who saves there is not asked a second time by
  // the next line.
  if (!empty && !saved && !files_.OfferToSave()) return false;
  if (!empty && saved && !dialogs_.Ask(msg::ReplaceProgram(), msg::PasteProgram())) return false;
  core_.LoadListing(read.Listing);
  emit MachineReplaced();
  return true;
}

QString TCalculator::CopyNumber(const QLocale& locale) const {
  // The core takes a single char, so only a one-character ASCII separator is passed on: ',' (44)
  // goes through, while U+066B (1643) becomes '.'.
  const QString point = locale.decimalPoint();
  return QString::fromStdString(core_.CopyNumber(point.size() == 1 && point[0].unicode() < 128
                                                     ? char(point[0].unicode())
                                                     : '.'));
}

bool TCalculator::PasteNumber(const QString& text) {
  if (core_.PasteNumber(text.toStdString())) return true;
  dialogs_.ShowError(msg::NoNumber(), msg::Paste());
  return false;
}

bool TCalculator::Paste(const QString& text) {
  const std::string utf8 = text.toStdString();
  // The number is tried first, so text that reads as one goes into X without any question.
  if (ReadPastedNumber(utf8)) return PasteNumber(text);
  // Text with at least one step is a listing: offered as a program.
  const TListingImport read = ::ImportListing(utf8);
  // Ok alone is not enough: text made only of comment lines also reads without error but has no
  // steps to load.
  const bool steps =
      read.Ok && std::any_of(std::begin(read.Listing.Prog), std::end(read.Listing.Prog),
                             [](auto cell) { return cell != 0; });
  if (steps) return PasteListing(text);
  return PasteNumber(text);  // reports that there is no number
}
