// The file tab: Open, Save, the file-name change, Delete, close and the settings file, with
// every question answered from a script.
#include "file_tab.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTest>
#include <optional>

#include "calculator.h"
#include "file_names.h"
#include "machine_access.h"
#include "print_qt.h"
#include "program_file.h"
#include "ui_fixture.h"

namespace {

enum TBox { AskDelete };

class FileTabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    oldCurrent = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    ASSERT_TRUE(QDir(dir.path()).mkpath("app"));
    tab = std::make_unique<TFileTab>(calc);
    calc.Files().SetSettingsFolder(dir.filePath("app"));
    // What the window would show and do: the file name on the title strip (here relative to
    // the test's folder; the calculator holds absolute names only), the settings applied to
    // its controls, the memory tab brought forward after a load.
    QObject::connect(&calc.Files(), &TFileSession::CurFileChanged, [this](const QString& name) {
      EXPECT_TRUE(name.isEmpty() || QFileInfo(name).isAbsolute()) << name.toStdString();
      curFile.setText(QDir(dir.path()).relativeFilePath(name));
    });
    QObject::connect(&calc, &TCalculator::SettingsChanged, [this] { ++applied; });
    QObject::connect(&calc, &TCalculator::Loaded, [this] { ++afterLoads; });
  }
  void TearDown() override {
    EXPECT_EQ(dialogs.Pending(), 0u) << "a scripted box never came";
    tab.reset();
    QDir::setCurrent(oldCurrent);
  }

  // A program file whose register 0 holds `r0`, written the way the program writes it.
  void MakeFile(const QString& name, double r0, const QStringList& fileDescr = {}) {
    TCalcEngine other;
    other.Reg[0] = r0;
    const TSaveResult r = SaveProgramFile(name, other, fileDescr, {}, TSettings());
    ASSERT_TRUE(r.Ok) << r.Error.toStdString();
  }
  static double RegisterZeroOf(const QString& name) {
    const TReadResult read = ReadProgramFile(name);
    EXPECT_EQ(read.Status, TReadStatus::Ok) << name.toStdString();
    return read.Status == TReadStatus::Ok ? read.Contents.Reg[0] : -1;
  }
  QStringList ListedFiles() const {
    QStringList names;
    for (int i = 0; i < tab->FileListBox()->count(); ++i)
      names << tab->FileListBox()->item(i)->text();
    return names;
  }
  void SelectFile(const QString& name) {
    tab->ReReadFileList();
    const auto items = tab->FileListBox()->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << name.toStdString();
    tab->FileListBox()->setCurrentItem(items.first());
  }
  void TypeName(const QString& name) {
    tab->FileName()->clear();
    QTest::keyClicks(tab->FileName(), name);
  }
  void Change() { calc.Core().MarkChanged(); }

  // The overwrite question names the file it would replace.
  void ExpectOverwrite(const char* fileName, bool yes) {
    dialogs.ExpectAsk(QString::fromUtf8("Перезаписать файл «%1»?").arg(QString::fromUtf8(fileName)),
                      QString::fromUtf8("Файл уже существует"), yes);
  }
  // The boxes of the file tab, with their captions, answered from the script.
  void Expect(TBox box, bool yes) {
    switch (box) {
      case AskDelete:
        dialogs.ExpectAsk(QString::fromUtf8("Удалить файл?"), QString::fromUtf8("Подтверждение"),
                          yes);
        break;
    }
  }
  // The unsaved-changes question, naming the file that would receive the changes.
  void ExpectSave(const char* fileName, TSaveAnswer answer) {
    dialogs.ExpectSaveChanges(QString::fromUtf8(fileName), answer);
  }
  // The error names the file (by its absolute name, as the calculator holds it) and the
  // system's reason.
  void ExpectCantSave(const QString& path, const QString& reason) {
    dialogs.ExpectError(QString::fromUtf8("Файл не сохраняется.\n«%1»: %2")
                            .arg(QFileInfo(path).absoluteFilePath(), reason),
                        QString::fromUtf8("Ошибка сохранения"));
  }
  // The open error names the file (absolute) and the system's reason.
  void ExpectCantOpen(const QString& name, const QString& reason) {
    dialogs.ExpectError(QString::fromUtf8("Файл не открывается.\n«%1»: %2")
                            .arg(QFileInfo(name).absoluteFilePath(), reason),
                        QString::fromUtf8("Ошибка открытия"));
  }

  QTemporaryDir dir;
  QString oldCurrent;
  TScriptedDialogs dialogs;
  TCalculator calc{dialogs};
  TCalcEngine& engine = TMachineAccess::Engine(calc);
  TFileState& state = calc.Files().State();
  QLabel curFile;
  TSettings& settings = TMachineAccess::Settings(calc);
  int applied = 0;
  int afterLoads = 0;
  std::unique_ptr<TFileTab> tab;
};

