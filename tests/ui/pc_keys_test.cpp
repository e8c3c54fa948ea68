// PC keys: their virtual-key codes, the keyboard handler pressing calculator keys, and the
// window's key handler with the default map and with edited maps.
#include "pc_keys.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <vector>

#include "key_map_editor.h"
#include "machine_access.h"
#include "memory_tab.h"
#include "notation_radios.h"
#include "settings.h"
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
    if (!form->UpPanel()->MenuButton()->isChecked()) form->UpPanel()->MenuButton()->click();
    form->MenuPages()->setCurrentWidget(page);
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
  TMachineAccess::Settings(*calc).KeyMap[Clear][1] = 13;
  Tap(Qt::Key_4);
  Tap(Qt::Key_Return);
  EXPECT_EQ(engine->Y, 4);  // В↑ ran first
  EXPECT_EQ(engine->X, 0);  // then СХ
}

// A code recorded with a modifier presses its key with that modifier only, and the plain key
// keeps its own: Shift+7 on ↔ leaves 7 keying 7; Alt+W on F leaves W keying ШГ→. Shift with a
// key the map does not record with Shift is the plain key; Ctrl or Alt with one presses nothing.
TEST_F(PcKeysWindowTest, ModifierCodeMatchesWithItsModifierOnly) {
  TMachineAccess::Settings(*calc).KeyMap[Swap][1] = pckeys::ShiftBit + '7';
  TMachineAccess::Settings(*calc).KeyMap[F][1] = pckeys::AltBit + 'W';
  const struct {
    const char* what;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    double x, y;
    int fShift;
  } cases[] = {
      {"Shift+7 swaps",
       {{Qt::Key_2, {}},
        {Qt::Key_Return, {}},
        {Qt::Key_3, {}},
        {Qt::Key_Ampersand, Qt::ShiftModifier}},
       2,
       3,
       0},
      {"7 stays 7", {{Qt::Key_7, {}}}, 7, 0, 0},
      {"Alt+W is F", {{Qt::Key_W, Qt::AltModifier}}, 0, 0, 1},
      {"Shift+Q is Q", {{Qt::Key_Q, Qt::ShiftModifier}}, 0, 0, 1},
      {"Ctrl+4 presses nothing", {{Qt::Key_4, Qt::ControlModifier}}, 0, 0, 0},
      {"Alt+7 presses nothing", {{Qt::Key_7, Qt::AltModifier}}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine->Reset();
    for (const auto& [key, mods] : c.keys) Tap(key, mods);
    EXPECT_EQ(engine->X, c.x);
    EXPECT_EQ(engine->Y, c.y);
    EXPECT_EQ(engine->FShift, c.fShift);
  }
}

// Without a keypad: 7 В↑ 2 then +, −, ×, ÷ on the main block (Shift+=, Shift+−, Shift+8, /),
// while = still keys ВП and − /−/.
TEST_F(PcKeysWindowTest, DefaultMapDoesArithmeticWithoutAKeypad) {
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    double x;
  } cases[] = {{Qt::Key_Plus, Qt::ShiftModifier, 9},
               {Qt::Key_Underscore, Qt::ShiftModifier, 5},
               {Qt::Key_Asterisk, Qt::ShiftModifier, 14},
               {Qt::Key_Slash, Qt::NoModifier, 3.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(QKeySequence(int(c.key)).toString().toStdString());
    engine->Reset();
    for (Qt::Key k : {Qt::Key_7, Qt::Key_Return, Qt::Key_2}) Tap(k);
    Tap(c.key, c.mods);
    EXPECT_EQ(engine->X, c.x);
    EXPECT_EQ(engine->Y, 0) << "the operation took both numbers";
    EXPECT_FALSE(form->Key(Plus)->isDown() || form->Key(Minus)->isDown() ||
                 form->Key(Multiply)->isDown() || form->Key(Divide)->isDown());
  }
  engine->Reset();
  for (Qt::Key k : {Qt::Key_2, Qt::Key_Equal, Qt::Key_3, Qt::Key_Minus}) Tap(k);
  EXPECT_EQ(Indicator(), " 2.       -03") << "= is ВП and − is /−/";
  // No PC key of the default map presses two calculator keys.
  const TKeyMap map = DefaultKeyMap();
  std::vector<uint16_t> codes;
  for (const auto& pair : map)
    for (uint16_t code : pair)
      if (code) codes.push_back(code);
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end());
}

