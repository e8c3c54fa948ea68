// The file session: the file Open and Save work on, the settings file and what start-up could
// not read, and the questions and errors around opening, saving and closing. It turns bytes on
// disk into the plain calculator's contents and back; whether there are unsaved changes is the
// calculator's to say.
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "dialogs.h"
#include "file_access.h"
#include "file_state.h"
#include "calculator_core.h"
#include "listing_text.h"
#include "program_file.h"

class TFileSession : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* SettingsFileName = "QV27.qv";

  // The calculator outlives the session.
  TFileSession(TCalculatorCore& core, TDialogs& dialogs, QObject* parent = nullptr);

  // Whether a save asks before it replaces an existing file (tests and the state dump read it).
  TFileState& State() { return state_; }
  const TFileState& State() const { return state_; }

  // --- The current file -----------------------------------------------------------------------
  // The file Open and Save work on (the title strip shows it): always an absolute name, a
  // relative one being taken against the process's current folder; empty when there is none.
  QString CurFileName() const { return curFileName_; }
  void SetCurFileName(const QString& name);
  // Where QV27.qv lives: the executable's folder, or the user's configuration folder when that
  // cannot be written (an installed program). An empty settings folder means the default.
  static QString DefaultSettingsFolder();
  QString SettingsFolder() const { return settingsFolder_; }
  void SetSettingsFolder(const QString& folder) { settingsFolder_ = folder; }
  QString SettingsFilePath() const;

  // --- Open and save --------------------------------------------------------------------------
  // Before an action that would replace or discard the machine (Open, Import, a pasted
  // program, closing the window): with unsaved changes, asks whether to save them into the
  // current file. False when the action must not go on: the user cancelled, or the save did
  // not happen. Saving into no current file, an example program or a file that cannot be
  // written first asks for a name.
  bool OfferToSave();
  // The user's «Сохранить»: into the current file (no question: it is the open file), or
  // under a name asked for first.
  bool SaveChanges();
  // «Сохранить как»: a save dialog proposes the open file's name (in the home folder for an
  // example or no file), and the name chosen is written as SaveAs would.
  bool SaveAsAsked();
  // Into `path`, a name the user typed or chose: another existing file is replaced only after
  // a question naming it; `path` becomes the current file once written. The open file's own
  // name saves as SaveChanges does. A failed or declined
  // save leaves the current file as it was.
  bool SaveAs(const QString& path);
  // The current file cannot take a save without the user naming a file.
  bool NeedsNameToSave() const;
  // A file named to open (the file tab, a dropped file, the command line): a listing (*.txt)
  // is imported, anything else opened as a program file. A relative name is taken against the
  // process's current folder. True when the machine took the file.
  bool OpenNamed(const QString& path);
  // OpenNamed for a file named on the command line: an error also goes to standard error.
  bool OpenFromCommandLine(const QString& path);
  // An open dialog in `folder` (the current file's when empty) chooses a program or a
  // listing, which is then opened as OpenNamed would.
  bool OpenAsked(const QString& folder = QString());
  // Open: the unsaved-changes question, then `name` becomes the current file and is loaded.
  // Nothing (no value) when the user cancelled. A file that is no program file is refused and
  // the current file stays what it was, so that a later Save cannot overwrite it. The same
  // function loads files for the window and for the command line.
  std::optional<TReadStatus> Open(const QString& name);
  // Reads the current file into the machine, the descriptions and the settings; a file that
  // cannot be opened or is no program file changes nothing and is reported (a missing
  // settings file silently). LoadError keeps the system's reason of the last failure.
  TReadStatus LoadFile();
  QString LoadError() const { return loadError_; }
  // Writes everything into the current file; asks before replacing an existing file when
  // AskOverwrite is set. True when written.
  bool SaveFile();
  // Writes everything into `path` without a question or a message; sets the flags on success.
  TSaveResult SaveTo(const QString& path);
  // The settings tab's button: everything into QV27.qv in the settings folder; the current
  // file name stays.
  void SaveSettingsFile();
  // The window is about to close: asks about unsaved changes; false keeps it open.
  bool CanClose() { return OfferToSave(); }

  // --- Listing files --------------------------------------------------------------------------
  // Import from a listing file: the file is read first (an error names its line and column,
  // is reported and changes nothing), then the unsaved-changes question. The current file
  // stays.
  bool ImportListingFile(const QString& path);
  // «Импорт» with no listing named: an open dialog in `folder` chooses it.
  bool ImportListingAs(const QString& folder);
  // Export into a listing file: asks before replacing an existing file; a failed write leaves
  // it as it was and is reported.
  bool ExportListingFile(const QString& path);
  // Export under a name the user chooses in a save dialog, which proposes the program's own
  // name with ".txt" in `folder` (the current file's folder when empty).
  bool ExportListingAs(const QString& folder = QString());

  // --- Start-up -------------------------------------------------------------------------------
  // QV27.qv of the settings folder loaded as Open would (silently when missing) and made the
  // current file, so that a later save goes back where it was read (unless it is no program
  // file: then there is no current file). A settings file that is there but could not be read
  // is noted as a start-up problem, and a later save into it asks first.
  void StartUp();
  // What start-up could not read, gathered so that the user is told once: the file and why.
  struct TStartupProblem {
    QString Path;
    QString Reason;
  };
  const QList<TStartupProblem>& StartupProblems() const { return startupProblems_; }
  void NoteStartupProblem(const QString& path, const QString& reason);
  // One notice with every problem noted, and a line for each on standard error; then none are
  // left. Nothing when there were none.
  void ReportStartupProblems();

 signals:
  // A file was named to open: the file tab shows its name (before any question).
  void OpenRequested(const QString& path);
  // A file named to open was opened or imported (the recent files take it).
  void Opened(const QString& path);
  void CurFileChanged(const QString& name);
  // A listing file replaced the program (Import, or a listing named to open).
  void ListingImported();
  // A file was written; `created` when nothing of that name existed before.
  void FileWritten(const QString& path, bool created);

 private:
  // Writes into `path`, asking as SaveFile does; with `makeCurrent` the written file becomes
  // the current one.
  bool SaveInto(const QString& path, bool makeCurrent);
  // «Файл не открывается.» with the file's name and the system's reason; from the command
  // line a line on standard error too.
  void ReportCannotOpen(const QString& path, const QString& reason);
  // The save error; a folder that takes no new file is named.
  void ReportCannotSave(const QString& path, const QString& reason);
  // Whether `path` is the settings file start-up found but could not read.
  bool IsUnreadSettingsFile(const QString& path) const;
  void NoteUnreadSettingsFile(const QString& path);

  TCalculatorCore& core_;
  TDialogs& dialogs_;
  TFileState state_;
  QString curFileName_;
  QString settingsFolder_;
  QString loadError_;
  QList<TStartupProblem> startupProblems_;
  bool startingUp_ = false;
  bool fromCommandLine_ = false;
  // The settings file start-up could not read (device and inode), so a save asks before
  // replacing it; unset when there is none.
  bool unreadSettings_ = false;
  dev_t unreadDevice_ = 0;
  ino_t unreadInode_ = 0;
};
