// The key-map group: the key list, the two hot-key fields and their way into the map.
#include <gtest/gtest.h>

#include <QTest>

#include "calculator.h"
#include "key_map_editor.h"
#include "machine_access.h"
#include "scripted_dialogs.h"
#include "settings.h"

namespace {

class KeyMapEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    editor = std::make_unique<TKeyMapEditor>(calc, nullptr);
    other = new QLineEdit(editor.get());
    other->setGeometry(232, 18, 60, 19);
    editor->resize(305, 49);
    QObject::connect(editor.get(), &TKeyMapEditor::HotKeyExited, [this] { ++exits; });
    editor->show();
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
  }

  // Focuses a hot-key field, presses one key in it and leaves it.
  void Record(THotKeyEdit* field, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    field->setFocus();
    QTest::keyClick(field, key, mods);
    other->setFocus();
  }

  TScriptedDialogs dialogs;
  TCalculator calc{dialogs};
  TKeyMap& map = TMachineAccess::Settings(calc).KeyMap;
  int exits = 0;
  QLineEdit* other = nullptr;
  std::unique_ptr<TKeyMapEditor> editor;
};

TEST_F(KeyMapEditorTest, StartsOnKeyFWithItsCodes) {
  EXPECT_EQ(editor->title(), "Раскладка клавиатуры");
  EXPECT_EQ(editor->KeysComboBox->count(), 30);
  EXPECT_EQ(editor->KeysComboBox->currentIndex(), 0);
  EXPECT_EQ(editor->KeysHotKey->HotKey(), 81);
  EXPECT_EQ(editor->KeysHotKey2->HotKey(), 0);
  EXPECT_EQ(editor->KeysHotKey->text(), "Q");
  EXPECT_EQ(editor->KeysHotKey2->text(), "");
  EXPECT_TRUE(calc.Core().Saved());
}

TEST_F(KeyMapEditorTest, ChoosingAKeyFillsTheFieldsAndMarksUnsaved) {
  const struct {
    int tag;
    quint16 first, second;
  } cases[] = {{29, 8, 46}, {10, 103, 55}, {23, 220, 0}, {0, 81, 0}};
  for (const auto& c : cases) {
    calc.Core().MarkSaved();
    editor->KeysComboBox->setCurrentIndex(c.tag);
    EXPECT_EQ(editor->KeysHotKey->HotKey(), c.first) << c.tag;
    EXPECT_EQ(editor->KeysHotKey2->HotKey(), c.second) << c.tag;
    EXPECT_FALSE(calc.Core().Saved()) << c.tag;
  }
}

TEST_F(KeyMapEditorTest, RecordedKeysGoIntoTheMapOnLeaving) {
  editor->KeysComboBox->setCurrentIndex(24);  // В↑
  Record(editor->KeysHotKey2, Qt::Key_Space);
  EXPECT_EQ(map[24][1], 32);
  EXPECT_EQ(map[24][0], 13);  // the other field's code stays
  Record(editor->KeysHotKey, Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(map[24][0], 81 + 8192 + 16384);
  EXPECT_EQ(editor->KeysHotKey->text(), "Ctrl+Shift+Q");
  Record(editor->KeysHotKey, Qt::Key_7, Qt::KeypadModifier);
  EXPECT_EQ(map[24][0], 103);
  Record(editor->KeysHotKey, Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(map[24][0], 8 + 32768);
  EXPECT_EQ(exits, 4);
}

TEST_F(KeyMapEditorTest, ModifierAloneRecordsNothingAndTabLeaves) {
  editor->KeysHotKey->setFocus();
  QTest::keyClick(editor->KeysHotKey, Qt::Key_Shift, Qt::ShiftModifier);
  EXPECT_EQ(editor->KeysHotKey->HotKey(), 81);
  QTest::keyClick(editor->KeysHotKey, Qt::Key_Tab);
  EXPECT_FALSE(editor->KeysHotKey->hasFocus());
  EXPECT_EQ(map[0][0], 81);
  EXPECT_EQ(exits, 1);
}

TEST_F(KeyMapEditorTest, LeavingUnchangedStillStoresAndMarksUnsaved) {
  editor->KeysHotKey->setFocus();
  other->setFocus();
  EXPECT_EQ(map[0][0], 81);
  EXPECT_FALSE(calc.Core().Saved());
  EXPECT_EQ(exits, 1);
}

TEST_F(KeyMapEditorTest, ClearingAFieldStoresZero) {
  editor->KeysComboBox->setCurrentIndex(29);
  editor->KeysHotKey2->setFocus();
  editor->KeysHotKey2->clear();  // what the field's clear button does
  other->setFocus();
  EXPECT_EQ(map[29][1], 0);
  EXPECT_EQ(editor->KeysHotKey2->text(), "");
}

TEST_F(KeyMapEditorTest, RefillAfterTheMapWasReplaced) {
  map[0] = {90, 0};
  editor->RefillHotKeys();
  EXPECT_EQ(editor->KeysHotKey->text(), "Z");
  editor->KeysHotKey->setFocus();
  other->setFocus();
  EXPECT_EQ(map[0][0], 90);
}

TEST_F(KeyMapEditorTest, TypingDoesNotEditTheText) {
  editor->KeysHotKey->setFocus();
  QTest::keyClicks(editor->KeysHotKey, QStringLiteral("ab"));
  EXPECT_EQ(editor->KeysHotKey->text(), "B");
  EXPECT_EQ(editor->KeysHotKey->HotKey(), 66);
}

// One PC key may press several calculator keys; the group says so where the key is set.
TEST_F(KeyMapEditorTest, PcKeyThatPressesAnotherKeyIsNamed) {
  EXPECT_EQ(editor->KeysConflict->text(), "") << "the start map gives every PC key one key";
  editor->KeysComboBox->setCurrentIndex(13);  // −
  // The minus of the main block already keys /−/.
  editor->KeysHotKey2->setFocus();
  QTest::keyClick(editor->KeysHotKey2, Qt::Key_Minus);
  EXPECT_EQ(editor->KeysHotKey2->HotKey(), 189);
  EXPECT_EQ(editor->KeysConflict->text(), "Клавиша №2 уже нажимает: «/−/»")
      << "shown as soon as the key is pressed in the field";
  other->setFocus();
  EXPECT_EQ(map[13][1], 189) << "the double mapping is kept";
  EXPECT_EQ(map[27][0], 189);

  // Both fields, and a PC key that presses two other keys.
  map[20][1] = 109;  // keypad minus also keys 1, as a loaded file may have it
  editor->RefillHotKeys();
  EXPECT_EQ(editor->KeysConflict->text(), "Клавиша №1 уже нажимает: «1»; клавиша №2: «/−/»");
  map[26][1] = 109;  // and the point
  editor->KeysComboBox->setCurrentIndex(0);
  editor->KeysComboBox->setCurrentIndex(13);
  EXPECT_EQ(editor->KeysConflict->text(), "Клавиша №1 уже нажимает: «1», «·»; клавиша №2: «/−/»");

  // From the other side the same clash shows too; a key without one shows nothing.
  editor->KeysComboBox->setCurrentIndex(27);
  EXPECT_EQ(editor->KeysConflict->text(), "Клавиша №1 уже нажимает: «−»");
  editor->KeysComboBox->setCurrentIndex(24);
  EXPECT_EQ(editor->KeysConflict->text(), "");

  // Clearing the field clears the warning.
  editor->KeysComboBox->setCurrentIndex(13);
  editor->KeysHotKey2->clear();
  EXPECT_EQ(editor->KeysConflict->text(), "Клавиша №1 уже нажимает: «1», «·»");
}

}  // namespace
