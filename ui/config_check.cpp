#include "config_check.h"

#include <QByteArray>
#include <QSettings>

#include "file_access.h"

namespace {

// Text lines that are empty, comments, "[section]" headers or "name=value": what the settings
// reader takes.
bool LooksLikeSettings(const QByteArray& bytes) {
  for (const QByteArray& raw : bytes.split('\n')) {
    const QByteArray line = raw.trimmed();
    for (char c : line)
      if ((unsigned char)c < 0x20 && c != '\t') return false;
    if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
    if (line.startsWith('[') && line.endsWith(']')) continue;
    if (line.indexOf('=') <= 0) return false;
  }
  return true;
}

}  // namespace

QString ConfigFileProblem(const QString& path) {
  if (!PathExists(path)) return QString();  // nothing remembered yet
  QString why;
  QByteArray bytes;
  // Only a regular file, and only a small one.
  if (!ReadRegularFile(path, ConfigMaxBytes + 1, bytes, why)) return why;
  if (bytes.size() > ConfigMaxBytes)
    return QStringLiteral("File too large (more than %1 bytes)").arg(ConfigMaxBytes);
  if (!LooksLikeSettings(bytes) ||
      QSettings(path, QSettings::IniFormat).status() != QSettings::NoError)
    return QStringLiteral("not a settings file: its lines are not \"name=value\"");
  return QString();
}
