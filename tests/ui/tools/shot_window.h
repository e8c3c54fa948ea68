// The screenshot tools' window: engine, driver, file state and message boxes wired to the
// window as the program wires them, started and shown, on the offscreen platform unless
// QT_QPA_PLATFORM names another.
#pragma once

#include <QApplication>
#include <QDir>
#include <QString>

#include "calc_engine.h"
#include "dialogs.h"
#include "file_state.h"
#include "indicator_driver.h"
#include "machine_wiring.h"
#include "main_window.h"

// Call before the QApplication is made.
inline void UseOffscreenByDefault() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The output folder named by the first argument (the current folder without one), created.
inline QString ShotOutDir(int argc, char** argv) {
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(out);
  return out;
}

struct TShotWindow {
  TShotWindow() {
    WireEngineHooks(Engine, Driver, FileState, Form);
    Form.Start();
    Form.show();
  }

  TCalcEngine Engine;
  TIndicatorDriver Driver{Engine};
  TFileState FileState;
  TMessageBoxDialogs Dialogs;
  TForm1 Form{Engine, Driver, FileState, Dialogs};
};