TEST_F(FileTabTest, SaveAppendsTheExtensionOnlyWhenNoNameContainsIt) {
  struct Case {
    const char* typed;
    const char* written;
  };
  const Case cases[] = {
      {"prog", "prog.qv"}, {"Prog.QV", "Prog.QV"}, {"a.qv.txt", "a.qv.txt"}, {"x.Qv", "x.Qv"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TypeName(c.typed);
    engine.Reg[0] = 42;
    Change();
    tab->SaveButtClick();
    EXPECT_TRUE(QFileInfo::exists(c.written));
    EXPECT_EQ(RegisterZeroOf(c.written), 42);
    EXPECT_EQ(curFile.text(), c.written);
    EXPECT_TRUE(calc.Core().Saved());
  }
}

TEST_F(FileTabTest, SaveIntoANewFileReReadsTheList) {
  MakeFile("old.qv", 1, {"old's own"});
  SelectFile("old.qv");
  // Typing into the preview of old.qv changes nothing; Escape takes the selection away and
  // the machine's description comes back, which the user writes.
  QTest::keyClicks(tab->FileDescr(), "lost");
  EXPECT_EQ(tab->FileDescr()->toPlainText(), "old's own");
  QTest::keyClick(tab->FileListBox(), Qt::Key_Escape);
  EXPECT_EQ(tab->FileDescr()->toPlainText(), "");
  QTest::keyClicks(tab->FileDescr(), "kept in the file");
  TypeName("new");
  tab->SaveButtClick();
  EXPECT_EQ(ListedFiles(), (QStringList{"new.qv", "old.qv"}));
  EXPECT_TRUE(tab->FileListBox()->selectedItems().isEmpty());
  EXPECT_EQ(tab->FileName()->text(), "*.qv");
  EXPECT_EQ(tab->FileDescr()->toPlainText(), "kept in the file") << "the machine's own";
  EXPECT_FALSE(tab->OpenButt()->isEnabled());
  EXPECT_EQ(ReadFileDescr("new.qv"), "kept in the file\n");
}

TEST_F(FileTabTest, SaveOntoAnExistingFileAsksFirst) {
  MakeFile("p.qv", 1);
  tab->ReReadFileList();
  engine.Reg[0] = 2;
  Change();

  // Typing an existing name asks nothing: nothing is replaced by naming a file.
  TypeName("p.qv");
  ExpectOverwrite("p.qv", false);
  tab->SaveButtClick();
  EXPECT_EQ(RegisterZeroOf("p.qv"), 1) << "declined: the file stays";
  EXPECT_FALSE(calc.Core().Saved());
  EXPECT_EQ(curFile.text(), "") << "the open file changes only with a save that succeeded";

  ExpectOverwrite("p.qv", true);
  tab->SaveButtClick();
  EXPECT_EQ(RegisterZeroOf("p.qv"), 2);
  EXPECT_TRUE(calc.Core().Saved());
  EXPECT_EQ(curFile.text(), "p.qv");
  EXPECT_EQ(state.AskOverwrite, 1);
  EXPECT_EQ(ListedFiles(), QStringList{"p.qv"}) << "no new file: the list is not re-read";

  // Now it is the open file: saving it again asks nothing (the fixture fails on a question).
  engine.Reg[0] = 3;
  Change();
  tab->SaveButtClick();
  EXPECT_EQ(RegisterZeroOf("p.qv"), 3);
}

TEST_F(FileTabTest, SaveWritesTheOpenFileNotTheOneSelected) {
  MakeFile("a.qv", 1);
  MakeFile("b.qv", 2);
  SelectFile("a.qv");
  tab->OpenButtClick();
  ASSERT_EQ(curFile.text(), "a.qv");
  engine.Reg[0] = 7;
  Change();
  // A click on b.qv only chooses what Open would open: «Сохранить» writes a.qv, unasked.
  SelectFile("b.qv");
  ASSERT_EQ(tab->FileName()->text(), "b.qv");
  tab->SaveButtClick();
  EXPECT_EQ(RegisterZeroOf("a.qv"), 7);
  EXPECT_EQ(RegisterZeroOf("b.qv"), 2);
  EXPECT_EQ(curFile.text(), "a.qv");

  // b.qv typed by the user is written, after a question that names it.
  engine.Reg[0] = 8;
  Change();
  TypeName("b.qv");
  ExpectOverwrite("b.qv", false);
  tab->SaveButtClick();
  EXPECT_EQ(RegisterZeroOf("b.qv"), 2);
  EXPECT_EQ(curFile.text(), "a.qv") << "declined: the open file stays";
  ExpectOverwrite("b.qv", true);
  tab->SaveButtClick();
  EXPECT_EQ(RegisterZeroOf("b.qv"), 8);
  EXPECT_EQ(RegisterZeroOf("a.qv"), 7);
  EXPECT_EQ(curFile.text(), "b.qv");
}

TEST_F(FileTabTest, TheMaskNamesNoFileToSave) {
  // After a re-read the name field holds the mask, which the user did not type: with no open
  // file Save asks for a name; cancelled, nothing is written.
  tab->ReReadFileList();
  ASSERT_EQ(tab->FileName()->text(), "*.qv");
  Change();
  dialogs.ExpectSaveName(QString::fromUtf8("Сохранить программу"),
                         QDir::home().filePath("program.qv"), QString());
  tab->SaveButtClick();
  // The mask typed by the user names no file either.
  TypeName("*.qv");
  ExpectCantSave("*.qv", "a name with a wildcard names no file");
  tab->SaveButtClick();
  EXPECT_FALSE(QFileInfo::exists("*.qv"));
  EXPECT_FALSE(calc.Core().Saved());
}

TEST_F(FileTabTest, SaveThatCannotCreateTheFileReports) {
  Change();
  TypeName("no/such/folder/x.qv");
  ExpectCantSave("no/such/folder/x.qv", QString::fromLocal8Bit(strerror(ENOENT)));
  tab->SaveButtClick();
  EXPECT_FALSE(calc.Core().Saved());
  EXPECT_EQ(curFile.text(), "") << "a failed save leaves the open file as it was";
}

TEST_F(FileTabTest, OpenWithUnsavedChanges) {
  struct Case {
    bool yes;
    double expectedOld;
  };
  for (const Case c : {Case{true, 7}, Case{false, 1}}) {
    SCOPED_TRACE(c.yes ? "Yes" : "No");
    MakeFile("old.qv", 1);
    MakeFile("new.qv", 5);
    calc.Files().SetCurFileName("old.qv");
    calc.Core().MarkSaved();
    TypeName("new.qv");
    engine.Reg[0] = 7;
    Change();
    // «Сохранить» saves into the file opened last, which the question names, without the
    // overwrite question.
    ExpectSave("old.qv", c.yes ? TSaveAnswer::Save : TSaveAnswer::Discard);
    tab->OpenButtClick();
    EXPECT_EQ(RegisterZeroOf("old.qv"), c.expectedOld);
    EXPECT_EQ(engine.Reg[0], 5) << "the new file is loaded whatever the answer";
    EXPECT_EQ(curFile.text(), "new.qv");
    EXPECT_TRUE(calc.Core().Saved());
    EXPECT_EQ(state.AskOverwrite, 1);

    // The next save into another existing file asks again.
    Change();
    TypeName("old.qv");
    ExpectOverwrite("old.qv", false);
    tab->SaveButtClick();
  }
}

TEST_F(FileTabTest, OpenLoadsDescriptionsAndSettings) {
  TCalcEngine other;
  other.X = 12.5;
  other.Prog[3] = 0x50;
  TSettings fileSettings;
  fileSettings.Speed = 250;
  fileSettings.AngleUnit = 2;
  fileSettings.KeyNotation = 1;
  fileSettings.KeyMap[0] = {90, 0};
  ASSERT_TRUE(
      SaveProgramFile("d.qv", other, {"file line 1", "file line 2"}, {"prog text"}, fileSettings)
          .Ok);
  tab->SetFileDescrText("old");
  TypeName("d.qv");
  EXPECT_TRUE(tab->OpenButt()->isEnabled());
  tab->OpenButtClick();
  EXPECT_EQ(engine.X, 12.5);
  EXPECT_EQ(engine.Prog[3], 0x50);
  EXPECT_EQ(tab->FileDescr()->toPlainText(), "file line 1\nfile line 2");
  EXPECT_EQ(DescrTextFromLines(calc.Core().ProgDescr()), "prog text");
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(settings.Speed, 250);
  EXPECT_EQ(settings.AngleUnit, 2);
  EXPECT_EQ(settings.KeyNotation, 1);
  EXPECT_EQ(settings.KeyMap[0][0], DefaultKeyMap()[0][0]) << "the user's key map stays";
  EXPECT_EQ(afterLoads, 1);
  EXPECT_TRUE(calc.Core().Saved());
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(FileTabTest, OutOfRangeSettingsAreClampedOrLeaveTheChoice) {
  QFile f("odd.qv");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  QByteArray text = "[OPTIONS]\r\n-3\r\n7\r\n";
  for (int i = 0; i < 60; ++i) text += "65\r\n";
  text += "99999\r\n-4\r\n";
  f.write(text);
  f.close();
  settings.KeyNotation = 1;
  TypeName("odd.qv");
  tab->OpenButtClick();
  ASSERT_EQ(applied, 1);
  EXPECT_EQ(settings.KeyNotation, -1) << "neither choice selected";
  EXPECT_EQ(settings.HexDisplay, 1);
  EXPECT_EQ(settings.Speed, 5000);
  EXPECT_EQ(settings.AngleUnit, 0);
  EXPECT_EQ(settings.KeyMap[29][1], DefaultKeyMap()[29][1]) << "the user's key map stays";
}

TEST_F(FileTabTest, AFileWithoutSettingsLeavesTheControls) {
  QFile f("regs.qv");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[REGISTERS]\n1\n2\n");
  f.close();
  engine.Prog[0] = 0x13;
  tab->SetFileDescrText("text");
  calc.Core().SetProgDescr({"prog"});
  calc.Core().MarkSaved();
  TypeName("regs.qv");
  tab->OpenButtClick();
  EXPECT_EQ(applied, 0);
  EXPECT_EQ(engine.Reg[1], 2);
  EXPECT_EQ(engine.Prog[0], 0x13);
  EXPECT_EQ(tab->FileDescr()->toPlainText(), "") << "loading clears both descriptions";
  EXPECT_TRUE(calc.Core().ProgDescr().empty());
  EXPECT_EQ(afterLoads, 1);
}

TEST_F(FileTabTest, OpenFailureReportsExceptForTheSettingsFile) {
  struct Case {
    const char* name;
    bool message;
  };
  {
    QFile literal("*.qv");  // a file whose name is the mask itself
    ASSERT_TRUE(literal.open(QIODevice::WriteOnly));
  }
  const Case cases[] = {{"missing.qv", true},         {"*.qv", true},    {"QV27.qv", false},
                        {"elsewhere/QV27.qv", false}, {"qv27.qv", true}, {"QV27.QV", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.Reg[0] = 3;
    Change();
    tab->FileName()->setText(c.name);
    calc.Files().SetCurFileName("before.qv");
    calc.Core().MarkChanged();
    ExpectSave("before.qv", TSaveAnswer::Discard);
    if (c.message)
      ExpectCantOpen(c.name, QString(c.name) == "*.qv" ? msg::NoWildcardFile()
                                                       : QString::fromLocal8Bit(strerror(ENOENT)));
    tab->OpenButtClick();
    EXPECT_EQ(curFile.text(), c.name) << "the name changes even when the open fails";
    EXPECT_EQ(engine.Reg[0], 3);
    EXPECT_FALSE(calc.Core().Saved());
    EXPECT_EQ(afterLoads, 0);
  }
}

// A file with no section header is no program: Open says so and changes nothing, and the file
// does not become the one a later save writes into.
TEST_F(FileTabTest, WhatIsNoProgramFileIsRefusedAndChangesNothing) {
  QByteArray noise;
  for (int i = 0; i < 2048; ++i) noise += char((i * 7919 + 13) % 256);
  const struct {
    const char* name;
    QByteArray bytes;
    bool unsaved;
  } cases[] = {
      {"empty.qv", "", false},
      {"passwd.qv", "root:x:0:0:root:/root:/bin/bash\nbin:x:1:1::/:/usr/sbin/nologin\n", true},
      {"noise.qv", noise, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      QFile f(c.name);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.bytes);
    }
    MakeFile("before.qv", 1);
    calc.Files().SetCurFileName("before.qv");
    engine.Reg[0] = 3;
    calc.Core().SetFileDescr({"mine"});
    calc.Core().SetProgDescr({"prog"});
    c.unsaved ? calc.Core().MarkChanged() : calc.Core().MarkSaved();
    TypeName(c.name);                                              // naming a file asks nothing
    if (c.unsaved) ExpectSave("before.qv", TSaveAnswer::Discard);  // Open does
    dialogs.ExpectError(QString::fromUtf8("Файл не является файлом программы."),
                        QString::fromUtf8("Ошибка открытия"));
    tab->OpenButtClick();
    EXPECT_EQ(curFile.text(), "before.qv");
    EXPECT_EQ(calc.Files().CurFileName(), dir.filePath("before.qv"));
    EXPECT_EQ(engine.Reg[0], 3);
    EXPECT_EQ(tab->FileDescr()->toPlainText(), "mine");
    EXPECT_EQ(calc.Core().ProgDescr(), (std::vector<std::string>{"prog"}));
    EXPECT_EQ(calc.Core().Saved() ? 1 : 0, c.unsaved ? 0 : 1);
    EXPECT_EQ(afterLoads, 0);
    EXPECT_EQ(applied, 0);

    // The save of the close prompt goes where it went before, the file it names.
    Change();
    ExpectSave("before.qv", TSaveAnswer::Save);
    EXPECT_TRUE(calc.Files().CanClose());
    EXPECT_EQ(RegisterZeroOf("before.qv"), 3);
    QFile f(c.name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), c.bytes);
  }
}

// A missing settings file is normal at a first start; one that holds something else is not.
TEST_F(FileTabTest, SettingsFileThatIsNoProgramIsReported) {
  {
    QFile f(dir.filePath("app/QV27.qv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  engine.Reg[0] = 4;
  tab->StartUp();
  EXPECT_EQ(engine.Reg[0], 4);
  EXPECT_EQ(afterLoads, 0);
  // Told with the other start-up problems, naming the file.
  dialogs.ExpectError(QString::fromUtf8("При запуске не удалось прочитать:\n«%1»: Файл не является "
                                        "файлом программы.")
                          .arg(dir.filePath("app/QV27.qv")),
                      QString::fromUtf8("Ошибка запуска"));
  calc.Files().ReportStartupProblems();
  EXPECT_EQ(calc.Files().CurFileName(), "") << "a save must ask where to go";
  Change();
  dialogs.ExpectSaveChanges(QString(), TSaveAnswer::Save);
  dialogs.ExpectSaveName(QString::fromUtf8("Сохранить программу"), QString(), QString());
  EXPECT_FALSE(calc.Files().CanClose());
  EXPECT_EQ(QFileInfo(dir.filePath("app/QV27.qv")).size(), 0) << "left as it was";
}

TEST_F(FileTabTest, PipeCannotBeOpened) {
  ASSERT_EQ(::mkfifo("pipe.qv", 0644), 0);
  TypeName("pipe.qv");
  EXPECT_FALSE(tab->OpenButt()->isEnabled()) << "a pipe is no file to open";
  ExpectCantOpen(dir.filePath("pipe.qv"), QStringLiteral("Not a regular file"));
  calc.Files().OpenNamed(dir.filePath("pipe.qv"));  // as from the command line
  EXPECT_EQ(afterLoads, 0);
  EXPECT_EQ(tab->FileDescr()->toPlainText(), "");
}

// The list shows a name that is not UTF-8 as best it can, and that name opens and saves the
// very file.
TEST_F(FileTabTest, NameThatIsNotUtf8OpensAndSavesTheSameFile) {
  const QByteArray raw = "\xcf\xf0\xee\xe3-\xff.qv";
  const QString name = DecodeFileName(raw);
  MakeFile(name, 9, {"described"});
  tab->ReReadFileList();
  ASSERT_EQ(ListedFiles(), QStringList{name});
  SelectFile(name);
  EXPECT_EQ(tab->FileName()->text(), name);
  EXPECT_EQ(tab->FileDescr()->toPlainText(), "described");
  EXPECT_TRUE(tab->OpenButt()->isEnabled());
  tab->OpenButtClick();
  EXPECT_EQ(engine.Reg[0], 9);
  EXPECT_EQ(curFile.text(), name);

  engine.Reg[0] = 10;
  Change();
  tab->SaveButtClick();  // the open file: no question
  EXPECT_TRUE(calc.Core().Saved());
  struct stat st;
  EXPECT_EQ(::stat(raw.constData(), &st), 0);
  EXPECT_EQ(RegisterZeroOf(name), 10);
  EXPECT_EQ(FolderFiles(".", ".qv"), QStringList{name});

  Expect(AskDelete, true);
  SelectFile(name);
  tab->FileListBoxKeyUp(Qt::Key_Delete);
  EXPECT_NE(::stat(raw.constData(), &st), 0) << "Delete removes that very file";
}

// A write that fails half way (here at the file-size limit, as on a full disk) reports and
// keeps the old file as it was.
TEST_F(FileTabTest, SaveThatFailsWhileWritingKeepsTheOldFile) {
  MakeFile("p.qv", 1);
  QFile f("p.qv");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray old = f.readAll();
  f.close();
  calc.Files().SetCurFileName("p.qv");
  engine.Reg[0] = 2;
  Change();
  ExpectOverwrite("p.qv", true);
  ExpectCantSave("p.qv", QString::fromLocal8Bit(strerror(EFBIG)));
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto* previous = signal(SIGXFSZ, SIG_IGN);
  struct rlimit none = saved;
  none.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
  calc.Files().SaveFile();
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_FALSE(calc.Core().Saved());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), old);
  EXPECT_EQ(QDir::current().entryList(QDir::Files | QDir::Hidden), QStringList{"p.qv"});
}

TEST_F(FileTabTest, NamingOrSelectingAFileEnablesOpenAndAsksNothing) {
  MakeFile("a.qv", 1);
  MakeFile("b.qv", 2);
  calc.Files().SetCurFileName("cur.qv");
  TypeName("nothing.qv");
  EXPECT_FALSE(tab->OpenButt()->isEnabled());
  tab->FileName()->setText("a.qv");
  EXPECT_TRUE(tab->OpenButt()->isEnabled());
  tab->FileName()->setText("*.qv");
  EXPECT_FALSE(tab->OpenButt()->isEnabled()) << "the mask is not taken as a file";

  // With changes, selecting files and typing their names replaces nothing: no question (the
  // fixture fails on one), nothing written.
  engine.Reg[0] = 9;
  Change();
  SelectFile("a.qv");
  SelectFile("b.qv");
  tab->FileName()->clear();
  QTest::keyClicks(tab->FileName(), "a.qvx");  // passes through "a.qv"
  EXPECT_FALSE(QFileInfo::exists("cur.qv"));
  EXPECT_FALSE(calc.Core().Saved());
  SelectFile("a.qv");
  EXPECT_EQ(tab->FileName()->text(), "a.qv");
  EXPECT_EQ(tab->FileName()->selectedText(), "a.qv");
}

TEST_F(FileTabTest, DoubleClickOrEnterOpensAListedFile) {
  MakeFile("a.qv", 4);
  MakeFile("b.qv", 5);
  tab->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(tab.get()));
  SelectFile("a.qv");
  tab->FileListBox()->doItemsLayout();  // the view lays its items out lazily
  const QPoint a = tab->FileListBox()->visualItemRect(tab->FileListBox()->currentItem()).center();
  // The first click of a double-click, then the second.
  QTest::mouseClick(tab->FileListBox()->viewport(), Qt::LeftButton, Qt::NoModifier, a);
  QTest::mouseDClick(tab->FileListBox()->viewport(), Qt::LeftButton, Qt::NoModifier, a);
  EXPECT_EQ(engine.Reg[0], 4);
  EXPECT_EQ(curFile.text(), "a.qv");
  SelectFile("b.qv");
  QTest::keyClick(tab->FileListBox(), Qt::Key_Return);
  EXPECT_EQ(engine.Reg[0], 5);
  // In the name field too; a name that is no file leaves Open disabled and Enter does nothing.
  TypeName("a.qv");
  QTest::keyClick(tab->FileName(), Qt::Key_Return);
  EXPECT_EQ(engine.Reg[0], 4);
  TypeName("none.qv");
  QTest::keyClick(tab->FileName(), Qt::Key_Return);
  EXPECT_EQ(curFile.text(), "a.qv");
}

TEST_F(FileTabTest, DescriptionPreviewIsNoChange) {
  MakeFile("a.qv", 1, {"first", "second"});
  MakeFile("b.qv", 1);
  SelectFile("a.qv");
  EXPECT_EQ(tab->FileDescr()->toPlainText(), "first\nsecond");
  EXPECT_TRUE(calc.Core().Saved());
  SelectFile("b.qv");
  EXPECT_EQ(tab->FileDescr()->toPlainText(), "") << "a file without a description empties it";
  EXPECT_TRUE(calc.Core().Saved());

  // The preview cannot be typed into; with the selection gone, a change by the user counts.
  tab->FileDescr()->setFocus();
  QTest::keyClicks(tab->FileDescr(), "z");
  EXPECT_TRUE(calc.Core().Saved());
  tab->FileListBox()->clearSelection();
  QTest::keyClicks(tab->FileDescr(), "z");
  EXPECT_FALSE(calc.Core().Saved());
  EXPECT_EQ(calc.Core().FileDescr(), (std::vector<std::string>{"z"}));
}

TEST_F(FileTabTest, DeleteAsksAndReReadsTheList) {
  MakeFile("a.qv", 1);
  MakeFile("b.qv", 1);
  SelectFile("a.qv");
  Expect(AskDelete, false);
  QTest::keyClick(tab->FileListBox(), Qt::Key_Delete);
  EXPECT_TRUE(QFileInfo::exists("a.qv"));

  Expect(AskDelete, true);
  QTest::keyClick(tab->FileListBox(), Qt::Key_Delete);
  EXPECT_FALSE(QFileInfo::exists("a.qv"));
  EXPECT_EQ(ListedFiles(), QStringList{"b.qv"});
  EXPECT_EQ(tab->FileName()->text(), "*.qv");

  // With nothing selected Yes deletes nothing; other keys do nothing.
  Expect(AskDelete, true);
  QTest::keyClick(tab->FileListBox(), Qt::Key_Delete);
  EXPECT_TRUE(QFileInfo::exists("b.qv"));
  QTest::keyClick(tab->FileListBox(), Qt::Key_Backspace);  // no question: the fixture fails on one
}

TEST_F(FileTabTest, CloseAsksWhenChangesAreUnsaved) {
  struct Case {
    const char* what;
    bool changed;
    std::optional<TSaveAnswer> answer;
    bool closes;
    double inFile;
  };
  const Case cases[] = {
      {"nothing changed", false, std::nullopt, true, 1},
      {"«Не сохранять» closes without saving", true, TSaveAnswer::Discard, true, 1},
      {"«Отмена» stays open", true, TSaveAnswer::Cancel, false, 1},
      {"«Сохранить» writes the named file, no overwrite question", true, TSaveAnswer::Save, true,
       8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeFile("QV27.qv", 1);
    calc.Files().SetCurFileName("QV27.qv");
    c.changed ? calc.Core().MarkChanged() : calc.Core().MarkSaved();
    engine.Reg[0] = 8;
    if (c.answer) ExpectSave("QV27.qv", *c.answer);
    EXPECT_EQ(calc.Files().CanClose(), c.closes);
    EXPECT_EQ(RegisterZeroOf("QV27.qv"), c.inFile);
    EXPECT_EQ(engine.Reg[0], 8);
    EXPECT_EQ(calc.Core().Saved() ? 1 : 0, c.changed && c.answer != TSaveAnswer::Save ? 0 : 1);
    EXPECT_EQ(dialogs.Pending(), 0u);
  }
}

TEST_F(FileTabTest, CloseStaysOpenWhenTheSaveFails) {
  // A file that cannot be created: a name is asked for, and with none the window stays.
  calc.Files().SetCurFileName("no/such/folder/f.qv");
  Change();
  ExpectSave("f.qv", TSaveAnswer::Save);
  dialogs.ExpectSaveName(QString::fromUtf8("Сохранить программу"),
                         dir.filePath("no/such/folder/f.qv"), QString());
  EXPECT_FALSE(calc.Files().CanClose());
}

TEST_F(FileTabTest, ExitButtonClosesTheWindow) {
  tab->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(tab.get()));
  tab->ExitButt()->click();
  EXPECT_FALSE(tab->isVisible());
}

TEST_F(FileTabTest, SettingsButtonWritesTheSettingsFileAndKeepsTheName) {
  MakeFile("prog.qv", 1);
  calc.Files().SetCurFileName("prog.qv");
  engine.Reg[0] = 6;
  settings.Speed = 0;
  Change();
  const QString settingsFile = dir.filePath("app/QV27.qv");

  calc.Files().SaveSettingsFile();  // a new file: no question
  EXPECT_EQ(RegisterZeroOf(settingsFile), 6);
  EXPECT_EQ(ReadProgramFile(settingsFile).Contents.Options[62], 0) << "the speed went in";
  EXPECT_EQ(curFile.text(), "prog.qv");
  EXPECT_TRUE(calc.Core().Saved());
  EXPECT_EQ(RegisterZeroOf("prog.qv"), 1);
  EXPECT_TRUE(calc.Files().CanClose()) << "nothing left to ask about";

  engine.Reg[0] = 7;
  Change();
  ExpectOverwrite("QV27.qv", false);
  calc.Files().SaveSettingsFile();
  EXPECT_EQ(RegisterZeroOf(settingsFile), 6);
  EXPECT_FALSE(calc.Core().Saved());
  EXPECT_EQ(curFile.text(), "prog.qv");
}

TEST_F(FileTabTest, StartUpWithoutASettingsFile) {
  engine.Reg[0] = 0;
  tab->StartUp();
  EXPECT_TRUE(dialogs.Shown().empty());
  EXPECT_EQ(afterLoads, 0);
  EXPECT_EQ(applied, 0);
  EXPECT_TRUE(calc.Core().Saved());
  EXPECT_EQ(curFile.text(), "app/QV27.qv") << "a later save goes where the settings are read";
  EXPECT_EQ(tab->FileName()->text(), dir.filePath("app/QV27.qv")) << "not in the folder shown";
  EXPECT_FALSE(tab->OpenButt()->isEnabled()) << "no settings file yet";
}

TEST_F(FileTabTest, StartUpLoadsTheSettingsFile) {
  TCalcEngine saved;
  saved.Reg[14] = 2.5;
  TSettings s;
  s.Speed = 0;
  s.HexDisplay = 1;
  ASSERT_TRUE(SaveProgramFile(dir.filePath("app/QV27.qv"), saved, {"settings"}, {}, s).Ok);
  MakeFile("QV27.qv", 1);  // one in the current folder too
  tab->StartUp();
  EXPECT_EQ(engine.Reg[14], 2.5);
  EXPECT_EQ(settings.Speed, 0);
  EXPECT_EQ(settings.HexDisplay, 1);
  EXPECT_EQ(tab->FileDescr()->toPlainText(), "settings");
  EXPECT_EQ(afterLoads, 1);
  EXPECT_EQ(curFile.text(), "app/QV27.qv");
  EXPECT_TRUE(tab->OpenButt()->isEnabled());
  EXPECT_TRUE(calc.Core().Saved());

  // A later save from the close prompt goes back where the settings were read, never into
  // the folder being browsed.
  engine.Reg[0] = 3;
  Change();
  ExpectSave("QV27.qv", TSaveAnswer::Save);
  EXPECT_TRUE(calc.Files().CanClose());
  EXPECT_EQ(RegisterZeroOf(dir.filePath("app/QV27.qv")), 3);
  EXPECT_EQ(RegisterZeroOf("QV27.qv"), 1);
}

TEST_F(FileTabTest, CommandLineFileOpensAfterStartUp) {
  ASSERT_TRUE(QDir(dir.path()).mkpath("progs"));
  MakeFile(dir.filePath("progs/game.qv"), 11);
  tab->StartUp();
  calc.Files().OpenNamed(dir.filePath("progs/game.qv"));
  EXPECT_EQ(engine.Reg[0], 11);
  EXPECT_EQ(curFile.text(), "progs/game.qv");
  EXPECT_TRUE(dialogs.Shown().empty());
}

// A file opened from elsewhere (the command line, a drop) is named in the field, so that Save
// goes to it; a listing is imported the same way.
TEST_F(FileTabTest, FileOpenedFromElsewhereIsNamedInTheField) {
  ASSERT_TRUE(QDir(dir.path()).mkpath("progs"));
  MakeFile(dir.filePath("progs/game.qv"), 11);
  EXPECT_TRUE(calc.Files().OpenNamed("progs/../progs/game.qv"));
  EXPECT_EQ(engine.Reg[0], 11);
  EXPECT_EQ(tab->FileName()->text(), dir.filePath("progs/game.qv"));
  EXPECT_EQ(calc.Files().CurFileName(), dir.filePath("progs/game.qv"));

  QFile listing(dir.filePath("progs/run.TXT"));
  ASSERT_TRUE(listing.open(QIODevice::WriteOnly));
  listing.write("С/П\n");
  listing.close();
  EXPECT_TRUE(calc.Files().OpenNamed(listing.fileName()));
  EXPECT_EQ(engine.Prog[0], 0x50);
  EXPECT_EQ(tab->FileName()->text(), listing.fileName());
  EXPECT_EQ(calc.Files().CurFileName(), dir.filePath("progs/game.qv")) << "an import keeps it";
}

TEST_F(FileTabTest, FolderListNeverMovesTheProcessFolder) {
  ASSERT_TRUE(QDir(dir.path()).mkpath("sub"));
  MakeFile("sub/in.qv", 4);
  MakeFile("top.qv", 1);
  MakeFile("sub/other.txt", 1);
  MakeFile("sub/notes.dat", 1);
  const QString processFolder = QDir::currentPath();
  tab->ChangeFolder(dir.path());
  EXPECT_EQ(ListedFiles(), QStringList{"top.qv"});
  EXPECT_EQ(tab->FolderLabel()->toolTip(), dir.path());
  // The chain from "/" is listed, then the subfolders.
  EXPECT_EQ(tab->DirListBox()->item(0)->text(), "/");
  const auto sub = tab->DirListBox()->findItems("sub", Qt::MatchEndsWith);
  ASSERT_EQ(sub.size(), 1);
  emit tab->DirListBox()->itemActivated(sub.first());
  EXPECT_EQ(tab->Folder(), dir.filePath("sub"));
  EXPECT_EQ(QDir::currentPath(), processFolder);
  EXPECT_EQ(ListedFiles(), (QStringList{"in.qv", "other.txt"})) << "program files and listings";
  EXPECT_EQ(tab->FileName()->text(), "*.qv");

  // Names in the field are the shown folder's; what the calculator keeps is absolute, so
  // browsing elsewhere afterwards changes nothing about the open file.
  SelectFile("in.qv");
  tab->OpenButtClick();
  EXPECT_EQ(engine.Reg[0], 4);
  EXPECT_EQ(calc.Files().CurFileName(), dir.filePath("sub/in.qv"));
  tab->DirListBox()->item(0)->setSelected(true);
  emit tab->DirListBox()->itemActivated(tab->DirListBox()->item(0));
  EXPECT_EQ(tab->Folder(), "/");
  EXPECT_EQ(QDir::currentPath(), processFolder);
  EXPECT_EQ(calc.Files().CurFileName(), dir.filePath("sub/in.qv"));

  // A folder that cannot be entered leaves the one shown.
  tab->ChangeFolder(dir.filePath("missing"));
  EXPECT_EQ(tab->Folder(), "/");
}

TEST_F(FileTabTest, FileListFollowsTheFolderOnDiskAndThePreviewTheSelection) {
  MakeFile("a.qv", 1, {"about a"});
  tab->ChangeFolder(dir.path());
  SelectFile("a.qv");
  ASSERT_EQ(tab->FileDescr()->toPlainText(), "about a");
  // Made outside the program: listed at once; the selection and its preview stay.
  MakeFile("b.qv", 1, {"about b"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return ListedFiles().contains("b.qv"); }, 5000));
  EXPECT_EQ(tab->FileName()->text(), "a.qv");
  EXPECT_EQ(tab->FileDescr()->toPlainText(), "about a");
  // The selected file rewritten outside: its new description is shown.
  MakeFile("a.qv", 1, {"a again"});
  EXPECT_TRUE(QTest::qWaitFor([&] { return tab->FileDescr()->toPlainText() == "a again"; }, 5000));
  // The selected file deleted outside: gone from the list, and its preview with it.
  ASSERT_TRUE(QFile::remove("a.qv"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ListedFiles().contains("a.qv"); }, 5000));
  EXPECT_EQ(tab->FileDescr()->toPlainText(), "");
  EXPECT_EQ(tab->FileName()->text(), "*.qv");
  EXPECT_TRUE(calc.Core().Saved()) << "a preview is no change";
}

