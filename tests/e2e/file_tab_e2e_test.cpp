// The file tab end to end: the real program on an Xvfb display saves a program through the
// file tab, is closed and started again, and opens the program from the file tab once more.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

namespace {

bool Usable(const char* path) {
  return path[0] != 0 && QFileInfo(QString::fromLocal8Bit(path)).isExecutable();
}

using TState = QMap<QString, QString>;

class FileTabE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Usable(XVFB_BINARY) || !Usable(XDOTOOL_BINARY)) GTEST_SKIP() << "Xvfb or xdotool missing";
    ASSERT_TRUE(dir_.isValid());
    // The program in a folder of its own, which is also its current folder: the settings
    // file and the saved program stay in here.
    exe_ = dir_.filePath("qv27");
    ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(QV27_BINARY), exe_));
    QFile::setPermissions(exe_, QFile::permissions(exe_) | QFileDevice::ExeOwner);
    StartDisplay();
  }

  void TearDown() override {
    StopProgram();
    if (xvfb_.state() != QProcess::NotRunning) {
      xvfb_.terminate();
      if (!xvfb_.waitForFinished(3000)) xvfb_.kill();
      xvfb_.waitForFinished(3000);
    }
  }

  void StartDisplay() {
    for (int attempt = 0; attempt < 20; ++attempt) {
      const int n = 100 + int(QRandomGenerator::global()->bounded(800));
      if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))) continue;
      display_ = QStringLiteral(":%1").arg(n);
      xvfb_.setProgram(QString::fromLocal8Bit(XVFB_BINARY));
      xvfb_.setArguments({display_, "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
      xvfb_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      xvfb_.start();
      if (!xvfb_.waitForStarted(5000)) continue;
      const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
      QElapsedTimer t;
      t.start();
      while (!QFile::exists(socket) && t.elapsed() < 5000 && xvfb_.state() == QProcess::Running)
        QThread::msleep(20);
      if (QFile::exists(socket)) return;
      xvfb_.kill();
      xvfb_.waitForFinished(2000);
    }
    FAIL() << "no Xvfb display could be started";
  }

  QProcessEnvironment Env() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("HOME", dir_.path());
    env.insert("XDG_CONFIG_HOME", dir_.filePath(".config"));
    env.remove("WAYLAND_DISPLAY");
    return env;
  }

  void StartProgram(const QStringList& args = {}) {
    QFile::remove(StatePath());
    QProcessEnvironment env = Env();
    env.insert("QV27_STATE_DUMP", StatePath());
    app_.setProcessEnvironment(env);
    app_.setWorkingDirectory(dir_.path());
    app_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app_.start(exe_, args);
    ASSERT_TRUE(app_.waitForStarted(5000));
    QString id;
    ASSERT_TRUE(Tool({"search", "--sync", "--onlyvisible", "--name", "^QV-27$"}, &id));
    window_ = id.split('\n', Qt::SkipEmptyParts).value(0);
    ASSERT_FALSE(window_.isEmpty());
    ASSERT_TRUE(Tool({"windowfocus", "--sync", window_}));
    ASSERT_TRUE(WaitForState([](const TState& s) { return s.contains("X"); }));
  }

  void StopProgram() {
    if (app_.state() != QProcess::NotRunning) {
      app_.kill();
      app_.waitForFinished(3000);
    }
  }

  QString StatePath() const { return dir_.filePath("state.txt"); }

  bool Tool(const QStringList& args, QString* out = nullptr) {
    QProcess p;
    p.setProcessEnvironment(Env());
    p.start(QString::fromLocal8Bit(XDOTOOL_BINARY), args);
    if (!p.waitForFinished(20000)) {
      p.kill();
      p.waitForFinished(2000);
      return false;
    }
    if (out) *out = QString::fromLocal8Bit(p.readAllStandardOutput());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  }

  bool Keys(const QStringList& keysyms) {
    return Tool(QStringList{"key", "--delay", "60"} + keysyms);
  }
  bool Type(const QString& text) { return Tool({"type", "--delay", "60", text}); }

  // A left click on the window's control of this name, placed by the state dump: at (dx, dy)
  // inside it, or in its middle.
  bool ClickOn(const QString& control, int dx = -1, int dy = -1) {
    const QStringList g = State().value("Geometry." + control).split(',');
    if (g.size() != 4) return false;
    const int x = g[0].toInt() + (dx >= 0 ? dx : g[2].toInt() / 2);
    const int y = g[1].toInt() + (dy >= 0 ? dy : g[3].toInt() / 2);
    return Tool({"mousemove", "--sync", "--window", window_, QString::number(x),
                 QString::number(y)}) &&
           Tool({"click", "1"});
  }

  TState State() const {
    TState s;
    QFile f(StatePath());
    if (!f.open(QIODevice::ReadOnly)) return s;
    for (const QByteArray& line : f.readAll().split('\n')) {
      const int eq = line.indexOf('=');
      if (eq > 0) s.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
    }
    return s;
  }

  bool WaitForState(const std::function<bool(const TState&)>& ok, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
      if (ok(State())) return true;
      QThread::msleep(50);
    }
    return false;
  }

  void OpenMenu() {
    ASSERT_TRUE(ClickOn("MenuButton"));
    // The window has its new width once the display has resized it; the dump written then
    // places the controls.
    ASSERT_TRUE(WaitForState(
        [](const TState& s) { return s.value("Menu") == "1" && s.value("Width") == "565"; }));
  }

  QTemporaryDir dir_;
  QString exe_;
  QString display_;
  QString window_;
  QProcess xvfb_;
  QProcess app_;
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
  EXPECT_TRUE(WaitForState([](const TState& s) { return s.value("CurFile") == "stored.qv"; }));

  // Saved: the close asks nothing and the program ends.
  ASSERT_TRUE(ClickOn("CloseButton"));
  ASSERT_TRUE(app_.waitForFinished(10000)) << "the window did not close; close button at "
                                           << State().value("Geometry.CloseButton").toStdString()
                                           << ", saved " << State().value("Saved").toStdString();

  StartProgram();
  EXPECT_EQ(State().value("CurFile"), "QV27.qv");
  OpenMenu();
  ASSERT_TRUE(ClickOn("FileName"));
  ASSERT_TRUE(Keys({"ctrl+a"}));
  ASSERT_TRUE(Type("stored.qv"));
  ASSERT_TRUE(Keys({"Return"}));  // Enter presses Open, the tab's default button
  ASSERT_TRUE(WaitForState([](const TState& s) { return s.value("CurFile") == "stored.qv"; }));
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
  EXPECT_EQ(s.value("CurFile"), "named.qv");
  EXPECT_EQ(s.value("Speed"), "0");
  EXPECT_EQ(s.value("Page"), "MemoTab");
  EXPECT_EQ(s.value("Saved"), "1");
  EXPECT_EQ(s.value("X"), "42");
}

}  // namespace
