// The window's start-up notes every file it could not read: the settings file, its own
// configuration file and the help file, each with the reason.
#include <QDir>
#include <QFile>

#include "ui_fixture.h"
#include "zoom.h"

namespace {

class StartupNoticeTest : public WindowTest {
 protected:
  // The damaged files must be on disk before the calculator starts, since it reads them only then.
  void BeforeStart() override {
    Write(QDir(SettingsFolder()).filePath("QV27.qv"), "not a program\n");
    // Opening a file for writing does not create its folder, so the folder is made first.
    QDir().mkpath(QFileInfo(zoom::ConfigPath()).path());
    Write(zoom::ConfigPath(), QByteArray("\x01\x02 garbage ]]] [[[\n= = =\n"));
  }
  static void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
};

TEST_F(StartupNoticeTest, EveryFileStartUpCouldNotReadIsNoted) {
  QStringList paths;
  for (const TFileSession::TStartupProblem& p : calc->Files().StartupProblems()) {
    paths << p.Path;
    EXPECT_FALSE(p.Reason.isEmpty()) << p.Path.toStdString();
  }
  // Stops the test here if the count is wrong, because the indexes 0 to 2 are used below. They
  // also fix the order: settings, configuration, help.
  ASSERT_EQ(paths.size(), 3) << paths.join(", ").toStdString();
  EXPECT_EQ(paths[0], QDir(SettingsFolder()).filePath("QV27.qv"));
  EXPECT_EQ(paths[1], zoom::ConfigPath());
  EXPECT_TRUE(paths[2].endsWith(".hlp")) << "no help file beside the test program";
  // The help file is absent rather than damaged, so its reason is the system's own text for
  // ENOENT.
  EXPECT_EQ(calc->Files().StartupProblems()[2].Reason, QString::fromLocal8Bit(strerror(ENOENT)));

  // The six values go into one arg() call, which replaces them in a single pass; a "%1" inside a
  // path or reason is not expanded again. The box is announced before the call that shows it.
  dialogs.ExpectError(
      QStringLiteral("При запуске не удалось прочитать:\n«%1»: %2\n«%3»: %4\n«%5»: %6")
          .arg(paths[0], calc->Files().StartupProblems()[0].Reason, paths[1],
               calc->Files().StartupProblems()[1].Reason, paths[2],
               calc->Files().StartupProblems()[2].Reason),
      QStringLiteral("Ошибка запуска"));
  calc->Files().ReportStartupProblems();
}

}  // namespace
