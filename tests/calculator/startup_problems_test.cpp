// Start-up tells once what it could not read, and a settings file it could not read is never
// replaced without asking.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "calculator.h"
#include "scripted_dialogs.h"

namespace {

// Standard error of the calls in between, read back.
class TStderrCapture {
 public:
  explicit TStderrCapture(const QString& file) : path_(QFile::encodeName(file)) {
    std::fflush(stderr);
    saved_ = ::dup(2);
    std::FILE* f = std::fopen(path_.constData(), "w");
    ::dup2(::fileno(f), 2);
    std::fclose(f);
  }
  std::string Finish() {
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
    QFile f(QString::fromLocal8Bit(path_));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
  }

 private:
  QByteArray path_;
  int saved_ = -1;
};

class StartupProblemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("app"));
    oldCurrent = QDir::currentPath();
    QDir::setCurrent(dir.filePath("app"));  // the bare "QV27.qv" is the settings file
    calc.Files().SetSettingsFolder(dir.filePath("app"));
  }
  void TearDown() override {
    QDir::setCurrent(oldCurrent);
    EXPECT_EQ(dialogs.Pending(), 0u) << "a scripted box never came";
  }
  QString Settings() const { return dir.filePath("app/QV27.qv"); }
  void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir dir;
  QString oldCurrent;
  TScriptedDialogs dialogs;
  TCalculator calc{dialogs};
};

TEST_F(StartupProblemsTest, OneNoticeNamesEachFileAndItsReason) {
  Write(Settings(), "garbage, no section here\n");
  calc.Files().StartUp();
  ASSERT_EQ(calc.Files().StartupProblems().size(), 1);
  EXPECT_EQ(calc.Files().StartupProblems()[0].Path, Settings());
  EXPECT_EQ(calc.Files().CurFileName(), "") << "no save may replace it unasked";

  calc.Files().NoteStartupProblem("/x/qv27.hlp", "No such file or directory");
  dialogs.ExpectError(QStringLiteral("При запуске не удалось прочитать:\n«%1»: Файл не является "
                                     "файлом программы.\n«/x/qv27.hlp»: No such file or directory")
                          .arg(Settings()),
                      QStringLiteral("Ошибка запуска"));
  TStderrCapture err(dir.filePath("stderr"));
  calc.Files().ReportStartupProblems();
  calc.Files().ReportStartupProblems();  // told once
  EXPECT_EQ(err.Finish(), "qv27: cannot read '" + Settings().toStdString() +
                              "': Файл не является файлом программы.\n"
                              "qv27: cannot read '/x/qv27.hlp': No such file or directory\n");
}

TEST_F(StartupProblemsTest, MissingSettingsFileIsNoProblemButAFolderIs) {
  calc.Files().StartUp();
  EXPECT_TRUE(calc.Files().StartupProblems().isEmpty());
  calc.Files().ReportStartupProblems();  // no box

  ASSERT_TRUE(QDir(dir.path()).mkpath("app/QV27.qv"));
  calc.Files().StartUp();
  ASSERT_EQ(calc.Files().StartupProblems().size(), 1);
  EXPECT_EQ(calc.Files().StartupProblems()[0].Reason, QString::fromLocal8Bit(strerror(EISDIR)));
}

// A settings file start-up could not read (here one too large to read) stays the current file,
// but no save replaces it unasked: not the save of the unsaved-changes question, which writes
// into the file it names without the overwrite question, and not the settings button.
TEST_F(StartupProblemsTest, UnreadSettingsFileIsNeverReplacedWithoutAsking) {
  {
    QFile big(Settings());
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(MaxFileBytes + 1));  // sparse: costs no disk
  }
  calc.Files().StartUp();
  ASSERT_EQ(calc.Files().StartupProblems().size(), 1);
    EXPECT_EQ(calc.Files().CurFileName(), Settings());
  Write(dir.filePath("other.qv"), "[STACK]\r\n5\r\n");

  calc.Core().SetRegister(0, 1);
  dialogs.ExpectSaveChanges(QStringLiteral("QV27.qv"), TSaveAnswer::Save);
  dialogs.ExpectAsk(msg::OverwriteUnread(Settings()), QStringLiteral("Файл уже существует"), false);
  EXPECT_EQ(calc.Files().Open(dir.filePath("other.qv")), std::nullopt) << "no save, so no Open";
  EXPECT_EQ(QFileInfo(Settings()).size(), MaxFileBytes + 1);

  // The settings button asks the same question instead of the usual one; Yes writes it, and
  // from then on it is an ordinary file.
  dialogs.ExpectAsk(msg::OverwriteUnread(Settings()), QStringLiteral("Файл уже существует"), true);
  calc.Files().SaveSettingsFile();
  EXPECT_EQ(ReadProgramFile(Settings()).Status, TReadStatus::Ok);
  calc.Core().SetRegister(0, 3);
  dialogs.ExpectAsk(msg::Overwrite(QStringLiteral("QV27.qv")),
                    QStringLiteral("Файл уже существует"), false);
  calc.Files().SaveSettingsFile();
}

}  // namespace
