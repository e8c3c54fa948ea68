// A calculator of its own per test, with no window, no settings file and no question allowed.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>

#include "calculator.h"
#include "key_table.h"
#include "core_fixture.h"
#include "machine_access.h"

class TNoDialogs : public TDialogs {
 public:
  bool Ask(const QString& text, const QString&) override {
    ADD_FAILURE() << "unexpected question: " << text.toStdString();
    return false;
  }
  TSaveAnswer AskSaveChanges(const QString& text, const QString&) override {
    ADD_FAILURE() << "unexpected question: " << text.toStdString();
    return TSaveAnswer::Cancel;
  }
  QString AskSaveName(const QString& caption, const QString&, const QString&) override {
    ADD_FAILURE() << "unexpected save dialog: " << caption.toStdString();
    return QString();
  }
  QString AskOpenName(const QString& caption, const QString&, const QString&) override {
    ADD_FAILURE() << "unexpected open dialog: " << caption.toStdString();
    return QString();
  }
  void ShowError(const QString& text, const QString&) override {
    ADD_FAILURE() << "unexpected error box: " << text.toStdString();
  }
};

class DebugCalculatorTest : public ::testing::Test {
 protected:
  // Stores codes from `at` on, as programming mode would.
  void Load(std::initializer_list<int> codes, int at = 0) {
    for (int code : codes) e.Prog[at++] = int16_t(code);
  }
  void Press(std::initializer_list<int> tags) {
    for (int t : tags) calc.Core().PressKey(t);
  }
  // С/П from automatic mode, then the run to its stop without an event loop.
  int64_t StartAndRun(int64_t budget = 1000000) {
    calc.Core().PressKey(keys::RunStop);
    return calc.Core().RunToStop(budget);
  }

  TNoDialogs dialogs;
  TCalculator calc{dialogs};
  TCalcEngine& e = TMachineAccess::Engine(calc);
};

