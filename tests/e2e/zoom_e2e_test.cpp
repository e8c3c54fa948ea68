// The zoom of the real program on screens of several sizes: the zoom keys beside the default
// key map, a remembered zoom too large for the screen, and the first start on a large screen.
#include <QDir>
#include <QFile>
#include <QRect>

#include "xvfb_program.h"

namespace {

using e2e::TState;

class ZoomE2E : public e2e::XvfbProgramTest {
 protected:
  explicit ZoomE2E(const char* screen) : XvfbProgramTest(screen, false) {}

  void RememberZoom(const char* zoom) {
    ASSERT_TRUE(QDir().mkpath(dir_.filePath(".config/qv27")));
    QFile conf(dir_.filePath(".config/qv27/qv27.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write(QByteArray("[Window]\nZoom=") + zoom + "\n");
  }

  // The window's place and size on the screen, as the X server has it.
  QRect WindowOnScreen() {
    QString out;
    if (!Tool({"getwindowgeometry", "--shell", window_}, &out)) return {};
    QMap<QString, int> v;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts))
      v.insert(line.section('=', 0, 0), line.section('=', 1).toInt());
    return QRect(v.value("X"), v.value("Y"), v.value("WIDTH"), v.value("HEIGHT"));
  }
};

class ZoomKeysE2E : public ZoomE2E {
 protected:
  ZoomKeysE2E() : ZoomE2E("1280x800x24") {}
};

TEST_F(ZoomKeysE2E, CtrlKeysZoomWithTheDefaultMapAndLeaveXAlone) {
  RememberZoom("1");
  StartProgram();
  ASSERT_TRUE(ClickOn("MainPanel", 4, 80));
  ASSERT_TRUE(Keys({"5"}));
  ASSERT_TRUE(WaitForState([](const TState& s) { return s.value("X") == "5"; }));
  const QString indicator = State().value("Indicator");
  // = is ВП, - is /−/ and 0 is 0 in the default map: with Ctrl they only zoom.
  const struct {
    const char* key;
    const char* zoom;
  } steps[] = {
      {"ctrl+equal", "1.25"}, {"ctrl+equal", "1.5"},  {"ctrl+minus", "1.25"},      {"ctrl+0", "1"},
      {"ctrl+plus", "1.25"},  {"ctrl+KP_Add", "1.5"}, {"ctrl+KP_Subtract", "1.25"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.key);
    ASSERT_TRUE(Keys({step.key}));
    EXPECT_TRUE(WaitForState([&](const TState& s) { return s.value("Zoom") == step.zoom; }))
        << "zoom " << State().value("Zoom").toStdString();
    EXPECT_EQ(State().value("X").toStdString(), "5");
    EXPECT_EQ(State().value("Indicator"), indicator);
  }
  // Without Ctrl the keys are the calculator's again: − of the main block changes the sign.
  ASSERT_TRUE(Keys({"minus"}));
  EXPECT_TRUE(WaitForState([](const TState& s) { return s.value("X") == "-5"; }));
  EXPECT_EQ(State().value("Zoom").toStdString(), "1.25");
}

class SmallScreenE2E : public ZoomE2E {
 protected:
  SmallScreenE2E() : ZoomE2E("1024x768x24") {}
};

TEST_F(SmallScreenE2E, RememberedZoomTooLargeForTheScreenStaysOnIt) {
  RememberZoom("3");
  StartProgram();
  // 410 pixels high at 100 %: 175 % (718) is the largest step that fits 768.
  ASSERT_TRUE(WaitForState([](const TState& s) { return s.value("Zoom") == "1.75"; }))
      << "zoom " << State().value("Zoom").toStdString();
  EXPECT_EQ(State().value("Height").toStdString(), "718");
  const QRect screen(0, 0, 1024, 768);
  EXPECT_TRUE(screen.contains(WindowOnScreen())) << WindowOnScreen().y();

  // A larger step does not fit: the zoom stays, the window on the screen.
  ASSERT_TRUE(ClickOn("MainPanel", 4, 80));
  ASSERT_TRUE(Keys({"ctrl+equal"}));
  ASSERT_TRUE(ClickOn("MenuButton"));
  ASSERT_TRUE(WaitForState([](const TState& s) { return s.value("Menu") == "1"; }));
  EXPECT_EQ(State().value("Zoom").toStdString(), "1.75");
  EXPECT_TRUE(WaitForState([](const TState& s) { return s.value("Width") == "989"; }));
  EXPECT_TRUE(screen.contains(WindowOnScreen()))
      << WindowOnScreen().x() << "," << WindowOnScreen().y();
}

class LargeScreenE2E : public ZoomE2E {
 protected:
  LargeScreenE2E() : ZoomE2E("1920x1080x24") {}
};

TEST_F(LargeScreenE2E, FirstStartSuitsTheScreen) {
  StartProgram();  // nothing remembered
  // The largest step whose window takes at most 60 % of 1080 pixels: 150 % (615).
  ASSERT_TRUE(WaitForState([](const TState& s) { return s.value("Zoom") == "1.5"; }))
      << "zoom " << State().value("Zoom").toStdString();
  EXPECT_EQ(State().value("Height").toStdString(), "615");
  EXPECT_TRUE(QRect(0, 0, 1920, 1080).contains(WindowOnScreen()));
}

}  // namespace
