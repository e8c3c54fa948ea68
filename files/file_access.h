// The few things the program does to the file system, by names converted without loss
// (file_names.h) and with every failure reported with the system's reason.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// ReadRegularFile and WriteFileSafely are the plain reader and writer of disk_file.h, with
// their rules, for names of the window: at most `cap` bytes of a regular file (or of a link to
// one), anything else refused at once; false with the reason in `error`.
bool ReadRegularFile(const QString& path, qint64 cap, QByteArray& bytes, QString& error);

// Something of that name exists (a dangling symbolic link counts).
bool PathExists(const QString& path);

// A regular file, or a symbolic link to one, stands at `path`.
bool IsRegularFile(const QString& path);

struct TSaveResult {
  bool Ok = false;
  bool Existed = false;  // something of that name existed before the save
  QString Error;         // why it failed, the system's words; the window shows its own text
};

// Replaces the contents of `path` with `bytes` or leaves what stood there byte for byte: a new
// file without a name until complete, renamed over a regular file only, links followed as the
// kernel would, the owner, permissions and extended attributes (ACLs) kept, hard links split.
TSaveResult WriteFileSafely(const QString& path, const QByteArray& bytes);

// Removes a file (not a folder). False when it could not be removed.
bool RemoveFile(const QString& path);

// The process's current folder, and changing it. SetCurrentFolder is false when the folder
// cannot be entered; the current folder then stays.
QString CurrentFolder();
bool SetCurrentFolder(const QString& path);

// The visible entries of a folder (names not starting with '.'), symbolic links followed,
// sorted by name ignoring letter case: its regular files whose names end in `suffix` (letter
// case ignored), and its subfolders.
QStringList FolderFiles(const QString& folder, const QString& suffix);
QStringList Subfolders(const QString& folder);
