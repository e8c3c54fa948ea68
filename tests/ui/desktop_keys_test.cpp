// What every desktop program has: Ctrl+O, Ctrl+S, Ctrl+Shift+S, Ctrl+Q and F1 (yielding to
// the key map), the recent files, the unsaved mark in the title strip, a typed speed.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "file_tab.h"
#include "help_tab.h"
#include "key_map_editor.h"
#include "machine_access.h"
#include "program_file.h"
#include "settings_tab.h"
#include "ui_fixture.h"

using namespace keys;

namespace {

// Sends real key presses to the whole window and checks what they do to the machine, the files on
// disk and the open tab. A test usually writes a program file with a known register 0, presses a
// key and reads the register back from the machine or the file, so the number tells which one was
// touched. Questions are answered from a script that has to be filled before the key that raises
// them. The window must be active before the first key, which the set-up waits for.
class DesktopKeysTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form->activateWindow();
    // Shortcuts fire only in the active window. A failed assertion in SetUp also keeps the test
    // body from running, so no test goes on with keys that reach nobody.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  void Tap(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // The key goes to the native window, not to a chosen widget, so the shortcuts and the focused
    // widget compete for it as with a real keyboard.
    QTest::keyClick(form->windowHandle(), key, mods);
  }
  // A program file of another calculator whose register 0 holds `r0`.
  QString MakeFile(const char* name, double r0) {
    const QString path = QDir::current().absoluteFilePath(QString::fromLatin1(name));
    TCalcEngine other;
    other.Reg[0] = r0;
    // EXPECT, because ASSERT returns without a value and does not compile in a function that
    // returns one.
    EXPECT_TRUE(SaveProgramFile(path, other, {}, {}, TSettings()).Ok);
    return path;
  }
  static double RegisterZeroOf(const QString& path) {
    return ReadProgramFile(path).Contents.Reg[0];
  }
  // Opens through the file tab's Open, as the user would.
  void OpenFile(const QString& path) {
    // The question is scripted only when there are changes to lose. It names QV27.qv, so with
    // unsaved changes this helper fits only while that is still the current file.
    if (!calc->Core().Saved()) dialogs.ExpectSaveChanges("QV27.qv", TSaveAnswer::Discard);
    // In a helper ASSERT leaves only the helper: the calling test goes on after a failed open.
    ASSERT_TRUE(calc->Files().OpenNamed(path));
  }
};

