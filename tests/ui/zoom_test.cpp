// Zoom: the 100 % layout multiplied, live, remembered, and its keys kept apart from the PC key
// map's.
#include "zoom.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>

#include "key_map_editor.h"
#include "memory_tab.h"
#include "pc_keys.h"
#include "seg_indi.h"
#include "settings_tab.h"
#include "ui_fixture.h"

using namespace keys;

namespace {

class ZoomTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  QRect InWindow(QWidget* w) const { return QRect(w->mapTo(form.get(), QPoint(0, 0)), w->size()); }
  void Tap(Qt::Key key, Qt::KeyboardModifiers mods) {
    QTest::keyClick(form->windowHandle(), key, mods);
  }
};

TEST(ZoomSteps, SnapToQuartersBetweenOneAndThree) {
  const struct {
    qreal asked, got;
  } cases[] = {{1.0, 1.0}, {1.3, 1.25}, {2.4, 2.5}, {3.0, 3.0},   {3.5, 3.0},
               {0.5, 1.0}, {-2, 1.0},   {NAN, 1.0}, {1.125, 1.25}};
  for (const auto& c : cases) EXPECT_EQ(zoom::Snapped(c.asked), c.got) << c.asked;
  EXPECT_EQ(zoom::Scaled(QRect(10, 100, 32, 22), 1.25), QRect(13, 125, 40, 28));
}

TEST(ZoomSteps, TheLargestStepThatFitsTheScreen) {
  const QSize narrow(218, 410), wide(565, 410);
  const struct {
    qreal wanted;
    QSize window, available;
    qreal got;
  } cases[] = {
      {3.0, narrow, {1024, 768}, 1.75},                                    // 718 of 768
      {3.0, narrow, {3840, 2160}, 3.0},  {1.5, narrow, {1024, 768}, 1.5},  // what fits is kept
      {2.0, wide, {1024, 768}, 1.75},     // the menu's width decides: 989 of 1024
      {2.0, wide, {800, 600}, 1.25},      // 707 x 513
      {3.0, narrow, {200, 300}, 1.0},     // nothing fits: 100 % all the same
      {2.3, narrow, {3840, 2160}, 2.25},  // on a step
  };
  for (const auto& c : cases)
    EXPECT_EQ(zoom::Fitting(c.wanted, c.window, c.available), c.got)
        << c.wanted << " " << c.available.width() << "x" << c.available.height();
}

TEST(ZoomSteps, FirstStartTakesAtMostSixtyPercentOfTheHeight) {
  const std::pair<int, qreal> cases[] = {{600, 1.0},   {768, 1.0},  {900, 1.25}, {1080, 1.5},
                                         {1200, 1.75}, {1440, 2.0}, {2160, 3.0}, {100, 1.0}};
  for (const auto& [height, got] : cases)
    EXPECT_EQ(zoom::ForFirstStart(410, height), got) << height;
}

TEST(ZoomSteps, AWindowIsMovedBackOntoTheScreen) {
  const QRect screen(0, 0, 1024, 768);
  const struct {
    QRect frame, placed;
  } cases[] = {
      {{100, 100, 382, 718}, {100, 50, 382, 718}},   // the bottom was below the screen
      {{-40, -231, 382, 718}, {0, 0, 382, 718}},     // above and left of it
      {{900, 10, 382, 718}, {642, 10, 382, 718}},    // beyond the right edge
      {{10, 20, 300, 300}, {10, 20, 300, 300}},      // on it already
      {{500, 500, 2000, 1000}, {0, 0, 2000, 1000}},  // too large: the top left corner shows
  };
  for (const auto& c : cases) EXPECT_EQ(zoom::OnScreen(c.frame, screen), c.placed) << c.frame.x();
  EXPECT_EQ(zoom::OnScreen(QRect(0, 0, 100, 100), QRect(1920, 0, 1280, 1024)),
            QRect(1920, 0, 100, 100));  // a second screen to the right
}

