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

#include "calc_engine.h"
#include "dialogs.h"
#include "file_state.h"
#include "indicator_driver.h"
#include "indicator_text.h"
#include "key_table.h"
#include "machine_wiring.h"
#include "main_window.h"

// Answers questions from a script. Every question and error must have been announced with
// ExpectAsk / ExpectError, in order; anything else fails the test.
class TScriptedDialogs : public TDialogs {
 public:
  struct Box {
    bool Question;
    QString Text;
    QString Caption;
    bool Answer;
  };

  void ExpectAsk(const QString& text, const QString& caption, bool answer) {
    script_.push_back({true, text, caption, answer});
  }
  void ExpectError(const QString& text, const QString& caption) {
    script_.push_back({false, text, caption, false});
  }

  bool Ask(const QString& text, const QString& caption) override {
    return Take(true, text, caption);
  }
  void ShowError(const QString& text, const QString& caption) override {
    Take(false, text, caption);
  }

  // Boxes that were announced but never shown.
  size_t Pending() const { return script_.size(); }
  const std::vector<Box>& Shown() const { return shown_; }

 private:
  bool Take(bool question, const QString& text, const QString& caption) {
    shown_.push_back({question, text, caption, false});
    if (script_.empty()) {
      ADD_FAILURE() << "unexpected " << (question ? "question" : "error") << " box: \""
                    << text.toStdString() << "\" / \"" << caption.toStdString() << "\"";
      return false;
    }
    const Box box = script_.front();
    script_.pop_front();
    EXPECT_EQ(box.Question, question);
    EXPECT_EQ(box.Text.toStdString(), text.toStdString());
    EXPECT_EQ(box.Caption.toStdString(), caption.toStdString());
    return box.Answer;
  }

  std::deque<Box> script_;
  std::vector<Box> shown_;
};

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

    engine = std::make_unique<TCalcEngine>();
    driver = std::make_unique<TIndicatorDriver>(*engine);
    fileState = std::make_unique<TFileState>();
    form = std::make_unique<TForm1>(*engine, *driver, *fileState, dialogs);
    WireEngineHooks(*engine, *driver, *fileState, *form);
    // The settings file lives in the test's own folder, not beside the test program.
    QDir(home_.path()).mkpath(QStringLiteral("app"));
    form->FileTab->SettingsFolder = SettingsFolder();
    BeforeStart();
    form->Start();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  void TearDown() override {
    EXPECT_EQ(dialogs.Pending(), 0u) << "announced boxes that never came";
    form.reset();
    driver.reset();
    engine.reset();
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
  std::unique_ptr<TCalcEngine> engine;
  std::unique_ptr<TIndicatorDriver> driver;
  std::unique_ptr<TFileState> fileState;
  std::unique_ptr<TForm1> form;
};
