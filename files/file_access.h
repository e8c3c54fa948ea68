// The few things the program does to the file system, by names converted without loss
// (file_names.h) and with every failure reported with the system's reason.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reads at most `cap` bytes of a regular file or of a symbolic link to one. Anything else (a
// folder, a pipe, a device, a socket) is refused at once: nothing waits for a writer at the
// other end of a pipe. False with the reason in `error` when the file cannot be read.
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

// Replaces the contents of `path` with `bytes` or leaves what stood there byte for byte. The
// bytes go into a temporary file beside it, every write, the sync to the disk and the close are
// checked, and only a complete file is renamed over the old one; on any failure (a full disk, a
// file-size limit) the temporary file is removed. Only a regular file is replaced: a folder,
// pipe or device of that name is refused, and so is a file a plain write could not open (the
// system's reason: permission denied, a read-only file system). A symbolic link stays a link:
// the file at its end is written, or created where a plain write would create it; a loop is
// refused. The replacement keeps the old file's permissions, and its owner and group where the
// process may give them; a new file gets the usual permissions. A hard link is split: the name
// saved to gets the new contents, the other names keep the old ones.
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