TEST_F(ZoomTest, TheLayoutIsMultiplied) {
  form->UpPanel()->MenuButton()->click();
  form->MenuPages()->setCurrentWidget(form->MemoTab());
  QApplication::processEvents();
  struct {
    QWidget* control;
    QRect at100;  // in window coordinates; empty where it depends on the tab strip's height
  } cases[] = {
      {form->Key(Store), QRect(92, 207, 32, 22)},
      {form->Key(Clear), QRect(172, 367, 32, 22)},
      {form->MainPanel()->YImages()[0][3], QRect(8, 273, 22, 12)},
      {form->MainPanel()->BImages()[0][3], QRect(26, 273, 22, 12)},
      {form->IndiPanel(), QRect(2, 21, 214, 46)},
      {form->Indi(0), QRect(6, 30, 18, 29)},
      {form->Indi(11), QRect(193, 30, 18, 29)},
      {form->OnTrackBar(), QRect(26, 123, 25, 17)},
      {form->DegRadTrackBar(), QRect(138, 123, 41, 17)},
      {form->MainPanel()->Label1(), QRect(25, 83, 168, 16)},
      {form->MenuPanel(), QRect(218, 19, 347, 391)},
      {form->UpPanel()->CloseButton(), QRect(548, 2, 15, 15)},
      {form->UpPanel()->MenuButton(), QRect(524, 2, 15, 15)},
      {form->MemoTab()->EditX(), QRect()},
      {form->MemoTab()->ProgList(), QRect()},
      {form->MemoTab()->RegEdits()[14], QRect()},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.control->objectName().toStdString());
    if (!c.at100.isEmpty()) {
      EXPECT_EQ(InWindow(c.control), c.at100);
    }
    c.at100 = InWindow(c.control);
  }
  EXPECT_EQ(form->size(), QSize(565, 410));

  form->SetZoom(2.5);
  QApplication::processEvents();
  EXPECT_EQ(form->size(), QSize(1413, 1025));  // 565 x 410 at 250 %, rounded
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control->objectName().toStdString());
    const QRect r = InWindow(c.control);
    // Each level of nesting rounds once; the tab pages also sit under the tab strip, whose
    // height follows the zoomed font.
    const int slack =
        qobject_cast<QLineEdit*>(c.control) || c.control == form->MemoTab()->ProgList() ? 4 : 2;
    EXPECT_NEAR(r.left(), c.at100.left() * 2.5, slack);
    EXPECT_NEAR(r.top(), c.at100.top() * 2.5, slack);
    EXPECT_NEAR(r.width(), c.at100.width() * 2.5, 2);
    EXPECT_NEAR(r.height(), c.at100.height() * 2.5, 2);
  }
  // Fonts grow with it: the window's 11 pixels become 28 (27.5 rounded).
  EXPECT_EQ(form->font().pixelSize(), 28);
  // The pictures are painted at the zoomed size, not scaled.
  EXPECT_EQ(form->Key(Store)->Picture().size(), QSize(70, 45));
  form->SetZoom(1.0);
  QApplication::processEvents();
  for (const auto& c : cases)
    EXPECT_EQ(InWindow(c.control), c.at100) << c.control->objectName().toStdString();
}

TEST_F(ZoomTest, ZoomKeepsTheMachineThePlaceAndThePage) {
  Click({D1, D2, Point, D5});
  form->UpPanel()->MenuButton()->click();
  form->MenuPages()->setCurrentWidget(form->OpsTab());
  form->move(100, 80);
  QApplication::processEvents();
  const QPoint place = form->pos();
  const std::string shown = Indicator();
  form->SetZoom(1.75);
  QApplication::processEvents();
  EXPECT_EQ(form->pos(), place);
  EXPECT_EQ(form->MenuPages()->currentWidget(), form->OpsTab());
  EXPECT_TRUE(form->UpPanel()->MenuButton()->isChecked());
  EXPECT_EQ(Indicator(), shown);
  EXPECT_EQ(engine->X, 12.5);
  // The menu still folds and unfolds at the zoomed sizes.
  form->UpPanel()->MenuButton()->click();
  EXPECT_EQ(form->size(), QSize(382, 718));  // 218 x 410 at 175 %, rounded
  form->UpPanel()->MenuButton()->click();
  EXPECT_EQ(form->width(), 989);
  // And the keys still key.
  Click(Plus);
  EXPECT_EQ(engine->X, 12.5);
}

