// The runner's answer to the calculator's questions and messages: no one is there to ask, so
// every question is answered No (changes are not saved, no name is given), and error messages are
// kept for the runner to print.
#pragma once

#include <QString>

#include "dialogs.h"

class TConsoleDialogs : public TDialogs {
 public:
  bool Ask(const QString&, const QString&) override { return false; }
  // Nothing the runner does replaces the machine after a change, but if it did, nothing is
  // written without a user to name the file.
  TSaveAnswer AskSaveChanges(const QString&, const QString&) override {
    return TSaveAnswer::Discard;
  }
  QString AskSaveName(const QString&, const QString&, const QString&) override { return {}; }
  void ShowError(const QString& text, const QString&) override { LastError = text; }
  QString LastError;
};
