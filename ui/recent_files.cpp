#include "recent_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "file_access.h"
#include "zoom.h"

namespace recent {

namespace {
constexpr const char* Key = "Files/Recent";

QStringList Stored() {
  return QSettings(zoom::ConfigPath(), QSettings::IniFormat)
      .value(QLatin1String(Key))
      .toStringList();
}
}  // namespace

QStringList Files() {
  QStringList shown;
  for (const QString& path : Stored())
    if (IsRegularFile(path)) shown << path;
  return shown;
}

void Add(const QString& path) {
  if (path.isEmpty()) return;
  QStringList names = Stored();
  names.removeAll(path);
  names.prepend(path);
  while (names.size() > Count) names.removeLast();
  QDir().mkpath(QFileInfo(zoom::ConfigPath()).absolutePath());
  QSettings(zoom::ConfigPath(), QSettings::IniFormat).setValue(QLatin1String(Key), names);
}

}  // namespace recent
