// The offscreen platform with a screen large enough for the window at every zoom (its own
// screen is 800 × 600, where the zoom would be reduced to fit). Call before the QApplication
// is made; QT_QPA_PLATFORM set by the caller wins.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

inline void UseLargeOffscreenScreen(int width = 3840, int height = 2160) {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
      qgetenv("QT_QPA_PLATFORM") != QByteArray("offscreen"))
    return;
  static QTemporaryDir dir;
  if (!dir.isValid()) return;
  QFile conf(dir.filePath(QStringLiteral("screen.json")));
  if (!conf.open(QIODevice::WriteOnly)) return;
  conf.write(QStringLiteral(R"({"screens": [{"name": "Large", "x": 0, "y": 0, "width": %1,)"
                            R"( "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                 .arg(width)
                 .arg(height)
                 .toUtf8());
  conf.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + conf.fileName().toLocal8Bit());
}
