#include "config_check.h"

#include <QList>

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

bool IsHeader(const QByteArray& line) { return line.startsWith('[') && line.endsWith(']'); }

// The name of a "name=value" line, or nothing for any other line.
QByteArray NameOf(const QByteArray& line) {
  const qsizetype eq = line.indexOf('=');
  if (IsHeader(line) || line.startsWith(';') || line.startsWith('#') || eq <= 0) return {};
  return line.left(eq).trimmed();
}

}  // namespace

TConfigRead ReadConfigFile(const QString& path) {
  TConfigRead read;
  read.Exists = PathExists(path);
  if (!read.Exists) return read;  // nothing remembered yet
  QByteArray bytes;
  // Only a regular file, and only a small one: one byte past the bound tells it too large.
  if (!ReadRegularFile(path, ConfigMaxBytes + 1, bytes, read.Problem)) return read;
  if (bytes.size() > ConfigMaxBytes)
    read.Problem = QStringLiteral("File too large (more than %1 bytes)").arg(ConfigMaxBytes);
  else if (!LooksLikeSettings(bytes))
    read.Problem = QStringLiteral("not a settings file: its lines are not \"name=value\"");
  else
    read.Bytes = bytes;
  return read;
}

QString ConfigFileProblem(const QString& path) { return ReadConfigFile(path).Problem; }

std::optional<QByteArray> ConfigValue(const QByteArray& bytes, const QByteArray& section,
                                      const QByteArray& key) {
  QByteArray current;  // lines before any header belong to [General], as Qt has it
  for (const QByteArray& raw : bytes.split('\n')) {
    const QByteArray line = raw.trimmed();
    if (IsHeader(line)) {
      current = line.mid(1, line.size() - 2).trimmed();
    } else if (current == section && NameOf(line) == key) {
      return line.mid(line.indexOf('=') + 1).trimmed();
    }
  }
  return std::nullopt;
}

QByteArray WithConfigValue(const QByteArray& bytes, const QByteArray& section,
                           const QByteArray& key, const QByteArray& value) {
  const QByteArray entry = key + '=' + value;
  QList<QByteArray> lines = bytes.split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the last line end
  QByteArray current;
  qsizetype sectionEnd = -1;  // after the section's last line
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QByteArray line = lines[i].trimmed();
    if (IsHeader(line)) {
      current = line.mid(1, line.size() - 2).trimmed();
      if (current == section) sectionEnd = i + 1;
    } else if (current == section) {
      if (NameOf(line) == key) {
        lines[i] = entry;
        return lines.join('\n') + '\n';
      }
      if (!line.isEmpty()) sectionEnd = i + 1;
    }
  }
  if (sectionEnd < 0) {
    if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines.append(QByteArray());
    lines.append('[' + section + ']');
    sectionEnd = lines.size();
  }
  lines.insert(sectionEnd, entry);
  return lines.join('\n') + '\n';
}
