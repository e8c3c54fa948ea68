// Start-up never blocks on what it reads: a pipe or a huge file in the place of the
// configuration file, and a settings file of millions of empty lines. The window appears, the
// configuration file's problem is noted (the notice names it), and the large settings file is
// loaded.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "xvfb_program.h"

namespace {

using e2e::TState;

class StartupFilesE2E : public e2e::XvfbProgramTest {
 protected:
  StartupFilesE2E() : XvfbProgramTest("1024x768x24", false) {}

  QString ConfPath() const { return dir_.filePath(".config/qv27/qv27.conf"); }
  void MakeConfFolder() { ASSERT_TRUE(QDir().mkpath(dir_.filePath(".config/qv27"))); }

  // The start-up notice, a message box of its own beside the window.
  bool NoticeShown() {
    return Tool({"search", "--sync", "--onlyvisible", "--name", QString::fromUtf8("Ошибка запуска")});
  }
};

TEST_F(StartupFilesE2E, AConfigurationPipeIsNotedAndNeverWaitedFor) {
  MakeConfFolder();
  ASSERT_EQ(::mkfifo(QFile::encodeName(ConfPath()).constData(), 0644), 0);
  StartProgram();  // waits for the window and its first state dump
  EXPECT_EQ(State().value("Shown"), "1");
  EXPECT_EQ(State().value("Zoom"), "1") << "a configuration that cannot be read: 100 %";
  EXPECT_TRUE(NoticeShown());
  EXPECT_EQ(State().value("StartupProblems"), ConfPath());
}

TEST_F(StartupFilesE2E, AHugeConfigurationIsNotedUnread) {
  MakeConfFolder();
  QFile conf(ConfPath());
  ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
  const QByteArray line = "[Window]\nZoom=2\n";
  conf.write(line);
  ASSERT_TRUE(conf.resize(100 * 1000 * 1000));  // sparse: costs no disk
  conf.close();
  StartProgram();
  EXPECT_EQ(State().value("Shown"), "1");
  EXPECT_EQ(State().value("Zoom"), "1") << "not read as far as its zoom";
  EXPECT_EQ(State().value("StartupProblems"), ConfPath());
  EXPECT_TRUE(NoticeShown());
  EXPECT_EQ(QFileInfo(ConfPath()).size(), 100 * 1000 * 1000) << "left as it was";
}

TEST_F(StartupFilesE2E, ASettingsFileOfMillionsOfEmptyLinesLoads) {
  QFile settings(dir_.filePath("QV27.qv"));
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  settings.write("[STACK]\r\n0\r\n42\r\n0\r\n0\r\n0\r\n[PROG_DESCR]\r\n");
  settings.write(QByteArray(16 * 1024 * 1024 - 64, '\n'));
  settings.close();
  StartProgram();
  EXPECT_EQ(State().value("Shown"), "1");
  EXPECT_EQ(State().value("X"), "42");
  EXPECT_EQ(State().value("StartupProblems"), "");
}

}  // namespace
