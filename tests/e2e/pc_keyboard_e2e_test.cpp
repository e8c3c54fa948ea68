// The PC keyboard end to end: the real program on an Xvfb display, keys typed with xdotool as
// X key events, the machine read back from the state file the program writes.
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

namespace {

bool Usable(const char* path) {
  return path[0] != 0 && QFileInfo(QString::fromLocal8Bit(path)).isExecutable();
}

class PcKeyboardE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Usable(XVFB_BINARY) || !Usable(XDOTOOL_BINARY)) GTEST_SKIP() << "Xvfb or xdotool missing";
    ASSERT_TRUE(dir_.isValid());
    StartDisplay();
    StartProgram();
  }

  void TearDown() override {
    if (app_.state() != QProcess::NotRunning) {
      app_.kill();
      app_.waitForFinished(3000);
    }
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
      xvfb_.setArguments({display_, QStringLiteral("-screen"), QStringLiteral("0"),
                          QStringLiteral("800x600x24"), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp")});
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
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), dir_.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.path() + QStringLiteral("/.config"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
    return env;
  }

  void StartProgram() {
    // A copy of the program in a folder of its own, so that no settings file of another run
    // (a changed key map) lies beside it.
    const QString exe = dir_.path() + QStringLiteral("/qv27");
    ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(QV27_BINARY), exe));
    QFile::setPermissions(exe, QFile::permissions(exe) | QFileDevice::ExeOwner);
    QProcessEnvironment env = Env();
    env.insert(QStringLiteral("QV27_STATE_DUMP"), StatePath());
    app_.setProcessEnvironment(env);
    app_.setWorkingDirectory(dir_.path());
    app_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app_.start(exe, {});
    ASSERT_TRUE(app_.waitForStarted(5000));
    QString id;
    ASSERT_TRUE(
        Tool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
              QStringLiteral("--name"), QStringLiteral("^QV-27$")},
             &id));
    window_ = id.split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(0);
    ASSERT_FALSE(window_.isEmpty());
    ASSERT_TRUE(Tool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window_}));
    ASSERT_TRUE(WaitForState([](const QMap<QString, QString>& s) { return s.contains("X"); }));
  }

  QString StatePath() const { return dir_.path() + QStringLiteral("/state.txt"); }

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
    QStringList args{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")};
    args += keysyms;
    return Tool(args);
  }

  QMap<QString, QString> State() const {
    QMap<QString, QString> s;
    QFile f(StatePath());
    if (!f.open(QIODevice::ReadOnly)) return s;
    for (const QByteArray& line : f.readAll().split('\n')) {
      const int eq = line.indexOf('=');
      if (eq > 0) s.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
    }
    return s;
  }

  bool WaitForState(const std::function<bool(const QMap<QString, QString>&)>& ok, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
      if (ok(State())) return true;
      QThread::msleep(50);
    }
    return false;
  }

  QTemporaryDir dir_;
  QString display_;
  QString window_;
  QProcess xvfb_;
  QProcess app_;
};

TEST_F(PcKeyboardE2E, TypesAProgramAndRunsIt) {
  // F ПРГ (Q, =), then the program 2 В↑ 3 + 4 × С/П with keypad operators, F АВТ (Q, -),
  // В/О (R) and С/П (T) to run it.
  ASSERT_TRUE(Keys({"q", "equal"}));
  ASSERT_TRUE(WaitForState([](const auto& s) { return s.value("ProgMode") == "1"; }));
  ASSERT_TRUE(Keys({"2", "Return", "KP_3", "KP_Add", "4", "KP_Multiply", "t"}));
  ASSERT_TRUE(WaitForState([](const auto& s) { return s.value("PC") == "7"; }))
      << State().value("PC").toStdString();
  ASSERT_TRUE(Keys({"q", "minus", "r", "t"}));
  const bool done = WaitForState([](const auto& s) {
    return s.value("ProgMode") == "0" && s.value("Running") == "0" && s.value("PC") == "7";
  });
  const auto s = State();
  EXPECT_TRUE(done) << "PC=" << s.value("PC").toStdString()
                    << " Running=" << s.value("Running").toStdString();
  EXPECT_EQ(s.value("X").toStdString(), "20");
  EXPECT_EQ(s.value("Y").toStdString(), "0");
}

TEST_F(PcKeyboardE2E, KeysFollowTheirPlaceUnderARussianLayout) {
  if (!Usable(SETXKBMAP_BINARY)) GTEST_SKIP() << "setxkbmap missing";
  QProcess map;
  map.setProcessEnvironment(Env());
  map.start(QString::fromLocal8Bit(SETXKBMAP_BINARY),
            {QStringLiteral("-layout"), QStringLiteral("ru")});
  ASSERT_TRUE(map.waitForFinished(10000));
  ASSERT_EQ(map.exitCode(), 0);
  // The letters of the ЙЦУКЕН layout stand where Q W E R and A do: F, ШГ→, ШГ←, В/О and K.
  const struct {
    QStringList keys;
    const char* field;
    const char* value;
  } steps[] = {
      {{"Cyrillic_shorti"}, "FShift", "1"},                           // F
      {{"equal"}, "ProgMode", "1"},                                   // F ПРГ
      {{"Cyrillic_tse", "Cyrillic_tse", "Cyrillic_tse"}, "PC", "3"},  // ШГ→ three times
      {{"Cyrillic_u"}, "PC", "2"},                                    // ШГ←
      {{"Cyrillic_shorti", "minus"}, "ProgMode", "0"},                // F АВТ
      {{"Cyrillic_ka"}, "PC", "0"},                                   // В/О
      {{"Cyrillic_ef"}, "KShift", "1"},                               // K
  };
  for (const auto& step : steps) {
    ASSERT_TRUE(Keys(step.keys));
    EXPECT_TRUE(WaitForState([&](const auto& s) { return s.value(step.field) == step.value; }))
        << step.keys.join(' ').toStdString() << ": " << step.field << "="
        << State().value(step.field).toStdString();
  }
}

}  // namespace
