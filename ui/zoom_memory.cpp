// What the window remembers in qv27.conf (its zoom, its place), through the configuration
// file's bounded reader and the safe writer (config_check.h): nothing else opens the file.
#include <QDir>
#include <QStandardPaths>

#include "config_check.h"
#include "file_access.h"
#include "zoom.h"

namespace zoom {

QString ConfigPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/qv27/qv27.conf");
}

std::optional<qreal> RememberedIn(const TConfigRead& conf) {
  const std::optional<QByteArray> text = ConfigValue(conf.Bytes, "Window", "Zoom");
  if (!text) return std::nullopt;
  bool ok = false;
  const qreal z = text->toDouble(&ok);
  return ok ? Snapped(z) : Min;
}

qreal Remembered() { return RememberedIn(ReadConfigFile(ConfigPath())).value_or(Min); }

void Remember(qreal z) {
  // A file that could not be read is left as it is: start-up has said why.
  const TConfigRead conf = ReadConfigFile(ConfigPath());
  if (!conf.Problem.isEmpty()) return;
  QDir().mkpath(ConfigPath().section(QLatin1Char('/'), 0, -2));
  WriteFileSafely(ConfigPath(),
                  WithConfigValue(conf.Bytes, "Window", "Zoom", QByteArray::number(Snapped(z))));
}

std::optional<QPoint> RememberedPlace() {
  const std::optional<QByteArray> text =
      ConfigValue(ReadConfigFile(ConfigPath()).Bytes, "Window", "Place");
  if (!text) return std::nullopt;
  const QList<QByteArray> xy = text->split(',');
  bool okX = false, okY = false;
  const int x = xy.value(0).trimmed().toInt(&okX);
  const int y = xy.value(1).trimmed().toInt(&okY);
  if (xy.size() != 2 || !okX || !okY) return std::nullopt;
  return QPoint(x, y);
}

void RememberPlace(QPoint topLeft) {
  const TConfigRead conf = ReadConfigFile(ConfigPath());
  if (!conf.Problem.isEmpty()) return;
  QDir().mkpath(ConfigPath().section(QLatin1Char('/'), 0, -2));
  WriteFileSafely(ConfigPath(),
                  WithConfigValue(conf.Bytes, "Window", "Place",
                                  QByteArray::number(topLeft.x()) + ',' +
                                      QByteArray::number(topLeft.y())));
}

}  // namespace zoom
