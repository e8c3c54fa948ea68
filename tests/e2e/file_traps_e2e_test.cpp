// The file tab end to end as a new user meets it: a file clicked in the list is only looked at,
// «Сохранить» writes the open file, and another file's description is shown as that file's.
#include <QFile>

#include "xvfb_program.h"

namespace {

using e2e::TState;

class FileTrapsE2E : public e2e::XvfbProgramTest {
 protected:
  FileTrapsE2E() : XvfbProgramTest("1280x800x24", false) {}

  // A program file with this description and X.
  void MakeProgram(const QString& name, const QByteArray& descr, const QByteArray& x) {
    QFile f(dir_.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[FILE_DESCR]\r\n" + descr + "\r\n[STACK]\r\n0\r\n" + x + "\r\n0\r\n0\r\n0\r\n");
  }
  QByteArray Bytes(const QString& name) const {
    QFile f(dir_.filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void ShowFileTab() {
    if (State().value("Menu") != "1") {
      ASSERT_TRUE(ClickOn("MenuButton"));
      ASSERT_TRUE(WaitForState([](const TState& s) {
        return s.value("Menu") == "1" && s.value("Width") == "565";
      }));
    }
    ASSERT_TRUE(ClickOn("Tab:FileTab"));
    ASSERT_TRUE(WaitForState([](const TState& s) { return s.value("Page") == "FileTab"; }));
  }
  void ClickFile(const QString& name) {
    ASSERT_TRUE(WaitForState([&](const TState& s) { return s.contains("Geometry.File:" + name); }))
        << name.toStdString() << " is not listed";
    ASSERT_TRUE(ClickOn("File:" + name));
  }
};

TEST_F(FileTrapsE2E, SaveWritesTheOpenFileNotTheOneClicked) {
  MakeProgram("A.qv", "about A", "1");
  MakeProgram("B.qv", "about B", "2");
  const QByteArray b = Bytes("B.qv");
  StartProgram();
  ShowFileTab();
  ClickFile("A.qv");
  ASSERT_TRUE(ClickOn("OpenButt"));
  ASSERT_TRUE(WaitForState(
      [&](const TState& s) { return s.value("CurFile") == dir_.filePath("A.qv") && s.value("X") == "1"; }));

  // A change, then a click on B.qv to read its description, then «Сохранить».
  ASSERT_TRUE(ClickOn("MainPanel", 4, 80));
  ASSERT_TRUE(Keys({"7"}));
  ASSERT_TRUE(WaitForState([](const TState& s) { return s.value("Saved") == "0"; }));
  ShowFileTab();
  ClickFile("B.qv");
  ASSERT_TRUE(WaitForState([](const TState& s) { return s.value("FileDescrShown") == "about B"; }));
  ASSERT_TRUE(ClickOn("SaveButt"));
  EXPECT_TRUE(WaitForState([](const TState& s) { return s.value("Saved") == "1"; }))
      << "no question, A.qv saved";
  EXPECT_EQ(State().value("CurFile"), dir_.filePath("A.qv"));
  EXPECT_TRUE(Bytes("A.qv").contains("[STACK]\r\n0\r\n7\r\n")) << Bytes("A.qv").toStdString();
  EXPECT_TRUE(Bytes("A.qv").contains("about A"));
  EXPECT_EQ(Bytes("B.qv"), b) << "the file clicked is not written";
}

TEST_F(FileTrapsE2E, AnotherFilesDescriptionIsShownAsThatFilesAndTheOwnComesBack) {
  MakeProgram("C.qv", "about C", "3");
  MakeProgram("D.qv", "about D", "4");
  StartProgram({"C.qv"});
  ShowFileTab();
  ASSERT_TRUE(WaitForState([](const TState& s) {
    return s.value("FileDescrShown") == "about C" && s.value("FileDescrReadOnly") == "0";
  })) << State().value("FileDescrShown").toStdString();

  ClickFile("D.qv");
  EXPECT_TRUE(WaitForState([](const TState& s) {
    return s.value("FileDescrShown") == "about D" && s.value("FileDescrReadOnly") == "1" &&
           s.value("FileDescrLabel").contains("«D.qv»");
  })) << State().value("FileDescrLabel").toStdString();
  EXPECT_EQ(State().value("FileDescr"), "about C\n") << "the machine keeps its own";

  // Escape in the list takes the selection away: the machine's own description, editable.
  ASSERT_TRUE(Keys({"Escape"}));
  EXPECT_TRUE(WaitForState([](const TState& s) {
    return s.value("FileDescrShown") == "about C" && s.value("FileDescrReadOnly") == "0" &&
           !s.value("FileDescrLabel").contains("«");
  })) << State().value("FileDescrShown").toStdString();

  // A change, D.qv looked at again, «Сохранить»: C.qv keeps its description.
  ASSERT_TRUE(ClickOn("MainPanel", 4, 80));
  ASSERT_TRUE(Keys({"9"}));
  ShowFileTab();
  ClickFile("D.qv");
  ASSERT_TRUE(WaitForState([](const TState& s) { return s.value("FileDescrShown") == "about D"; }));
  ASSERT_TRUE(ClickOn("SaveButt"));
  ASSERT_TRUE(WaitForState([](const TState& s) { return s.value("Saved") == "1"; }));
  EXPECT_TRUE(Bytes("C.qv").startsWith("[FILE_DESCR]\r\nabout C\r\n")) << Bytes("C.qv").toStdString();
}

}  // namespace
