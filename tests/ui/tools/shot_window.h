// The screenshot tools' window: the calculator with message boxes and its window, as the
// program makes them, started and shown, on the offscreen platform unless
// QT_QPA_PLATFORM names another.
#pragma once

#include <QApplication>
#include <QDir>
#include <QString>

#include "calculator.h"
#include "main_window.h"
#include "message_box_dialogs.h"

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
    Form.Start();
    Form.show();
  }

  TMessageBoxDialogs Dialogs;
  TCalculator Calc{Dialogs};
  TCalcEngine& Engine = Calc.Engine;
  TForm1 Form{Calc};
};
