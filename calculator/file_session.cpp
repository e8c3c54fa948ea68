#include "file_session.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <cstdio>
#include <utility>

#include "file_checks.h"
#include "file_names.h"
#include "listing_file.h"
#include "listing_messages.h"

namespace {
// `name` with its last suffix replaced by `suffix`, in `folder`: gcd.qv gives folder/gcd.txt.
QString SiblingName(const QString& folder, const QString& name, const QString& suffix,
                    const QString& fallback) {
  const QString base = QFileInfo(name).completeBaseName();
  return QDir(folder).absoluteFilePath((base.isEmpty() ? fallback : base) + suffix);
}

// AskOverwrite set to `ask` for one save, then back to what it was.
class TAskOverwriteFor {
 public:
  TAskOverwriteFor(TFileState& state, int ask) : state_(state), was_(state.AskOverwrite) {
    state_.AskOverwrite = uint8_t(ask);
  }
  ~TAskOverwriteFor() { state_.AskOverwrite = was_; }
  TAskOverwriteFor(const TAskOverwriteFor&) = delete;
  TAskOverwriteFor& operator=(const TAskOverwriteFor&) = delete;

 private:
  TFileState& state_;
  uint8_t was_;
};
}  // namespace

TFileSession::TFileSession(TCalculatorCore& core, TDialogs& dialogs, QObject* parent)
    : QObject(parent), core_(core), dialogs_(dialogs) {}

void TFileSession::SetCurFileName(const QString& name) {
  curFileName_ = name.isEmpty() ? QString() : QFileInfo(name).absoluteFilePath();
  emit CurFileChanged(curFileName_);
}

