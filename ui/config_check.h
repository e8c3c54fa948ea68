// The window's own configuration file (qv27.conf: the zoom, the language): "name=value" lines under
// "[section]" headers, as Qt's settings files are. It is read here within its bound, only when
// it is a regular file, and parsed from those bytes: nothing else opens it, so a pipe or a
// huge file of that name never holds up start-up. It is written through the safe writer.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

// The file holds a few lines (the zoom, the language); anything past this many bytes is no
// configuration of ours.
constexpr qint64 ConfigMaxBytes = 64 * 1024;

struct TConfigRead {
  bool Exists = false;  // something of that name is there
  QString Problem;      // why it cannot be used (unreadable, too large, not "name=value" lines)
  QByteArray Bytes;     // what it holds, when it can be used
};
TConfigRead ReadConfigFile(const QString& path);

// Why the file at `path` cannot be used, or an empty text when it can or is not there yet.
QString ConfigFileProblem(const QString& path);

// The value of `key` under "[section]" in the bytes of a usable file; nothing when none.
std::optional<QByteArray> ConfigValue(const QByteArray& bytes, const QByteArray& section,
                                      const QByteArray& key);
// The bytes with `key` under "[section]" set to `value`: its line replaced, or added (with the
// header when there is none); every other line as it was.
QByteArray WithConfigValue(const QByteArray& bytes, const QByteArray& section,
                           const QByteArray& key, const QByteArray& value);