// Shift may come up before the key: the key held with it comes up all the same.
TEST_F(PcKeysWindowTest, ShiftedKeyComesUpWhateverGoesUpFirst) {
  QTest::keyPress(form->windowHandle(), Qt::Key_Asterisk, Qt::ShiftModifier);
  EXPECT_TRUE(form->Key(Multiply)->isDown());
  EXPECT_FALSE(form->Key(D8)->isDown());
  QTest::keyRelease(form->windowHandle(), Qt::Key_8, Qt::NoModifier);
  EXPECT_FALSE(form->Key(Multiply)->isDown());
}

// Each key's tooltip ends with the PC keys that press it, and follows an edited map.
TEST_F(PcKeysWindowTest, KeyTooltipNamesItsPcKeys) {
  EXPECT_TRUE(form->Key(Plus)->toolTip().endsWith("Клавиши компьютера: Num +, Shift+="))
      << form->Key(Plus)->toolTip().toStdString();
  EXPECT_TRUE(form->Key(Divide)->toolTip().endsWith("Клавиши компьютера: Num /, /"));
  EXPECT_TRUE(form->Key(D7)->toolTip().endsWith("Клавиши компьютера: Num 7, 7"));
  calc->Core().SetKeyCode(F, 1, pckeys::CtrlBit + 'J');
  EXPECT_TRUE(form->Key(F)->toolTip().endsWith("Клавиши компьютера: Q, Ctrl+J"))
      << form->Key(F)->toolTip().toStdString();
  calc->Core().SetKeyCode(F, 0, 0);
  calc->Core().SetKeyCode(F, 1, 0);
  EXPECT_FALSE(form->Key(F)->toolTip().contains("Клавиши компьютера"));
}

TEST_F(PcKeysWindowTest, FocusedFieldKeepsItsKeys) {
  ShowPage(form->MemoTab());
  QLineEdit* y = form->MemoTab()->EditY();
  y->setFocus();
  ASSERT_TRUE(y->hasFocus());
  EXPECT_EQ(form->EditFocused(), 1);
  y->selectAll();
  Tap(Qt::Key_5);
  EXPECT_EQ(y->text(), "5");
  EXPECT_EQ(engine->Y, 5);
  EXPECT_EQ(engine->X, 0);  // the calculator's 5 was not keyed
  EXPECT_FALSE(form->Key(D5)->isDown());

  form->MainPanelClick();  // a click on the bare face takes the focus back
  EXPECT_EQ(form->EditFocused(), 0);
  Tap(Qt::Key_5);
  EXPECT_EQ(engine->X, 5);
}

TEST_F(PcKeysWindowTest, SettingsControlsKeepKeysToo) {
  ShowPage(form->OpsTab());
  for (QWidget* w : std::initializer_list<QWidget*>{form->OpsTab()->KeysRadio()->Item(0),
                                                    form->OpsTab()->KeysGroup()->KeysComboBox,
                                                    form->OpsTab()->SpeedUpDown()}) {
    w->setFocus();
    EXPECT_EQ(form->EditFocused(), 1) << w->metaObject()->className();
    form->MainPanelClick();
    EXPECT_EQ(form->EditFocused(), 0);
  }
}