TEST_F(FileTabTest, FolderChangesConnectNothingTwice) {
  // However often the folder changes, a save that creates a file reads the list once.
  for (int i = 0; i < 5; ++i) tab->ChangeFolder(dir.path());
  int reads = 0;
  // The counters are this test's: the connections go with it.
  const QMetaObject::Connection counting = QObject::connect(
      tab->FileListBox()->model(), &QAbstractItemModel::modelReset, [&] { ++reads; });
  MakeFile("x.qv", 1, {"x's own"});
  tab->ReReadFileList();
  reads = 0;
  TypeName("new");
  tab->SaveButtClick();
  EXPECT_EQ(reads, 1);
  // A load replaces the description once as well.
  int descriptions = 0;
  const QMetaObject::Connection replacing = QObject::connect(
      tab->FileDescr(), &QPlainTextEdit::textChanged, [&] { ++descriptions; });
  calc.Files().Open(dir.filePath("x.qv"));
  EXPECT_EQ(descriptions, 1);
  QObject::disconnect(counting);
  QObject::disconnect(replacing);
}

}  // namespace

// «Импорт» with no listing named (the mask, or an empty field) lets the user choose one in an
// open dialog in the folder shown; a cancelled dialog changes nothing.
TEST_F(FileTabTest, ImportWithNothingChosenOpensADialog) {
  QFile listing(dir.filePath("sq.txt"));
  ASSERT_TRUE(listing.open(QIODevice::WriteOnly));
  listing.write("00. ИП0\n01. F x^2\n02. С/П\n");
  listing.close();
  for (const char* field : {"*.qv", ""}) {
    SCOPED_TRACE(field);
    engine.Prog[0] = 0;
    calc.Core().MarkSaved();
    tab->FileName()->setText(QString::fromUtf8(field));
    dialogs.ExpectOpenName(QString::fromUtf8("Импорт листинга"), dir.path(), QString());
    QTest::mouseClick(tab->ImportButt(), Qt::LeftButton);
    EXPECT_EQ(engine.Prog[0], 0) << "cancelled";
    dialogs.ExpectOpenName(QString::fromUtf8("Импорт листинга"), dir.path(),
                           dir.filePath("sq.txt"));
    QTest::mouseClick(tab->ImportButt(), Qt::LeftButton);
    EXPECT_EQ(engine.Prog[0], 0x60) << "imported";
  }
}