TEST_F(ZoomTest, CtrlKeysZoomWhateverThePlainKeysPress) {
  // The default map has =, - and 0 of the main block (ВП, /−/, 0): with Ctrl they only zoom.
  Click({D1, D2});
  const std::string shown = Indicator();
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    qreal zoom;
  } steps[] = {
      {Qt::Key_Equal, Qt::ControlModifier, 1.25},
      {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 1.5},
      {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 1.75},
      {Qt::Key_Minus, Qt::ControlModifier, 1.5},
      {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 1.25},
      {Qt::Key_0, Qt::ControlModifier, 1.0},
  };
  for (const auto& step : steps) {
    Tap(step.key, step.mods);
    EXPECT_EQ(form->Zoom(), step.zoom) << step.key;
    EXPECT_EQ(engine->X, 12) << step.key;
    EXPECT_EQ(Indicator(), shown) << step.key;
  }
  // Without Ctrl they key the calculator.
  Tap(Qt::Key_Minus, Qt::NoModifier);
  EXPECT_EQ(engine->X, -12);
  EXPECT_EQ(form->Zoom(), 1.0);

  // A Ctrl combination the user put into the map is the user's: it does not zoom.
  calc->Core().SetKeyCode(Exponent, 1, 187 + pckeys::CtrlBit);  // Ctrl+=
  Tap(Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_EQ(form->Zoom(), 1.0);
  // Other combinations are still the zoom's.
  Tap(Qt::Key_Equal, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_EQ(form->Zoom(), 1.25);
  Tap(Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(form->Zoom(), 1.0);
}

TEST_F(ZoomTest, AHotKeyFieldRecordsCtrlKeysInsteadOfZooming) {
  form->UpPanel()->MenuButton()->click();
  form->MenuPages()->setCurrentWidget(form->OpsTab());
  THotKeyEdit* field = form->OpsTab()->KeysGroup()->KeysHotKey;
  field->setFocus();
  ASSERT_TRUE(field->hasFocus());
  QTest::keyClick(form->windowHandle(), Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_EQ(form->Zoom(), 1.0);
  EXPECT_EQ(field->HotKey(), 187 + pckeys::CtrlBit);
}

TEST_F(ZoomTest, CtrlWheelZoomsOverEveryPartAndMovesNoSwitch) {
  form->UpPanel()->MenuButton()->click();
  QSlider* angle = form->DegRadTrackBar();
  QSlider* power = form->OnTrackBar();
  const int angleAt = angle->value(), powerAt = power->value();
  auto wheel = [&](QWidget* over, int dy) {
    const QPointF at = over->mapTo(form.get(), over->rect().center());
    QWheelEvent e(at, form->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton,
                  Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form->windowHandle(), &e);
  };
  wheel(angle, 120);
  EXPECT_EQ(form->Zoom(), 1.25);
  wheel(power, -120);
  EXPECT_EQ(form->Zoom(), 1.0);
  wheel(form->MemoTab(), 120);
  EXPECT_EQ(form->Zoom(), 1.25);
  EXPECT_EQ(angle->value(), angleAt);
  EXPECT_EQ(power->value(), powerAt);
  EXPECT_EQ(engine->X, 0);
}

TEST_F(ZoomTest, StepsByKeysWheelAndTheSettingsPage) {
  // Taken off the map, the keys zoom as well.
  calc->Core().SetKeyCode(Exponent, 0, 0);    // = and +
  calc->Core().SetKeyCode(ChangeSign, 0, 0);  // -
  calc->Core().SetKeyCode(D0, 1, 0);          // 0 of the main block
  Tap(Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_EQ(form->Zoom(), 1.25);
  Tap(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(form->Zoom(), 1.5);
  Tap(Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(form->Zoom(), 1.25);
  Tap(Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(form->Zoom(), 1.0);
  // Without Ctrl the key is an ordinary PC key.
  Tap(Qt::Key_Equal, Qt::NoModifier);
  EXPECT_EQ(form->Zoom(), 1.0);

  // Ctrl+wheel over the face; a plain wheel does nothing.
  auto wheel = [&](int dy, Qt::KeyboardModifiers mods) {
    const QPointF at(50, 50);
    QWheelEvent e(at, form->MainPanel()->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton,
                  mods, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form->MainPanel(), &e);
  };
  wheel(120, Qt::ControlModifier);
  wheel(120, Qt::ControlModifier);
  EXPECT_EQ(form->Zoom(), 1.5);
  wheel(-120, Qt::ControlModifier);
  wheel(120, Qt::NoModifier);
  EXPECT_EQ(form->Zoom(), 1.25);
  for (int i = 0; i < 12; ++i) form->ZoomIn();
  EXPECT_EQ(form->Zoom(), 3.0);

  // The settings page shows the zoom and sets it.
  QComboBox* box = form->OpsTab()->ZoomBox();
  EXPECT_EQ(box->currentText(), QStringLiteral("300 %"));
  form->UpPanel()->MenuButton()->click();
  form->MenuPages()->setCurrentWidget(form->OpsTab());
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Up);
  EXPECT_EQ(form->Zoom(), 2.75);
  EXPECT_EQ(box->count(), 9);
  EXPECT_EQ(box->itemText(0), QStringLiteral("100 %"));
}

TEST_F(ZoomTest, WhileAFieldHasTheFocusCtrlKeysZoom) {
  form->UpPanel()->MenuButton()->click();
  form->MenuPages()->setCurrentWidget(form->MemoTab());
  form->MemoTab()->EditY()->setFocus();
  ASSERT_EQ(form->EditFocused(), 1);
  Tap(Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_EQ(form->Zoom(), 1.25);
  EXPECT_EQ(form->MemoTab()->EditY()->text(), QStringLiteral("0"));  // the key went to the zoom
}

TEST_F(ZoomTest, TheZoomIsRememberedAcrossStarts) {
  form->SetZoom(2.25);
  {
    QSettings conf(zoom::ConfigPath(), QSettings::IniFormat);
    EXPECT_EQ(conf.value(QStringLiteral("Window/Zoom")).toDouble(), 2.25);
  }
  EXPECT_TRUE(zoom::ConfigPath().startsWith(home_.path() + QStringLiteral("/.config/qv27/")));
  // A second start of the program finds it.
  TScriptedDialogs otherDialogs;
  TCalculator other(otherDialogs);
  other.Files().SetSettingsFolder(SettingsFolder());
  TForm1 again(other);
  EXPECT_EQ(again.Zoom(), 1.0);
  again.Start();
  EXPECT_EQ(again.Zoom(), 2.25);
  EXPECT_EQ(again.width(), 491);  // 218 at 225 %, rounded
  // A damaged value starts at 100 %.
  {
    QSettings conf(zoom::ConfigPath(), QSettings::IniFormat);
    conf.setValue(QStringLiteral("Window/Zoom"), QStringLiteral("huge"));
  }
  EXPECT_EQ(zoom::Remembered(), 1.0);
}

}  // namespace