TEST_F(PcKeysWindowTest, RecordedHotKeyDrivesTheCalculator) {
  ShowPage(form->OpsTab());
  TKeyMapEditor* group = form->OpsTab()->KeysGroup();
  group->KeysComboBox->setCurrentIndex(D9);
  group->KeysHotKey2->setFocus();
  EXPECT_EQ(form->EditFocused(), 1);
  Tap(Qt::Key_N);  // recorded, and no calculator key pressed
  EXPECT_EQ(engine->X, 0);
  form->MainPanelClick();
  EXPECT_EQ(form->EditFocused(), 0);
  EXPECT_EQ(calc->Core().Settings().KeyMap[D9][1], 'N');
  EXPECT_FALSE(calc->Core().Saved());
  Tap(Qt::Key_N);
  EXPECT_EQ(engine->X, 9);
}

// The main-block minus as a second key of − keeps keying /−/ as well: 5 В↑ 3 "-" is 5 − (−3).
// Allowed, and the key-map group says so while it is being set.
TEST_F(PcKeysWindowTest, SecondCalculatorKeyOfAPcKeyIsShownAndBothArePressed) {
  ShowPage(form->OpsTab());
  TKeyMapEditor* group = form->OpsTab()->KeysGroup();
  group->KeysComboBox->setCurrentIndex(Minus);
  group->KeysHotKey2->setFocus();
  Tap(Qt::Key_Minus);
  EXPECT_EQ(group->KeysConflict->text(), "Клавиша №2 уже нажимает: «/−/»");
  EXPECT_TRUE(group->KeysConflict->isVisible());
  form->MainPanelClick();
  ASSERT_EQ(calc->Core().Settings().KeyMap[Minus][1], 189);

  engine->Reset();
  for (Qt::Key key : {Qt::Key_5, Qt::Key_Return, Qt::Key_3, Qt::Key_Minus}) Tap(key);
  EXPECT_EQ(Indicator(), " 8.");
}

}  // namespace

