#include "held_repaints.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace {

// Counts the paints of a window.
class PaintCount : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

class HeldRepaintsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(100, 60);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);  // the first paints are over
    window.installEventFilter(&count);
  }
  // Asks for a repaint and lets the event loop deliver it, without waiting for a frame.
  void AskForRepaint() {
    window.update();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }

  QWidget window;
  PaintCount count;
  THeldRepaints held{window};
};

TEST_F(HeldRepaintsTest, PaintsOnlyOnFrameTicksWhileHeldAndSleepsWhenLetGo) {
  AskForRepaint();
  ASSERT_GT(count.paints, 0) << "a window not held paints at once";
  EXPECT_FALSE(held.FrameTicking()) << "no frame timer while nothing is held";

  QSignalSpy frames(&held, &THeldRepaints::Framed);
  held.Hold(true);
  EXPECT_TRUE(held.Holding());
  EXPECT_TRUE(held.FrameTicking());
  count.paints = 0;
  window.update();
  QCoreApplication::processEvents();
  if (frames.count() == 0) {
    EXPECT_EQ(count.paints, 0) << "a held repaint waits for the frame";
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return count.paints > 0; }, 1000)) << "the frame paints";
  EXPECT_GT(frames.count(), 0);

  // Letting go paints what is pending at once and stops the frame timer.
  window.update();
  QCoreApplication::processEvents();
  count.paints = 0;
  const int framesBefore = frames.count();
  held.Hold(false);
  EXPECT_FALSE(held.FrameTicking());
  EXPECT_GT(frames.count(), framesBefore);
  AskForRepaint();
  EXPECT_GT(count.paints, 0) << "a window let go paints at once again";
}

}  // namespace
