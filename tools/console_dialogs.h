// The runner's answer to the calculator's questions and messages: no one is there to ask, so
// every question is answered No, and error messages are kept for the runner to print.
#pragma once

#include <QString>

#include "dialogs.h"

class TConsoleDialogs : public TDialogs {
 public:
  bool Ask(const QString&, const QString&) override { return false; }
  void ShowError(const QString& text, const QString&) override { LastError = text; }
  QString LastError;
};