namespace {

struct XCase {
  quint32 xkeycode;
  int vk;
  const char* key;
};

TEST(VirtualKeys, XKeycodesByPosition) {
  const XCase cases[] = {
      {24, 81, "Q (Й on a Russian layout)"},
      {25, 87, "W"},
      {38, 65, "A"},
      {10, 49, "1"},
      {16, 55, "7"},
      {19, 48, "0"},
      {20, 189, "minus of the main block"},
      {21, 187, "equals and plus"},
      {22, 8, "Backspace"},
      {36, 13, "Enter"},
      {51, 220, "backslash"},
      {60, 190, "full stop (Ю)"},
      {59, 188, "comma (Б)"},
      {119, 46, "Delete"},
      {104, 13, "keypad Enter"},
      {63, 106, "keypad *"},
      {82, 109, "keypad -"},
      {86, 107, "keypad +"},
      {106, 111, "keypad /"},
      {79, 103, "keypad 7"},
      {90, 96, "keypad 0"},
      {91, 110, "keypad point"},
      {67, 112, "F1"},
      {95, 122, "F11"},
      {9, 27, "Esc"},
      {0, 0, "no key"},
      {7, 0, "below the table"},
      {8 + 128, 0, "above the table"},
  };
  for (const XCase& c : cases) {
    EXPECT_EQ(pckeys::VkFromXKeycode(c.xkeycode, true), c.vk) << c.key;
  }
}

TEST(VirtualKeys, KeypadWithoutNumLockGivesNavigationKeys) {
  const XCase cases[] = {
      {79, 36, "Home"},         {80, 38, "Up"},    {81, 33, "Page Up"}, {83, 37, "Left"},
      {84, 12, "Clear"},        {85, 39, "Right"}, {87, 35, "End"},     {88, 40, "Down"},
      {89, 34, "Page Down"},    {90, 45, "Ins"},   {91, 46, "Del"},     {82, 109, "keypad - stays"},
      {24, 81, "letters stay"},
  };
  for (const XCase& c : cases) {
    EXPECT_EQ(pckeys::VkFromXKeycode(c.xkeycode, false), c.vk) << c.key;
  }
}

struct QtCase {
  int key;
  Qt::KeyboardModifiers mods;
  int vk;
};

TEST(VirtualKeys, QtKeysWhereNoScanCodeExists) {
  const Qt::KeyboardModifiers none = Qt::NoModifier, pad = Qt::KeypadModifier;
  const QtCase cases[] = {
      {Qt::Key_Q, none, 81},
      {Qt::Key_Q, Qt::ShiftModifier, 81},
      {Qt::Key_7, none, 55},
      {Qt::Key_7, pad, 103},
      {Qt::Key_0, pad, 96},
      {Qt::Key_Minus, none, 189},
      {Qt::Key_Underscore, none, 189},
      {Qt::Key_Minus, pad, 109},
      {Qt::Key_Plus, pad, 107},
      {Qt::Key_Plus, none, 187},
      {Qt::Key_Equal, none, 187},
      {Qt::Key_Asterisk, pad, 106},
      {Qt::Key_Asterisk, none, 56},
      {Qt::Key_Slash, pad, 111},
      {Qt::Key_Slash, none, 191},
      {Qt::Key_Period, pad, 110},
      {Qt::Key_Comma, pad, 110},
      {Qt::Key_Period, none, 190},
      {Qt::Key_Greater, none, 190},
      {Qt::Key_Enter, pad, 13},
      {Qt::Key_Return, none, 13},
      {Qt::Key_Backspace, none, 8},
      {Qt::Key_Delete, none, 46},
      {Qt::Key_Backslash, none, 220},
      {Qt::Key_Bar, none, 220},
      {Qt::Key_Exclam, none, 49},
      {Qt::Key_F5, none, 116},
      {Qt::Key_Home, pad, 36},
      {0x0419, none, 81},   // Й
      {0x0424, none, 65},   // Ф
      {0x042E, none, 190},  // Ю
      {0x0401, none, 192},  // Ё
      {Qt::Key_unknown, none, 0},
  };
  for (const QtCase& c : cases) {
    EXPECT_EQ(pckeys::VkFromQtKey(c.key, c.mods), c.vk) << std::hex << c.key;
  }
}

TEST(VirtualKeys, EventsUseTheScanCodeWhenItIsAnXKeycode) {
  // The Й key of a Russian layout: Qt reports the Cyrillic letter, the scan code says Q.
  QKeyEvent cyr(QEvent::KeyPress, 0x0419, Qt::NoModifier, 24, 0x6ca, 0, QStringLiteral("й"));
  EXPECT_EQ(pckeys::VkFromEvent(cyr, true), 81);
  // Keypad 7 with NumLock on reports the digit, with NumLock off Home.
  QKeyEvent pad7(QEvent::KeyPress, Qt::Key_7, Qt::KeypadModifier, 79, 0, 0, QStringLiteral("7"));
  EXPECT_EQ(pckeys::VkFromEvent(pad7, true), 103);
  QKeyEvent padHome(QEvent::KeyPress, Qt::Key_Home, Qt::KeypadModifier, 79, 0, 0);
  EXPECT_EQ(pckeys::VkFromEvent(padHome, true), 36);
  // A key the table does not know falls back to the Qt key.
  QKeyEvent odd(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, 200, 0, 0);
  EXPECT_EQ(pckeys::VkFromEvent(odd, true), 81);
  // Without X keycodes (or without a scan code) the Qt key decides.
  QKeyEvent noScan(QEvent::KeyPress, Qt::Key_Minus, Qt::KeypadModifier, 0, 0, 0);
  EXPECT_EQ(pckeys::VkFromEvent(noScan, true), 109);
  EXPECT_EQ(pckeys::VkFromEvent(cyr, false), 81);
  QKeyEvent latinOnRu(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, 24, 0, 0);
  EXPECT_EQ(pckeys::VkFromEvent(latinOnRu, false), 87);  // the platform's word, not the table
}

TEST(VirtualKeys, HotKeyText) {
  EXPECT_EQ(pckeys::HotKeyText(0), "");
  EXPECT_EQ(pckeys::HotKeyText(81), "Q");
  EXPECT_EQ(pckeys::HotKeyText(90), "Z");
  EXPECT_EQ(pckeys::HotKeyText(103), "Num 7");
  EXPECT_EQ(pckeys::HotKeyText(81 + 8192 + 16384), "Ctrl+Shift+Q");
  EXPECT_EQ(pckeys::HotKeyText(13 + 32768), "Alt+Enter");
  EXPECT_EQ(pckeys::HotKeyText(8), "Backspace");
}

// A window with 30 plain buttons standing in for the calculator keys; clicks are recorded.
class PcKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(300, 200);
    for (int tag = 0; tag < 30; ++tag) {
      buttons[tag] = new QPushButton(QString::number(tag), &window);
      buttons[tag]->setGeometry(10 + 40 * (tag % 5), 10 + 25 * (tag / 5), 32, 22);
      buttons[tag]->setFocusPolicy(Qt::NoFocus);
      QObject::connect(buttons[tag], &QPushButton::clicked, [this, tag] { clicks.push_back(tag); });
    }
    field = new QLineEdit(&window);
    field->setGeometry(220, 10, 60, 20);
    keyboard = std::make_unique<TPcKeyboard>(map, [this](int tag) { return buttons[tag]; });
    keyboard->TrackFocus(field);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    keyboard->AttachTo(&window);
    window.setFocus();
  }

  // Sends a key press and release to the platform window, as a real key arrives.
  void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyPress(window.windowHandle(), key, mods);
  }
  void Release(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyRelease(window.windowHandle(), key, mods);
  }
  void Tap(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Press(key, mods);
    Release(key, mods);
  }

  TKeyMap map = DefaultKeyMap();
  QWidget window;
  std::array<QPushButton*, 30> buttons{};
  QLineEdit* field = nullptr;
  std::unique_ptr<TPcKeyboard> keyboard;
  std::vector<int> clicks;
};

