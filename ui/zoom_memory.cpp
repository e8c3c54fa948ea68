// The zoom remembered in qv27.conf, through the configuration file's bounded reader and the safe
// writer (config_check.h).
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

}  // namespace zoom
