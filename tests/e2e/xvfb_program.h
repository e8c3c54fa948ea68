// The real program on an Xvfb display of its own, driven with xdotool as X key and mouse events,
// the machine read back from the state file the program writes (QV27_STATE_DUMP).
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <utility>

namespace e2e {

inline bool Usable(const char* path) {
  return path[0] != 0 && QFileInfo(QString::fromLocal8Bit(path)).isExecutable();
}

using TState = QMap<QString, QString>;

class XvfbProgramTest : public ::testing::Test {
 protected:
  // `screen` is Xvfb's screen 0 as WIDTHxHEIGHTxDEPTH. With `start_in_set_up` the program is
  // started (without arguments) at the end of SetUp; otherwise each test calls StartProgram.
  XvfbProgramTest(QString screen, bool start_in_set_up)
      : screen_(std::move(screen)), start_in_set_up_(start_in_set_up) {}

  void SetUp() override {
    if (!Usable(XVFB_BINARY) || !Usable(XDOTOOL_BINARY)) GTEST_SKIP() << "Xvfb or xdotool missing";
    ASSERT_TRUE(dir_.isValid());
    // A copy of the program in a folder of its own, which is also its current folder: no
    // settings file of another run (a changed key map) lies beside it, and the settings file
    // and saved programs stay in here.
    exe_ = dir_.filePath("qv27");
    ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(QV27_BINARY), exe_));
    QFile::setPermissions(exe_, QFile::permissions(exe_) | QFileDevice::ExeOwner);
    // The help file goes with it, as it does in a build or an installation: without it start-up
    // would tell that it is missing.
    const QString help =
        QFileInfo(QString::fromLocal8Bit(QV27_BINARY)).dir().filePath(QStringLiteral("qv27.hlp"));
    ASSERT_TRUE(QFile::copy(help, dir_.filePath(QStringLiteral("qv27.hlp"))));
    StartDisplay();
    if (HasFatalFailure()) return;
    if (start_in_set_up_) StartProgram();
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
    // A display number of our own; the lock file tells whether it is taken.
    for (int attempt = 0; attempt < 20; ++attempt) {
      const int n = 100 + int(QRandomGenerator::global()->bounded(800));
      if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))) continue;
      display_ = QStringLiteral(":%1").arg(n);
      xvfb_.setProgram(QString::fromLocal8Bit(XVFB_BINARY));
      xvfb_.setArguments({display_, "-screen", "0", screen_, "-nolisten", "tcp"});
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

  // The environment of a process on our display, with its home and settings in the test folder.
  QProcessEnvironment Env() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("HOME", dir_.path());
    env.insert("XDG_CONFIG_HOME", dir_.filePath(".config"));
    env.remove("WAYLAND_DISPLAY");
    // The window speaks the system's first language: these tests read its Russian texts.
    env.insert("LANGUAGE", "ru");
    for (auto it = extra_env_.cbegin(); it != extra_env_.cend(); ++it)
      env.insert(it.key(), it.value());
    return env;
  }

  // Starts the program copy and waits until its window has the focus and the first state dump
  // is written.
  void StartProgram(const QStringList& args = {}) { Launch(exe_, args); }
  // The same with one argument of bytes that need not be UTF-8, spelled as printf(1) takes them
  // ("caf\\351.qv"): QProcess converts its arguments as UTF-8. The shell execs the program.
  void StartProgramWithPrintfArgument(const QString& printfArgument) {
    Launch("/bin/sh", {"-c", "exec \"$0\" \"$(printf \"$1\")\"", exe_, printfArgument});
  }

  void Launch(const QString& program, const QStringList& args) {
    QFile::remove(StatePath());
    QProcessEnvironment env = Env();
    env.insert("QV27_STATE_DUMP", StatePath());
    app_.setProcessEnvironment(env);
    app_.setWorkingDirectory(dir_.path());
    app_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app_.start(program, args);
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

  // Runs xdotool on our display; its output goes to `out` when given.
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

  // Presses keys (X keysym names) one after another, as a user types.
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

  // The state dump (one JSON object) as texts by name: numbers as the shortest text that
  // reads back the same, arrays as their JSON.
  TState State() const {
    TState s;
    QFile f(StatePath());
    if (!f.open(QIODevice::ReadOnly)) return s;
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    for (auto it = o.begin(); it != o.end(); ++it) {
      const QJsonValue v = it.value();
      if (v.isString()) {
        s.insert(it.key(), v.toString());
      } else if (v.isDouble()) {
        s.insert(it.key(), QString::number(v.toDouble(), 'g', 17));
      } else {
        s.insert(it.key(), QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)));
      }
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

  const QString screen_;
  const bool start_in_set_up_;
  // Entries added to the environment of every process started on the display.
  QMap<QString, QString> extra_env_;
  QTemporaryDir dir_;
  QString exe_;
  QString display_;
  QString window_;
  QProcess xvfb_;
  QProcess app_;
};

}  // namespace e2e
