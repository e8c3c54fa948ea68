// The real program under a window manager (Openbox, which frames every window, in the test's
// own display): the window keeps its place when the menu unfolds, a question opens over it,
// and its place is remembered in qv27.conf and restored on the screen.
#include <QDir>
#include <QFile>
#include <QRect>

#include "xvfb_program.h"

namespace {

using e2e::TState;

class WindowManagerE2E : public e2e::XvfbProgramTest {
 protected:
  WindowManagerE2E() : XvfbProgramTest("1280x800x24", false) {}

  void SetUp() override {
    if (!e2e::Usable(OPENBOX_BINARY) || !e2e::Usable(XPROP_BINARY))
      GTEST_SKIP() << "openbox or xprop missing";
    XvfbProgramTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    wm_.setProcessEnvironment(Env());
    wm_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    wm_.start(QString::fromLocal8Bit(OPENBOX_BINARY), {"--sm-disable"});
    ASSERT_TRUE(wm_.waitForStarted(5000));
    // The window manager is there once it names its check window on the root.
    QElapsedTimer t;
    t.start();
    while (!RootHas("_NET_SUPPORTING_WM_CHECK", "window id") && t.elapsed() < 10000)
      QThread::msleep(50);
    ASSERT_TRUE(RootHas("_NET_SUPPORTING_WM_CHECK", "window id")) << "openbox did not start";
  }

  void TearDown() override {
    StopProgram();
    if (wm_.state() != QProcess::NotRunning) {
      wm_.terminate();
      if (!wm_.waitForFinished(3000)) wm_.kill();
      wm_.waitForFinished(3000);
    }
    XvfbProgramTest::TearDown();
  }

  bool RootHas(const char* property, const char* text) {
    QProcess p;
    p.setProcessEnvironment(Env());
    p.start(QString::fromLocal8Bit(XPROP_BINARY), {"-root", property});
    if (!p.waitForFinished(5000)) return false;
    return QString::fromLocal8Bit(p.readAllStandardOutput()).contains(QLatin1String(text));
  }

  // A window's place and size on the screen, as the X server has it.
  QRect OnScreen(const QString& window) {
    QString out;
    if (!Tool({"getwindowgeometry", "--shell", window}, &out)) return {};
    QMap<QString, int> v;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts))
      v.insert(line.section('=', 0, 0), line.section('=', 1).toInt());
    return QRect(v.value("X"), v.value("Y"), v.value("WIDTH"), v.value("HEIGHT"));
  }
  // Waits for a visible window whose name matches `pattern`; its id, or empty.
  QString WaitForWindow(const QString& pattern) {
    QString out;
    if (!Tool({"search", "--sync", "--onlyvisible", "--name", pattern}, &out)) return {};
    return out.split('\n', Qt::SkipEmptyParts).value(0);
  }
  bool Quit() {
    if (!Keys({"ctrl+q"})) return false;
    return app_.waitForFinished(10000);
  }
  void RememberPlace(const char* place) {
    ASSERT_TRUE(QDir().mkpath(dir_.filePath(".config/qv27")));
    QFile conf(dir_.filePath(".config/qv27/qv27.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write(QByteArray("[Window]\nZoom=1\nPlace=") + place + "\n");
  }

  QProcess wm_;
};

TEST_F(WindowManagerE2E, UnfoldingTheMenuKeepsThePlace) {
  StartProgram();
  const QRect start = OnScreen(window_);
  ASSERT_GT(start.left(), 0) << "the first start puts the window in the middle";
  for (const char* menu : {"1", "0", "1"}) {
    SCOPED_TRACE(menu);
    ASSERT_TRUE(ClickOn("MenuButton"));
    ASSERT_TRUE(WaitForState([&](const TState& s) { return s.value("Menu") == menu; }));
    QThread::msleep(300);  // the window manager's answer to the resize
    const QRect now = OnScreen(window_);
    EXPECT_EQ(now.topLeft(), start.topLeft()) << now.left() << "," << now.top();
    EXPECT_EQ(now.width() > start.width(), QString(menu) == "1");
  }
}

TEST_F(WindowManagerE2E, AQuestionOpensOverTheWindow) {
  StartProgram();
  ASSERT_TRUE(ClickOn("MainPanel", 4, 80));
  ASSERT_TRUE(Keys({"5"}));
  ASSERT_TRUE(WaitForState([](const TState& s) { return s.value("X") == "5"; }));
  ASSERT_TRUE(Keys({"ctrl+q"}));  // unsaved: the question comes first
  const QString box = WaitForWindow(QStringLiteral("^Изменения не сохранены"));
  ASSERT_FALSE(box.isEmpty());
  const QRect main = OnScreen(window_);
  const QRect question = OnScreen(box);
  EXPECT_TRUE(main.contains(question.center()))
      << "box at " << question.left() << "," << question.top() << ", window at " << main.left()
      << "," << main.top();
  ASSERT_TRUE(Keys({"Escape"}));
}

TEST_F(WindowManagerE2E, ThePlaceIsRememberedAndRestoredOnTheScreen) {
  StartProgram();
  ASSERT_TRUE(Tool({"windowmove", "--sync", window_, "300", "150"}));
  QThread::msleep(300);
  ASSERT_TRUE(Quit());
  QFile conf(dir_.filePath(".config/qv27/qv27.conf"));
  ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(conf.readAll().contains("Place=300,150"));
  conf.close();
  StartProgram();
  EXPECT_EQ(OnScreen(window_).topLeft(), QPoint(300, 150));
  ASSERT_TRUE(Quit());

  // Partly off the screen: moved the least that puts it on; on no screen: the middle.
  const struct {
    const char* place;
    QPoint expected;
  } cases[] = {{"1200,700", {1280 - 218, 800 - 410}},
               {"5000,5000", {(1280 - 218) / 2, (800 - 410) / 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    RememberPlace(c.place);
    StartProgram();
    EXPECT_EQ(OnScreen(window_).topLeft(), c.expected);
    ASSERT_TRUE(Quit());
  }
}

}  // namespace