struct MappedKey {
  Qt::Key key;
  Qt::KeyboardModifiers mods;
  int tag;
};

TEST_F(PcKeyboardTest, DefaultMapPressesTheKeys) {
  const MappedKey cases[] = {
      {Qt::Key_7, Qt::KeypadModifier, 10},  // both keys of a digit
      {Qt::Key_7, Qt::NoModifier, 10},
      {Qt::Key_0, Qt::KeypadModifier, 25},
      {Qt::Key_0, Qt::NoModifier, 25},
      {Qt::Key_Backspace, Qt::NoModifier, 29},  // both keys of СХ
      {Qt::Key_Delete, Qt::NoModifier, 29},
      {Qt::Key_Return, Qt::NoModifier, 24},  // В↑
      {Qt::Key_Enter, Qt::KeypadModifier, 24},
      {Qt::Key_Q, Qt::NoModifier, 0},
      {Qt::Key_Q, Qt::ShiftModifier, 0},  // modifiers held are not looked at
      {Qt::Key_A, Qt::NoModifier, 5},
      {Qt::Key_G, Qt::NoModifier, 9},
      {Qt::Key_Minus, Qt::KeypadModifier, 13},
      {Qt::Key_Minus, Qt::NoModifier, 27},  // /−/
      {Qt::Key_Equal, Qt::NoModifier, 28},  // ВП
      {Qt::Key_Period, Qt::KeypadModifier, 26},
      {Qt::Key_Period, Qt::NoModifier, 26},
      {Qt::Key_Backslash, Qt::NoModifier, 23},
      {Qt::Key_Asterisk, Qt::KeypadModifier, 19},
      {Qt::Key_Slash, Qt::KeypadModifier, 14},
  };
  for (const MappedKey& c : cases) {
    clicks.clear();
    Tap(c.key, c.mods);
    EXPECT_EQ(clicks, std::vector<int>{c.tag}) << std::hex << c.key;
  }
  clicks.clear();
  Tap(Qt::Key_Z);
  Tap(Qt::Key_Space);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(PcKeyboardTest, OneKeyPressesEveryMatchColumnByColumn) {
  // 8 is the second key of the 8 key (column 1, row 2); give it also to БП (column 3, row 1)
  // and to F (column 0, row 0).
  map[8][0] = 56;
  map[0][1] = 56;
  Tap(Qt::Key_8);
  EXPECT_EQ(clicks, (std::vector<int>{0, 11, 8}));
}

TEST_F(PcKeyboardTest, CodeWithAModifierMatchesWithItOnly) {
  map[0][0] = 81 + 16384;  // recorded as Ctrl+Q
  Tap(Qt::Key_Q);
  EXPECT_TRUE(clicks.empty());
  Tap(Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(clicks, std::vector<int>{0});
}

TEST_F(PcKeyboardTest, KeyStaysDownWhileHeldAndRepeats) {
  Press(Qt::Key_5);
  EXPECT_EQ(clicks, std::vector<int>{16});
  EXPECT_TRUE(buttons[16]->isDown());
  // Automatic repeat: X sends release/press pairs marked as repeats.
  QKeyEvent rel(QEvent::KeyRelease, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"), true);
  QKeyEvent rep(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"), true);
  QCoreApplication::sendEvent(window.windowHandle(), &rel);
  EXPECT_TRUE(buttons[16]->isDown());
  QCoreApplication::sendEvent(window.windowHandle(), &rep);
  EXPECT_EQ(clicks, (std::vector<int>{16, 16}));
  EXPECT_TRUE(buttons[16]->isDown());
  Release(Qt::Key_5);
  EXPECT_FALSE(buttons[16]->isDown());
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(PcKeyboardTest, FocusedFieldKeepsItsKeys) {
  field->setFocus();
  ASSERT_TRUE(field->hasFocus());
  EXPECT_EQ(keyboard->EditFocused(), 1);
  Tap(Qt::Key_5);
  Tap(Qt::Key_Backspace);
  Tap(Qt::Key_7, Qt::KeypadModifier);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(field->text(), "7");  // the field got every key: 5, Backspace, 7

  window.setFocus();  // leaving the field gives the keys back to the calculator
  EXPECT_EQ(keyboard->EditFocused(), 0);
  Tap(Qt::Key_5);
  EXPECT_EQ(clicks, std::vector<int>{16});
}

TEST_F(PcKeyboardTest, FocusInOnlyControlsLeaveTheFlagSet) {
  auto* hot = new QLineEdit(&window);
  hot->show();
  keyboard->TrackFocusInOnly(hot);
  hot->setFocus();
  EXPECT_EQ(keyboard->EditFocused(), 1);
  window.setFocus();
  EXPECT_EQ(keyboard->EditFocused(), 1);  // its own leave handler clears it
}

}  // namespace

namespace {

TEST_F(PcKeyboardTest, HeldKeyComesUpAfterTheFocusMovedToAField) {
  Press(Qt::Key_5);
  ASSERT_TRUE(buttons[16]->isDown());
  field->setFocus();
  ASSERT_EQ(keyboard->EditFocused(), 1);
  Release(Qt::Key_5);
  EXPECT_FALSE(buttons[16]->isDown());
  EXPECT_EQ(clicks, std::vector<int>{16});
}

TEST_F(PcKeyboardTest, ReleaseAllLetsGoOfHeldKeysOnly) {
  buttons[3]->setDown(true);  // held by the mouse, not by a PC key
  Press(Qt::Key_7, Qt::KeypadModifier);
  Press(Qt::Key_Q);
  keyboard->ReleaseAll();
  EXPECT_FALSE(buttons[10]->isDown());
  EXPECT_FALSE(buttons[0]->isDown());
  EXPECT_TRUE(buttons[3]->isDown());
}

}  // namespace
