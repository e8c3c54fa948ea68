#include "calculator.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>

#include "file_access.h"
#include "file_names.h"
#include "indicator_text.h"
#include "listing_file.h"
#include "listing_messages.h"
#include "number_text.h"

TCalculator::TCalculator(TDialogs& dialogs, QObject* parent) : QObject(parent), dialogs_(dialogs) {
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

void TCalculator::MarkChanged() { FileState.Saved = 0; }
void TCalculator::MarkSaved() { FileState.Saved = 1; }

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

bool TCalculator::HasWildcard(const QString& name) {
  // Linux would accept "*" and "?" in a file name, but a file created under the mask "*.qv"
  // would then be opened by every later Open of the mask.
  return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

bool TCalculator::IsExistingFile(const QString& name) {
  return !HasWildcard(name) && IsRegularFile(name);
}

void TCalculator::SetCurFileName(const QString& name) {
  curFileName_ = name.isEmpty() ? QString() : QFileInfo(name).absoluteFilePath();
  emit CurFileChanged(curFileName_);
}

QString TCalculator::DefaultSettingsFolder() {
  const QString appDir = QCoreApplication::applicationDirPath();
  if (QFileInfo(appDir).isWritable()) return appDir;
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString TCalculator::SettingsFilePath() const {
  const QString folder = SettingsFolder.isEmpty() ? DefaultSettingsFolder() : SettingsFolder;
  return QDir(folder).absoluteFilePath(QString::fromLatin1(SettingsFileName));
}

namespace {
// A save into `path` can succeed: an existing file we may write, or a new one in a folder we
// may write.
bool CanWriteInto(const QString& path) {
  const QFileInfo file(path);
  if (file.exists()) return file.isFile() && file.isWritable();
  const QFileInfo folder(file.absolutePath());
  return folder.isDir() && folder.isWritable();
}

// `name` with its last suffix replaced by `suffix`, in `folder`: gcd.qv gives folder/gcd.txt.
QString SiblingName(const QString& folder, const QString& name, const QString& suffix,
                    const QString& fallback) {
  const QString base = QFileInfo(name).completeBaseName();
  return QDir(folder).absoluteFilePath((base.isEmpty() ? fallback : base) + suffix);
}
}  // namespace

bool TCalculator::NeedsNameToSave() const {
  const QString path = CurFileName();
  return path.isEmpty() || HasWildcard(path) || IsExampleProgram(path) || !CanWriteInto(path);
}

bool TCalculator::SaveChanges() {
  if (!NeedsNameToSave()) return SaveFile();
  // The user names the file; an example is overwritten only when the user names it.
  const QString folder = CurFileName().isEmpty() || IsExampleProgram(CurFileName())
                             ? QDir::homePath()
                             : QFileInfo(CurFileName()).absolutePath();
  QString name = dialogs_.AskSaveName(
      msg::SaveProgramAs(),
      SiblingName(folder, CurFileName(), QStringLiteral(".qv"), QStringLiteral("program")),
      msg::ProgramFilter());
  if (name.isEmpty()) return false;
  if (!name.toLower().contains(QLatin1String(".qv"))) name += QStringLiteral(".qv");
  const QString previous = CurFileName();
  SetCurFileName(name);
  const int askOverwrite = FileState.AskOverwrite;
  FileState.AskOverwrite = 1;  // a name chosen in the dialog may be taken: ask
  const bool written = SaveFile();
  FileState.AskOverwrite = askOverwrite;
  if (!written) SetCurFileName(previous);
  return written;
}

bool TCalculator::OfferToSave() {
  if (Saved()) return true;
  const QString text = CurFileName().isEmpty()
                           ? msg::SaveChanges()
                           : msg::SaveChangesInto(QFileInfo(CurFileName()).fileName());
  switch (dialogs_.AskSaveChanges(text, msg::ChangesNotSaved())) {
    case TSaveAnswer::Cancel:
      return false;
    case TSaveAnswer::Discard:
      return true;
    case TSaveAnswer::Save:
      break;
  }
  // The user asked to save into that very file: no overwrite question.
  FileState.AskOverwrite = 0;
  const bool saved = SaveChanges();
  FileState.AskOverwrite = 1;
  return saved;
}

std::optional<TReadStatus> TCalculator::Open(const QString& name) {
  if (!OfferToSave()) return std::nullopt;
  const QString previous = CurFileName();
  SetCurFileName(name);
  const TReadStatus status = LoadFile();
  if (status == TReadStatus::NotProgram) SetCurFileName(previous);
  return status;
}

TReadStatus TCalculator::LoadFile() {
  const QString path = CurFileName();
  const TReadResult read =
      HasWildcard(path) || path.isEmpty() ? TReadResult() : ReadProgramFile(path);
  LoadError = read.Error;
  if (startingUp_ && read.Status != TReadStatus::Ok) {
    // A settings file that is not there yet is no news; one that is there but unread is.
    if (PathExists(path)) {
      NoteStartupProblem(path,
                         read.Status == TReadStatus::NotProgram ? msg::NotProgram() : read.Error);
      struct stat st;
      unreadSettings_ = ::stat(EncodeFileName(path).constData(), &st) == 0;
      unreadDevice_ = st.st_dev;
      unreadInode_ = st.st_ino;
    }
    return read.Status;
  }
  // A settings file that is not there yet is no news; one that holds something else is.
  if (read.Status == TReadStatus::CannotOpen && !IsSettingsFileName(path))
    dialogs_.ShowError(msg::CannotOpen(), msg::OpenError());
  if (read.Status == TReadStatus::NotProgram)
    dialogs_.ShowError(msg::NotProgram(), msg::OpenError());
  if (read.Status != TReadStatus::Ok) return read.Status;
  const TFileContents& file = read.Contents;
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
  return TReadStatus::Ok;
}

TSaveResult TCalculator::SaveTo(const QString& path) {
  TSaveResult result;
  if (HasWildcard(path) || path.isEmpty()) {
    result.Error = QStringLiteral("a name with a wildcard names no file");
    return result;
  }
  const bool existed = IsExistingFile(path);
  result = SaveProgramFile(path, Engine, FileDescr, ProgDescr, Settings);
  if (!result.Ok) return result;
  FileState.AskOverwrite = 1;
  MarkSaved();
  emit FileWritten(path, !existed);
  return result;
}

bool TCalculator::SaveFile() {
  const QString path = CurFileName();
  // What start-up could not read is never replaced without asking, whatever AskOverwrite says.
  const bool unread = IsUnreadSettingsFile(path);
  if (unread && !dialogs_.Ask(msg::OverwriteUnread(path), msg::FileExists())) return false;
  if (!unread && IsExistingFile(path) && FileState.AskOverwrite == 1 &&
      !dialogs_.Ask(msg::Overwrite(), msg::FileExists())) {
    return false;
  }
  const TSaveResult saved = SaveTo(path);
  if (!saved.Ok) {
    dialogs_.ShowError(msg::CannotSave(path, saved.Error), msg::SaveError());
    return false;
  }
  if (unread) unreadSettings_ = false;
  return true;
}

void TCalculator::SaveSettingsFile() {
  const QString remembered = CurFileName();
  const QString path = SettingsFilePath();
  QDir().mkpath(QFileInfo(path).path());  // the configuration folder may not exist yet
  SetCurFileName(path);
  SaveFile();
  SetCurFileName(remembered);
}

void TCalculator::StartUp() {
  // Problems are gathered for one notice; a settings file that is there but could not be read
  // stays the current file, and a save into it asks first.
  startingUp_ = true;
  SetCurFileName(SettingsFilePath());
  const TReadStatus status = LoadFile();
  startingUp_ = false;
  // Silently when it is not there yet. One that holds something else is never overwritten
  // unasked: there is no current file then, and a save asks for a name.
  if (status == TReadStatus::NotProgram) SetCurFileName(QString());
}

void TCalculator::NoteStartupProblem(const QString& path, const QString& reason) {
  StartupProblems.append({path, reason});
}

void TCalculator::ReportStartupProblems() {
  if (StartupProblems.isEmpty()) return;
  QStringList lines{msg::StartupProblems()};
  for (const TStartupProblem& p : StartupProblems) {
    lines << QStringLiteral("«%1»: %2").arg(p.Path, p.Reason);
    std::fprintf(stderr, "qv27: cannot read '%s': %s\n", EncodeFileName(p.Path).constData(),
                 p.Reason.toLocal8Bit().constData());
  }
  StartupProblems.clear();
  dialogs_.ShowError(lines.join(QLatin1Char('\n')), msg::StartupCaption());
}

bool TCalculator::IsUnreadSettingsFile(const QString& path) const {
  struct stat st;
  return unreadSettings_ && ::stat(EncodeFileName(path).constData(), &st) == 0 &&
         st.st_dev == unreadDevice_ && st.st_ino == unreadInode_;
}

bool TCalculator::CanClose() { return OfferToSave(); }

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

bool TCalculator::ImportListingFile(const QString& path) {
  const std::optional<TListingImport> read =
      HasWildcard(path) ? std::nullopt : ReadListingFile(path);
  if (!read) {
    dialogs_.ShowError(msg::CannotOpen(), msg::OpenError());
    return false;
  }
  if (!read->Ok) {
    dialogs_.ShowError(QString::fromStdString(ListingErrorMessage(read->Error)),
                       msg::ListingError());
    return false;
  }
  if (!OfferToSave()) return false;
  ImportListing(read->Listing);
  return true;
}

bool TCalculator::ExportListingFile(const QString& path) {
  const bool existed = IsExistingFile(path);
  if (existed && FileState.AskOverwrite == 1 && !dialogs_.Ask(msg::Overwrite(), msg::FileExists()))
    return false;
  const TSaveResult result =
      HasWildcard(path) ? TSaveResult()
                        : WriteFileSafely(path, QByteArray::fromStdString(ExportListing()));
  if (!result.Ok) {
    dialogs_.ShowError(msg::CannotSave(path, result.Error), msg::SaveError());
    return false;
  }
  emit FileWritten(path, !existed);
  return true;
}

bool TCalculator::ExportListingAs(const QString& folder) {
  const QString where = !folder.isEmpty()         ? folder
                        : CurFileName().isEmpty() ? QDir::homePath()
                                                  : QFileInfo(CurFileName()).absolutePath();
  // gcd.qv proposes gcd.txt; the settings file proposes program.txt.
  const QString own = IsSettingsFileName(CurFileName()) ? QString() : CurFileName();
  QString name = dialogs_.AskSaveName(
      msg::ExportListingCaption(),
      SiblingName(where, own, QStringLiteral(".txt"), QStringLiteral("program")),
      msg::ListingFilter());
  if (name.isEmpty()) return false;
  if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".txt");
  const int askOverwrite = FileState.AskOverwrite;
  FileState.AskOverwrite = 1;
  const bool written = ExportListingFile(name);
  FileState.AskOverwrite = askOverwrite;
  return written;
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
  if (!empty && !OfferToSave()) return false;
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

QString TCalculator::ExamplesFolder() {
  const QDir exe(QCoreApplication::applicationDirPath());
  for (const QString& candidate : {exe.filePath(QStringLiteral("examples")),
                                   exe.filePath(QStringLiteral("../share/qv27/examples"))}) {
    if (QFileInfo(candidate).isDir()) return QDir::cleanPath(candidate);
  }
  return QString();
}

bool TCalculator::IsExampleProgram(const QString& path) {
  if (path.isEmpty()) return false;
  const QString folder = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
  if (folder.isEmpty()) return false;
  const QDir exe(QCoreApplication::applicationDirPath());
  for (const QString& candidate : {exe.filePath(QStringLiteral("examples")),
                                   exe.filePath(QStringLiteral("../share/qv27/examples")),
                                   QStringLiteral(QV27_SOURCE_EXAMPLES)}) {
    const QString known = QFileInfo(candidate).canonicalFilePath();
    if (!known.isEmpty() && known == folder) return true;
  }
  return false;
}
