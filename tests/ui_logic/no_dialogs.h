// Dialogs for tests in which no question and no error may come: any box fails the test.
#pragma once

#include <gtest/gtest.h>

#include "dialogs.h"

struct TNoDialogs : TDialogs {
  bool Ask(const QString& text, const QString&) override {
    ADD_FAILURE() << "unexpected question " << text.toStdString();
    return false;
  }
  void ShowError(const QString& text, const QString&) override {
    ADD_FAILURE() << "unexpected error " << text.toStdString();
  }
};
