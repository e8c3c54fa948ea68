// The unsaved-changes question of the real program: closing with a change asks; Escape
// («Отмена») keeps the window and the machine, «Не сохранять» closes without writing,
// «Сохранить» (the default button, Enter) writes the settings file where it was read.
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "xvfb_program.h"

namespace {

using e2e::TState;

class SaveQuestionE2E : public e2e::XvfbProgramTest {
 protected:
  SaveQuestionE2E() : XvfbProgramTest("1024x768x24", false) {}

  QString SettingsFile() const { return dir_.filePath("QV27.qv"); }

  // 5 keyed on the face: X is 5 and the change is not saved.
  void MakeAChange() {
    ASSERT_TRUE(Keys({"5"}));
    ASSERT_TRUE(WaitForState(
        [](const TState& s) { return s.value("X") == "5" && s.value("Saved") == "0"; }));
  }
  // Clicks the close button and waits for the question, which gets the focus.
  void AskToClose() {
    ASSERT_TRUE(ClickOn("CloseButton"));
    QString id;
    ASSERT_TRUE(Tool({"search", "--sync", "--onlyvisible", "--name", "Изменения не сохранены"}, &id));
    box_ = id.split('\n', Qt::SkipEmptyParts).value(0);
    ASSERT_FALSE(box_.isEmpty());
    ASSERT_TRUE(Tool({"windowfocus", "--sync", box_}));
  }
  bool QuestionShown() {
    QString id;
    Tool({"search", "--onlyvisible", "--name", "Изменения не сохранены"}, &id);
    return !id.trimmed().isEmpty();
  }

  QString box_;
};

TEST_F(SaveQuestionE2E, EscapeCancelsTheClose) {
  StartProgram();
  MakeAChange();
  AskToClose();
  ASSERT_TRUE(Keys({"Escape"}));
  QThread::msleep(1000);
  EXPECT_FALSE(QuestionShown());
  EXPECT_EQ(app_.state(), QProcess::Running) << "the window stays open";
  const TState s = State();
  EXPECT_EQ(s.value("X"), "5") << "the machine is unchanged";
  EXPECT_EQ(s.value("Saved"), "0");
  EXPECT_FALSE(QFileInfo::exists(SettingsFile()));
}

TEST_F(SaveQuestionE2E, DontSaveClosesWithoutWriting) {
  StartProgram();
  MakeAChange();
  AskToClose();
  // The buttons in order from the default one: «Сохранить», then «Не сохранять».
  ASSERT_TRUE(Keys({"Tab", "space"}));
  ASSERT_TRUE(app_.waitForFinished(10000)) << "the window did not close";
  EXPECT_FALSE(QFileInfo::exists(SettingsFile()));
}

TEST_F(SaveQuestionE2E, SaveWritesTheSettingsFileAndCloses) {
  StartProgram();
  MakeAChange();
  AskToClose();
  ASSERT_TRUE(Keys({"Return"}));
  ASSERT_TRUE(app_.waitForFinished(10000)) << "the window did not close";
  QFile f(SettingsFile());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "written where the settings are read";
  EXPECT_TRUE(f.readAll().contains("[STACK]"));

  StartProgram();  // and read back at the next start
  EXPECT_EQ(State().value("X"), "5");
  EXPECT_EQ(State().value("Saved"), "1");
}

}  // namespace