QString TFileSession::DefaultSettingsFolder() {
  const QString appDir = QCoreApplication::applicationDirPath();
  // An installed program (its data in ../share/qv27) keeps its settings with the user, even
  // where it could write beside itself (root and /usr/bin): no file there that no package owns.
  const bool installed = QFileInfo(QDir(appDir).filePath(QStringLiteral("../share/qv27"))).isDir();
  if (!installed && QFileInfo(appDir).isWritable()) return appDir;
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString TFileSession::SettingsFilePath() const {
  const QString folder = settingsFolder_.isEmpty() ? DefaultSettingsFolder() : settingsFolder_;
  return QDir(folder).absoluteFilePath(QString::fromLatin1(SettingsFileName));
}

// --- Open and save -------------------------------------------------------------------------------

bool TFileSession::NeedsNameToSave() const {
  const QString path = CurFileName();
  return path.isEmpty() || HasWildcard(path) || IsExampleProgram(path) || !CanWriteInto(path);
}

bool TFileSession::SaveChanges() {
  if (!NeedsNameToSave()) {
    // The open file takes its own changes without a question.
    const TAskOverwriteFor ask(state_, 0);
    return SaveFile();
  }
  return SaveAsAsked();
}

bool TFileSession::SaveAsAsked() {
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
  return SaveAs(name);
}

bool TFileSession::SaveAs(const QString& path) {
  const QString name = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
  if (!name.isEmpty() && name == CurFileName()) return SaveChanges();
  // Another file than the open one is replaced only after a question that names it.
  const TAskOverwriteFor ask(state_, 1);
  return SaveInto(name, true);
}

bool TFileSession::OfferToSave() {
  if (core_.Saved()) return true;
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
  state_.AskOverwrite = 0;
  const bool saved = SaveChanges();
  state_.AskOverwrite = 1;
  return saved;
}

bool TFileSession::OpenNamed(const QString& path) {
  const QString name =
      path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  emit OpenRequested(name);
  const bool opened = IsListingName(name) ? ImportListingFile(name) : Open(name) == TReadStatus::Ok;
  if (opened) emit Opened(name);
  return opened;
}

bool TFileSession::OpenAsked(const QString& folder) {
  const QString where = !folder.isEmpty()         ? folder
                        : CurFileName().isEmpty() ? QDir::homePath()
                                                  : QFileInfo(CurFileName()).absolutePath();
  const QString name =
      dialogs_.AskOpenName(msg::OpenProgramCaption(), where, msg::ProgramsAndListingsFilter());
  return !name.isEmpty() && OpenNamed(name);
}

bool TFileSession::OpenFromCommandLine(const QString& path) {
  fromCommandLine_ = true;
  const bool opened = OpenNamed(path);
  fromCommandLine_ = false;
  return opened;
}

void TFileSession::ReportCannotOpen(const QString& path, const QString& reason) {
  if (fromCommandLine_) {
    std::fprintf(stderr, "qv27: cannot open '%s': %s\n", EncodeFileName(path).constData(),
                 reason.toLocal8Bit().constData());
  }
  dialogs_.ShowError(msg::CannotOpen(path, reason), msg::OpenError());
}

void TFileSession::ReportCannotSave(const QString& path, const QString& reason) {
  // A new file needs a folder that takes one: the user is told which folder refused.
  const QFileInfo info(path);
  const QString folder = info.absolutePath();
  const bool folderRefuses =
      !info.exists() && QFileInfo(folder).isDir() && !QFileInfo(folder).isWritable();
  dialogs_.ShowError(
      folderRefuses ? msg::CannotSaveInFolder(path, folder, reason) : msg::CannotSave(path, reason),
      msg::SaveError());
}

std::optional<TReadStatus> TFileSession::Open(const QString& name) {
  if (!OfferToSave()) return std::nullopt;
  const QString previous = CurFileName();
  SetCurFileName(name);
  const TReadStatus status = LoadFile();
  if (status == TReadStatus::NotProgram) SetCurFileName(previous);
  return status;
}

TReadStatus TFileSession::LoadFile() {
  const QString path = CurFileName();
  TReadResult read;
  if (HasWildcard(path))
    read.Error = msg::NoWildcardFile();
  else if (!path.isEmpty())
    read = ReadProgramFile(path);
  loadError_ = read.Error;
  if (startingUp_ && read.Status != TReadStatus::Ok) {
    // A settings file that is not there yet is no news; one that is there but unread is.
    if (PathExists(path)) {
      NoteStartupProblem(path,
                         read.Status == TReadStatus::NotProgram ? msg::NotProgram() : read.Error);
      NoteUnreadSettingsFile(path);
    }
    return read.Status;
  }
  // A settings file that is not there yet is no news; one that holds something else is.
  if (read.Status == TReadStatus::CannotOpen && !IsSettingsFileName(path))
    ReportCannotOpen(path, read.Error);
  if (read.Status == TReadStatus::NotProgram)
    dialogs_.ShowError(msg::NotProgram(), msg::OpenError());
  if (read.Status != TReadStatus::Ok) return read.Status;
  // Only the settings file brings the key map: it keeps the user's from one start to the next.
  core_.LoadProgram(read.Contents, startingUp_ || IsSettingsFileName(path),
                    QFileInfo(path).fileName().toStdString());
  return TReadStatus::Ok;
}

TSaveResult TFileSession::SaveTo(const QString& path) {
  TSaveResult result;
  if (HasWildcard(path) || path.isEmpty()) {
    result.Error = QStringLiteral("a name with a wildcard names no file");
    return result;
  }
  const bool existed = IsExistingFile(path);
  result = WriteProgramFile(path, QByteArray::fromStdString(core_.ProgramText()));
  if (!result.Ok) return result;
  state_.AskOverwrite = 1;
  core_.MarkSaved();
  emit FileWritten(path, !existed);
  return result;
}

bool TFileSession::SaveFile() { return SaveInto(CurFileName(), false); }

bool TFileSession::SaveInto(const QString& path, bool makeCurrent) {
  // What start-up could not read is never replaced without asking, whatever AskOverwrite says.
  const bool unread = IsUnreadSettingsFile(path);
  if (unread && !dialogs_.Ask(msg::OverwriteUnread(path), msg::FileExists())) return false;
  if (!unread && IsExistingFile(path) && state_.AskOverwrite == 1 &&
      !dialogs_.Ask(msg::Overwrite(QFileInfo(path).fileName()), msg::FileExists())) {
    return false;
  }
  const TSaveResult saved = SaveTo(path);
  if (!saved.Ok) {
    ReportCannotSave(path, saved.Error);
    return false;
  }
  if (unread) unreadSettings_ = false;
  // The open file changes only once the save succeeded: a failed one leaves it as it was.
  if (makeCurrent && path != CurFileName()) SetCurFileName(path);
  return true;
}

void TFileSession::SaveSettingsFile() {
  const QString path = SettingsFilePath();
  QDir().mkpath(QFileInfo(path).path());  // the configuration folder may not exist yet
  // The open file stays the open file.
  SaveInto(path, false);
}

// --- Listing files -------------------------------------------------------------------------------

bool TFileSession::ImportListingFile(const QString& path) {
  QString reason = msg::NoWildcardFile();
  const std::optional<TListingImport> read =
      HasWildcard(path) ? std::nullopt : ReadListingFile(path, &reason);
  if (!read) {
    ReportCannotOpen(path, reason);
    return false;
  }
  if (!read->Ok) {
    dialogs_.ShowError(QString::fromStdString(ListingErrorMessage(read->Error)),
                       msg::ListingError());
    return false;
  }
  if (!OfferToSave()) return false;
  core_.LoadListing(read->Listing, QFileInfo(path).fileName().toStdString());
  emit ListingImported();
  return true;
}

bool TFileSession::ExportListingFile(const QString& path) {
  const bool existed = IsExistingFile(path);
  if (existed && state_.AskOverwrite == 1 &&
      !dialogs_.Ask(msg::Overwrite(QFileInfo(path).fileName()), msg::FileExists()))
    return false;
  const TSaveResult result =
      HasWildcard(path) ? TSaveResult()
                        : WriteFileSafely(path, QByteArray::fromStdString(core_.Listing()));
  if (!result.Ok) {
    ReportCannotSave(path, result.Error);
    return false;
  }
  emit FileWritten(path, !existed);
  return true;
}

bool TFileSession::ImportListingAs(const QString& folder) {
  const QString name =
      dialogs_.AskOpenName(msg::ImportListingCaption(), folder, msg::ListingFilter());
  return !name.isEmpty() && ImportListingFile(name);
}

bool TFileSession::ExportListingAs(const QString& folder) {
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
  const TAskOverwriteFor ask(state_, 1);
  return ExportListingFile(name);
}

// --- Start-up ------------------------------------------------------------------------------------

void TFileSession::StartUp() {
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

void TFileSession::NoteStartupProblem(const QString& path, const QString& reason) {
  startupProblems_.append({path, reason});
}

void TFileSession::ReportStartupProblems() {
  if (startupProblems_.isEmpty()) return;
  QStringList lines{msg::StartupProblems()};
  for (const TStartupProblem& p : startupProblems_) {
    lines << QStringLiteral("«%1»: %2").arg(p.Path, p.Reason);
    std::fprintf(stderr, "qv27: cannot read '%s': %s\n", EncodeFileName(p.Path).constData(),
                 p.Reason.toLocal8Bit().constData());
  }
  startupProblems_.clear();
  dialogs_.ShowError(lines.join(QLatin1Char('\n')), msg::StartupCaption());
}

void TFileSession::NoteUnreadSettingsFile(const QString& path) {
  struct stat st {};
  unreadSettings_ = ::stat(EncodeFileName(path).constData(), &st) == 0;
  unreadDevice_ = st.st_dev;
  unreadInode_ = st.st_ino;
}

bool TFileSession::IsUnreadSettingsFile(const QString& path) const {
  struct stat st;
  return unreadSettings_ && ::stat(EncodeFileName(path).constData(), &st) == 0 &&
         st.st_dev == unreadDevice_ && st.st_ino == unreadInode_;
}