// An example's description reads В↑, ↔ and → as the keys print them, in the own description
// and in another file's preview; what the user types with them is written in the 8-bit
// spelling, and the rest of the file byte for byte.
TEST_F(FileTabTest, DescriptionsShowTheKeysSigns) {
  MakeFile("gcd.qv", 1, {"12 В^ 18 В/О С/П -> X = 6 (<->)"});
  MakeFile("other.qv", 2, {"7 В^ 5 -> 2"});
  ExpectSave("QV27.qv", TSaveAnswer::Discard);
  Change();
  calc.Files().SetCurFileName("QV27.qv");
  ASSERT_TRUE(calc.Files().OpenNamed(dir.filePath("gcd.qv")));
  EXPECT_EQ(tab->FileDescr()->toPlainText(), "12 В↑ 18 В/О С/П → X = 6 (↔)");
  SelectFile("other.qv");
  EXPECT_EQ(tab->FileDescr()->toPlainText(), "7 В↑ 5 → 2");
  tab->FileListBox()->clearSelection();
  EXPECT_EQ(calc.Core().FileDescr(), (std::vector<std::string>{"12 В^ 18 В/О С/П -> X = 6 (<->)"}));

  tab->FileDescr()->moveCursor(QTextCursor::End);
  tab->FileDescr()->insertPlainText(QString::fromUtf8(" → 1"));  // as typed
  EXPECT_EQ(calc.Core().FileDescr(),
            (std::vector<std::string>{"12 В^ 18 В/О С/П -> X = 6 (<->) -> 1"}));
}