TEST_F(DesktopKeysTest, CtrlOOpensWhatTheDialogChooses) {
  const QString path = MakeFile("a.qv", 7);
  // The empty answer stands for a cancelled dialog; the second round gives the path.
  dialogs.ExpectOpenName(QStringLiteral("Открыть программу"), form->FileTab()->Folder(), QString());
  Tap(Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(engine->Reg[0], 0) << "cancelled";
  dialogs.ExpectOpenName(QStringLiteral("Открыть программу"), form->FileTab()->Folder(), path);
  Tap(Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(engine->Reg[0], 7);
  EXPECT_EQ(calc->Files().CurFileName(), path);
}

TEST_F(DesktopKeysTest, CtrlSSavesTheOpenFileAndCtrlShiftSAsksForAName) {
  const QString path = MakeFile("a.qv", 7);
  OpenFile(path);
  // Differs from the 7 in the file, so reading back 8 proves that the file was rewritten.
  calc->Core().SetRegister(0, 8);
  Tap(Qt::Key_S, Qt::ControlModifier);  // the open file, no question
  EXPECT_EQ(RegisterZeroOf(path), 8);
  EXPECT_TRUE(calc->Core().Saved());

  calc->Core().SetRegister(0, 9);
  const QString other = QDir::current().absoluteFilePath("b.qv");
  dialogs.ExpectSaveName(QStringLiteral("Сохранить программу"), QString(), other);
  Tap(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(RegisterZeroOf(other), 9);
  EXPECT_EQ(RegisterZeroOf(path), 8) << "the open file is left as it was";
  EXPECT_EQ(calc->Files().CurFileName(), other);
}

TEST_F(DesktopKeysTest, CtrlQClosesAfterTheQuestion) {
  calc->Core().SetRegister(0, 1);
  dialogs.ExpectSaveChanges("QV27.qv", TSaveAnswer::Cancel);
  Tap(Qt::Key_Q, Qt::ControlModifier);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(engine->FShift, 0) << "Ctrl+Q is no Q: F is not pressed";
  // With nothing unsaved the second Ctrl+Q closes without a question, so none is scripted.
  calc->Core().MarkSaved();
  Tap(Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(DesktopKeysTest, F1ShowsTheHelpTabOnItsDefaultSection) {
  ASSERT_TRUE(form->HelpTab()->HelpFile.Open(QStringLiteral(QV27_HELP_FILE)));
  ASSERT_FALSE(form->UpPanel()->MenuShown());
  Tap(Qt::Key_F1);
  EXPECT_TRUE(form->UpPanel()->MenuShown());
  EXPECT_EQ(form->MenuPages()->currentWidget(), form->HelpTab());
  const QStringList section = form->HelpTab()->Section(QStringLiteral("DEFAULT"));
  // Without this check a missing section could compare as empty text against empty text and pass.
  ASSERT_FALSE(section.isEmpty());
  EXPECT_EQ(form->HelpTab()->HelpMemo()->toPlainText(), THelpTab::Reflowed(section));
}

// The very combination recorded in the key map keys the calculator instead; a hot-key field
// records it.
TEST_F(DesktopKeysTest, KeysYieldToTheKeyMapAndToAHotKeyField) {
  // Ctrl+S is recorded for the key 5 and, below, F1 for the key 6, both combinations having a
  // meaning of their own in the window.
  TMachineAccess::Settings(*calc).KeyMap[D5][1] = pckeys::CtrlBit + 'S';
  TMachineAccess::Settings(*calc).KeyMap[D6][1] = pckeys::VkFromQtKey(Qt::Key_F1, {});
  calc->Core().SetRegister(0, 1);
  Tap(Qt::Key_S, Qt::ControlModifier);
  Tap(Qt::Key_F1);
  // Ctrl+S typed 5 and F1 typed 6, in that order: 5, then 56.
  EXPECT_EQ(engine->X, 56);
  EXPECT_FALSE(calc->Core().Saved()) << "nothing was saved";
  EXPECT_FALSE(form->UpPanel()->MenuShown());

  form->UpPanel()->MenuButton()->click();
  // The page has to be in front before its field can take the focus, and the key goes where the
  // focus is.
  form->MenuPages()->setCurrentWidget(form->OpsTab());
  TKeyMapEditor* group = form->OpsTab()->KeysGroup();
  group->KeysHotKey->setFocus();
  Tap(Qt::Key_O, Qt::ControlModifier);  // recorded, no open dialog
  EXPECT_EQ(group->KeysHotKey->HotKey(), pckeys::CtrlBit + 'O');
}

TEST_F(DesktopKeysTest, RecentFilesListWhatWasOpenedAndOpenIt) {
  const QString a = MakeFile("a.qv", 1);
  const QString b = MakeFile("b.qv", 2);
  TFileTab* tab = form->FileTab();
  tab->FillRecentMenu();
  // An empty list still has one item, a disabled one, so the count alone does not tell it from a
  // list of one file.
  ASSERT_EQ(tab->RecentMenu()->actions().size(), 1);
  EXPECT_FALSE(tab->RecentMenu()->actions().first()->isEnabled()) << "none yet";
  // Opening a, b, a must give a, b: the second opening moves a to the front and adds no second
  // entry.
  OpenFile(a);
  OpenFile(b);
  OpenFile(a);
  tab->FillRecentMenu();
  QStringList listed;
  for (QAction* item : tab->RecentMenu()->actions()) listed << item->data().toString();
  EXPECT_EQ(listed, (QStringList{a, b})) << "most recent first, each once";
  // From one start to the next; a file gone is not offered.
  QFile::remove(a);
  // A second tab on the same calculator stands for the next start. Of a and b only b is still on
  // disk, so one item is left.
  TFileTab again(*calc);
  again.FillRecentMenu();
  ASSERT_EQ(again.RecentMenu()->actions().size(), 1);
  QAction* item = again.RecentMenu()->actions().first();
  EXPECT_EQ(item->data().toString(), b);
  item->trigger();
  EXPECT_EQ(calc->Files().CurFileName(), b);
  EXPECT_EQ(engine->Reg[0], 2);
}

TEST_F(DesktopKeysTest, TitleStripMarksUnsavedChanges) {
  QLabel* mark = form->UpPanel()->UnsavedMark();
  EXPECT_FALSE(mark->isVisible());
  Click(D5);
  EXPECT_TRUE(mark->isVisible());
  EXPECT_GE(mark->x(), form->UpPanel()->CurFile()->geometry().right()) << "after the file name";
  const QString path = MakeFile("a.qv", 1);
  OpenFile(path);
  EXPECT_FALSE(mark->isVisible());
  // A register set without any key press must bring the mark back too.
  calc->Core().SetRegister(3, 3);
  EXPECT_TRUE(mark->isVisible());
  Tap(Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(mark->isVisible());
}

TEST_F(DesktopKeysTest, SpeedFieldTakesTypedNumbers) {
  form->UpPanel()->MenuButton()->click();
  form->MenuPages()->setCurrentWidget(form->OpsTab());
  QSpinBox* speed = form->OpsTab()->SpeedUpDown();
  QLineEdit* edit = form->OpsTab()->SpeedEdit();
  edit->setFocus();
  // The typed digits replace the selected text; without this they would be added to the number
  // already there.
  edit->selectAll();
  // The field passes through 2 and 25 on the way to 250; the speed must stay at 10 until Return.
  QTest::keyClicks(edit, QStringLiteral("250"));
  EXPECT_EQ(calc->Core().Settings().Speed, 10) << "not digit by digit";
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(calc->Core().Settings().Speed, 250);
  // The timer takes the speed as its interval unchanged, 250 for 250.
  EXPECT_EQ(calc->Runs().TimerInterval(), 250);
  EXPECT_EQ(speed->value(), 250);
  EXPECT_EQ(engine->X, 0) << "the digits went to the field, not the calculator";
}

}  // namespace
