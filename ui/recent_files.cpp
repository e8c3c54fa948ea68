#include "recent_files.h"

#include <QDir>
#include <QFileInfo>

#include "config_check.h"
#include "file_access.h"
#include "zoom.h"

namespace recent {

namespace {

// One key a file under [Files] of qv27.conf, read and written as the zoom is (config_check.h):
// a name is UTF-8 on its line, so one holding a line break is not kept.
QByteArray KeyOf(int i) { return "Recent" + QByteArray::number(i + 1); }

QStringList Stored(const QByteArray& bytes) {
  QStringList names;
  for (int i = 0; i < Count; ++i)
    if (const std::optional<QByteArray> name = ConfigValue(bytes, "Files", KeyOf(i)))
      if (!name->isEmpty()) names << QString::fromUtf8(*name);
  return names;
}

}  // namespace

QStringList Files() {
  QStringList shown;
  for (const QString& path : Stored(ReadConfigFile(zoom::ConfigPath()).Bytes))
    if (IsRegularFile(path)) shown << path;
  return shown;
}

void Add(const QString& path) {
  if (path.isEmpty() || path.contains(QLatin1Char('\n')) || path.contains(QLatin1Char('\r')))
    return;
  const TConfigRead conf = ReadConfigFile(zoom::ConfigPath());
  if (!conf.Problem.isEmpty()) return;  // a file start-up could not read is left as it is
  QStringList names = Stored(conf.Bytes);
  names.removeAll(path);
  names.prepend(path);
  QByteArray bytes = conf.Bytes;
  for (int i = 0; i < Count; ++i)
    bytes = WithConfigValue(bytes, "Files", KeyOf(i), i < names.size() ? names[i].toUtf8() : "");
  QDir().mkpath(QFileInfo(zoom::ConfigPath()).absolutePath());
  WriteFileSafely(zoom::ConfigPath(), bytes);
}

}  // namespace recent
