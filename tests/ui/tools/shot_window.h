// The screenshot tools' window: the calculator with message boxes and its window, as the
// program makes them, started and shown, on the offscreen platform unless
// QT_QPA_PLATFORM names another.
#pragma once

#include <QApplication>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include "../offscreen_screen.h"
#include "calculator.h"
#include "calculator_face.h"
#include "help_tab.h"
#include "machine_access.h"
#include "main_window.h"
#include "memory_tab.h"
#include "message_box_dialogs.h"
#include "title_strip.h"

// Call before the QApplication is made. The zoom a shot is taken at is not remembered in the
// user's own configuration: the tools keep theirs in a folder that goes away.
inline void UseOffscreenByDefault() {
  UseLargeOffscreenScreen();
  static QTemporaryDir config;
  if (config.isValid()) qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
}

// The output folder named by the first argument (the current folder without one), created.
inline QString ShotOutDir(int argc, char** argv) {
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(out);
  return out;
}

struct TShotWindow {
  TShotWindow() {
    zoom::Remember(1.0);  // shots are taken at 100 % unless the tool asks for another zoom
    Form.Start();
    Form.show();
  }

  TMessageBoxDialogs Dialogs;
  TCalculator Calc{Dialogs};
  TCalcEngine& Engine = TMachineAccess::Engine(Calc);
  TForm1 Form{Calc};
};
