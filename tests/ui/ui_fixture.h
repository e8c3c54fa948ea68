// Shared fixture of the window tests: offscreen platform, a fresh temporary folder per test as
// HOME, XDG folders and current folder, the real window wired to a real engine, driver and file
// state, and scripted answers for every question box (an unexpected box fails the test).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accessibility.h"
#include "badge_label.h"
#include "calculator.h"
#include "calculator_face.h"
#include "file_tab.h"
#include "help_tab.h"
#include "indicator_text.h"
#include "key_table.h"
#include "machine_access.h"
#include "main_window.h"
#include "memory_tab.h"
#include "pc_keys.h"
#include "scripted_dialogs.h"
#include "title_strip.h"

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    savedDir_ = QDir::currentPath();
    const QByteArray h = home_.path().toLocal8Bit();
    qputenv("HOME", h);
    qputenv("XDG_CONFIG_HOME", h + "/.config");
    qputenv("XDG_DATA_HOME", h + "/.local/share");
    qputenv("XDG_CACHE_HOME", h + "/.cache");
    QDir::setCurrent(home_.path());

    calc = std::make_unique<TCalculator>(dialogs);
    engine = &TMachineAccess::Engine(*calc);
    driver = &calc->Core().Driver();
    fileState = &calc->Files().State();
    // The settings file lives in the test's own folder, not beside the test program.
    QDir(home_.path()).mkpath(QStringLiteral("app"));
    calc->Files().SetSettingsFolder(SettingsFolder());
    form = std::make_unique<TForm1>(*calc);
    // Every test starts at 100 %, whatever the size of the test's screen.
    zoom::Remember(1.0);
    BeforeStart();
    form->Start();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  void TearDown() override {
    EXPECT_EQ(dialogs.Pending(), 0u) << "announced boxes that never came";
    form.reset();
    calc.reset();
    QDir::setCurrent(savedDir_);
  }

  // Runs before the window's start-up loads the settings file (which may be placed here).
  virtual void BeforeStart() {}
  QString SettingsFolder() const { return home_.filePath(QStringLiteral("app")); }

  // A left click on the key with this Tag, as the user gives it.
  void Click(int tag) { QTest::mouseClick(form->Key(tag), Qt::LeftButton); }
  void Click(std::initializer_list<int> tags) {
    for (int t : tags) Click(t);
  }
  std::string Indicator() const { return IndicatorText(*driver); }
  // Lets the event loop run until the condition holds or the time is up.
  bool WaitFor(const std::function<bool()>& condition, int ms = 5000) {
    return QTest::qWaitFor(condition, ms);
  }

  QTemporaryDir home_;
  QString savedDir_;
  TScriptedDialogs dialogs;
  std::unique_ptr<TCalculator> calc;
  // The calculator's parts, as the tests read them.
  TCalcEngine* engine = nullptr;
  const TIndicatorDriver* driver = nullptr;
  TFileState* fileState = nullptr;
  std::unique_ptr<TForm1> form;
};
