// PC keys through the window's key handler, with the default map and with edited maps.
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include "key_map_editor.h"
#include "memory_tab.h"
#include "notation_radios.h"
#include "settings_tab.h"
#include "ui_fixture.h"

using namespace keys;

namespace {

class PcKeysWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  // A key arrives at the window as the platform delivers it.
  void Tap(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(form->windowHandle(), key, mods);
  }
  void ShowPage(QWidget* page) {
    if (!form->MenuButton->isChecked()) form->MenuButton->click();
    form->MenuPages->setCurrentWidget(page);
  }
};

TEST_F(PcKeysWindowTest, DefaultMapKeysTheCalculator) {
  const struct {
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    const char* indicator;
  } cases[] = {
      {{{Qt::Key_7, Qt::KeypadModifier}, {Qt::Key_7, Qt::NoModifier}}, " 77."},     // both 7 keys
      {{{Qt::Key_5, Qt::NoModifier}, {Qt::Key_Backspace, Qt::NoModifier}}, " 0."},  // СХ
      {{{Qt::Key_5, Qt::NoModifier}, {Qt::Key_Delete, Qt::NoModifier}}, " 0."},
      {{{Qt::Key_2, Qt::NoModifier},
        {Qt::Key_Return, Qt::NoModifier},  // В↑
        {Qt::Key_3, Qt::KeypadModifier},
        {Qt::Key_Plus, Qt::KeypadModifier}},
       " 5."},
      {{{Qt::Key_1, Qt::NoModifier},
        {Qt::Key_Period, Qt::NoModifier},
        {Qt::Key_5, Qt::NoModifier},
        {Qt::Key_Minus, Qt::NoModifier}},  // /−/
       "-1.5"},
  };
  for (const auto& c : cases) {
    engine->Reset();
    for (const auto& [key, mods] : c.keys) Tap(key, mods);
    EXPECT_EQ(Indicator(), c.indicator);
  }
  // Shift+Q is still Q: the F key.
  engine->Reset();
  Tap(Qt::Key_Q, Qt::ShiftModifier);
  EXPECT_EQ(engine->FShift, 1);
}

TEST_F(PcKeysWindowTest, KeyShowsDownWhileHeld) {
  QTest::keyPress(form->windowHandle(), Qt::Key_9);
  EXPECT_TRUE(form->Key(D9)->isDown());
  EXPECT_EQ(engine->X, 9);
  QTest::keyRelease(form->windowHandle(), Qt::Key_9);
  EXPECT_FALSE(form->Key(D9)->isDown());
}

TEST_F(PcKeysWindowTest, OneKeyOnTwoCalculatorKeys) {
  // Enter also as the second key of СХ: В↑ (column 4, row 4) before СХ (column 4, row 5).
  form->KeyMap[Clear][1] = 13;
  Tap(Qt::Key_4);
  Tap(Qt::Key_Return);
  EXPECT_EQ(engine->Y, 4);  // В↑ ran first
  EXPECT_EQ(engine->X, 0);  // then СХ
}

TEST_F(PcKeysWindowTest, ModifierCodeNeverMatches) {
  form->KeyMap[F][0] = 81 + 16384;  // Ctrl+Q
  Tap(Qt::Key_Q, Qt::ControlModifier);
  Tap(Qt::Key_Q);
  EXPECT_EQ(engine->FShift, 0);
}

TEST_F(PcKeysWindowTest, FocusedFieldKeepsItsKeys) {
  ShowPage(form->MemoTab);
  QLineEdit* y = form->MemoTab->EditY;
  y->setFocus();
  ASSERT_TRUE(y->hasFocus());
  EXPECT_EQ(form->EditFocused, 1);
  y->selectAll();
  Tap(Qt::Key_5);
  EXPECT_EQ(y->text(), "5");
  EXPECT_EQ(engine->Y, 5);
  EXPECT_EQ(engine->X, 0);  // the calculator's 5 was not keyed
  EXPECT_FALSE(form->Key(D5)->isDown());

  form->MainPanelClick();  // a click on the bare face takes the focus back
  EXPECT_EQ(form->EditFocused, 0);
  Tap(Qt::Key_5);
  EXPECT_EQ(engine->X, 5);
}

TEST_F(PcKeysWindowTest, SettingsControlsKeepKeysToo) {
  ShowPage(form->OpsTab);
  for (QWidget* w : std::initializer_list<QWidget*>{form->OpsTab->KeysRadio->Item(0),
                                                    form->OpsTab->KeysGroup->KeysComboBox,
                                                    form->OpsTab->SpeedUpDown}) {
    w->setFocus();
    EXPECT_EQ(form->EditFocused, 1) << w->metaObject()->className();
    form->MainPanelClick();
    EXPECT_EQ(form->EditFocused, 0);
  }
}

TEST_F(PcKeysWindowTest, RecordedHotKeyDrivesTheCalculator) {
  ShowPage(form->OpsTab);
  TKeyMapEditor* group = form->OpsTab->KeysGroup;
  group->KeysComboBox->setCurrentIndex(D9);
  group->KeysHotKey2->setFocus();
  EXPECT_EQ(form->EditFocused, 1);
  Tap(Qt::Key_N);  // recorded, and no calculator key pressed
  EXPECT_EQ(engine->X, 0);
  form->MainPanelClick();
  EXPECT_EQ(form->EditFocused, 0);
  EXPECT_EQ(form->KeyMap[D9][1], 'N');
  EXPECT_EQ(fileState->Saved, 0);
  Tap(Qt::Key_N);
  EXPECT_EQ(engine->X, 9);
}

// The main-block minus as a second key of − keeps keying /−/ as well: 5 В↑ 3 "-" is 5 − (−3).
// Allowed, and the key-map group says so while it is being set.
TEST_F(PcKeysWindowTest, SecondCalculatorKeyOfAPcKeyIsShownAndBothArePressed) {
  ShowPage(form->OpsTab);
  TKeyMapEditor* group = form->OpsTab->KeysGroup;
  group->KeysComboBox->setCurrentIndex(Minus);
  group->KeysHotKey2->setFocus();
  Tap(Qt::Key_Minus);
  EXPECT_EQ(group->KeysConflict->text(), "Клавиша №2 уже нажимает: «/−/»");
  EXPECT_TRUE(group->KeysConflict->isVisible());
  form->MainPanelClick();
  ASSERT_EQ(form->KeyMap[Minus][1], 189);

  engine->Reset();
  for (Qt::Key key : {Qt::Key_5, Qt::Key_Return, Qt::Key_3, Qt::Key_Minus}) Tap(key);
  EXPECT_EQ(Indicator(), " 8.");
}

}  // namespace
