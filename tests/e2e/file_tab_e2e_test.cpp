// The file tab end to end: the real program on an Xvfb display saves a program through the
// file tab, is closed and started again, and opens the program from the file tab once more.
#include <QDir>
#include <QFile>
#include <unistd.h>

#include <cstdio>
#include <QFileInfo>

#include "xvfb_program.h"

namespace {

using e2e::TState;

class FileTabE2E : public e2e::XvfbProgramTest {
 protected:
  FileTabE2E() : XvfbProgramTest("1280x800x24", false) {}

  void OpenMenu() {
    ASSERT_TRUE(ClickOn("MenuButton"));
    // The window has its new width once the display has resized it; the dump written then
    // places the controls.
    ASSERT_TRUE(WaitForState(
        [](const TState& s) { return s.value("Menu") == "1" && s.value("Width") == "565"; }));
  }
};

TEST_F(FileTabE2E, SavedProgramIsFoundAfterARestart) {
  StartProgram();
  // F ПРГ, the program 2 В↑ 3 + 4 × С/П, F АВТ.
  ASSERT_TRUE(
      Keys({"q", "equal", "2", "Return", "KP_3", "KP_Add", "4", "KP_Multiply", "t", "q", "minus"}));
  ASSERT_TRUE(WaitForState(
      [](const TState& s) { return s.value("ProgMode") == "0" && s.value("PC") == "7"; }));
  OpenMenu();
  ASSERT_TRUE(ClickOn("FileName"));
  ASSERT_TRUE(Keys({"ctrl+a"}));
  ASSERT_TRUE(Type("stored"));
  ASSERT_TRUE(ClickOn("SaveButt"));
  const QString saved = dir_.filePath("stored.qv");
  ASSERT_TRUE(WaitForState([&](const TState&) { return QFileInfo::exists(saved); }));
  EXPECT_TRUE(WaitForState([&](const TState& s) { return s.value("CurFile") == saved; }));

  // Saved: the close asks nothing and the program ends.
  ASSERT_TRUE(ClickOn("CloseButton"));
  ASSERT_TRUE(app_.waitForFinished(10000)) << "the window did not close; close button at "
                                           << State().value("Geometry.CloseButton").toStdString()
                                           << ", saved " << State().value("Saved").toStdString();

  StartProgram();
  EXPECT_EQ(State().value("CurFile"), dir_.filePath("QV27.qv")) << "the settings file";
  OpenMenu();
  ASSERT_TRUE(ClickOn("FileName"));
  ASSERT_TRUE(Keys({"ctrl+a"}));
  ASSERT_TRUE(Type("stored.qv"));
  ASSERT_TRUE(Keys({"Return"}));  // Enter presses Open, the tab's default button
  ASSERT_TRUE(WaitForState([&](const TState& s) { return s.value("CurFile") == saved; }));
  EXPECT_EQ(State().value("Page"), "MemoTab") << "the memory tab comes forward after a load";

  // Back on the calculator: В/О С/П runs the program read back.
  ASSERT_TRUE(ClickOn("MainPanel", 4, 80));  // the bare face left of the keys
  ASSERT_TRUE(Keys({"r", "t"}));
  EXPECT_TRUE(WaitForState([](const TState& s) {
    return s.value("Running") == "0" && s.value("X") == "20";
  })) << "X="
      << State().value("X").toStdString() << " PC=" << State().value("PC").toStdString()
      << " Running=" << State().value("Running").toStdString()
      << " CurFile=" << State().value("CurFile").toStdString();
}

TEST_F(FileTabE2E, FileNamedOnTheCommandLineOpensAfterTheSettingsFile) {
  // The settings file gives speed 0 (and an empty key map); the named file only the stack, so
  // the speed stays.
  QFile settings(dir_.filePath("QV27.qv"));
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  QByteArray options = "[OPTIONS]\r\n0\r\n0\r\n";
  for (int i = 0; i < 60; ++i) options += "0\r\n";
  settings.write(options + "0\r\n0\r\n");
  settings.close();
  QFile named(dir_.filePath("named.qv"));
  ASSERT_TRUE(named.open(QIODevice::WriteOnly));
  named.write("[STACK]\r\n0\r\n42\r\n0\r\n0\r\n0\r\n");
  named.close();

  StartProgram({"named.qv"});
  const TState s = State();
  EXPECT_EQ(s.value("CurFile"), dir_.filePath("named.qv"));
  EXPECT_EQ(s.value("Speed"), "0");
  EXPECT_EQ(s.value("Page"), "MemoTab");
  EXPECT_EQ(s.value("Saved"), "1");
  EXPECT_EQ(s.value("X"), "42");
}

// A name that is not UTF-8 (Latin-1 "café.qv") keeps its bytes: the file loads, and a save
// goes back into it rather than into a file of another name.
TEST_F(FileTabE2E, NameThatIsNotUtf8OpensAndSavesTheSameFile) {
  const QByteArray latin1 = QFile::encodeName(dir_.path()) + "/caf\xe9.qv";
  {
    QFile named;
    ASSERT_TRUE(named.open(::fopen(latin1.constData(), "wb"), QIODevice::WriteOnly,
                           QFileDevice::AutoCloseHandle));
    named.write("[STACK]\r\n0\r\n42\r\n0\r\n0\r\n0\r\n");
  }
  // The argument as the shell passes it: the bytes, relative to the current folder.
  StartProgramWithPrintfArgument("caf\\351.qv");
  EXPECT_EQ(State().value("X"), "42") << "the named file is loaded";
  ASSERT_TRUE(ClickOn("MainPanel", 4, 80));
  ASSERT_TRUE(Keys({"5"}));
  ASSERT_TRUE(WaitForState([](const TState& s) { return s.value("X") == "5"; }));
  // Closing asks about the change; «Сохранить» (Enter) saves into the current file, and
  // replacing it is confirmed with Enter too.
  ASSERT_TRUE(ClickOn("CloseButton"));
  bool closed = false;
  for (const char* box : {"Изменения не сохранены", "Файл уже существует"}) {
    QString id;
    ASSERT_TRUE(Tool({"search", "--sync", "--onlyvisible", "--name", QString::fromUtf8(box)}, &id))
        << box;
    ASSERT_TRUE(Tool({"windowfocus", "--sync", id.split('\n', Qt::SkipEmptyParts).value(0)}));
    ASSERT_TRUE(Keys({"Return"}));
    closed = app_.waitForFinished(3000);
    if (closed) break;
  }
  ASSERT_TRUE(closed) << "the window did not close";
  QFile back;
  ASSERT_TRUE(back.open(::fopen(latin1.constData(), "rb"), QIODevice::ReadOnly,
                        QFileDevice::AutoCloseHandle));
  EXPECT_TRUE(back.readAll().contains("[STACK]\r\n0\r\n5\r\n")) << "saved into the same file";
  EXPECT_FALSE(QFileInfo::exists(dir_.filePath(QString::fromUtf8("caf\uFFFD.qv"))))
      << "no file of the name Qt would make of it";
  ::unlink(latin1.constData());  // QTemporaryDir cannot name it to remove it
}

}  // namespace
