// The key-map group of the settings page ("Раскладка клавиатуры"): the list of calculator keys
// drawn as their faces, two hot-key fields for the two PC keys of the chosen key, and a line
// that says when a PC key in the fields already presses another calculator key (one PC key may
// press several; the line only makes it visible).
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <functional>

class QAbstractButton;
class QToolButton;
class TCalculator;

// A field that records the next key pressed in it, with Shift, Ctrl and Alt, as one hot-key
// value (virtual-key code + 8192 Shift + 16384 Ctrl + 32768 Alt); empty is 0. Tab and Shift+Tab
// still move the focus, so that the field can be left with the keyboard; the clear button
// empties it.
class THotKeyEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit THotKeyEdit(QWidget* parent = nullptr);

  quint16 HotKey() const { return value_; }
  // The clear button's name and hint for a screen reader: «Очистить: » and the field's hint.
  void NameClearButton();
  QAbstractButton* ClearButton() const;
  void SetHotKey(quint16 value);
  int Tag = 0;

 signals:
  // The value changed: a key recorded, the field cleared or filled by the program.
  void HotKeyChanged();
  // The field lost the focus (KeysHotKeyExit).
  void Exited(THotKeyEdit* field);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  void ShowValue();
  quint16 value_ = 0;
  bool showing_ = false;
  QToolButton* clear_ = nullptr;
};

// Draws the entries of the key list as the face pictures of the keys.
class TKeysComboDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  TKeysComboDelegate(std::function<QPixmap(int tag)> face, QObject* parent);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  std::function<QPixmap(int tag)> face_;
};

// The list of the 30 keys, item index = Tag, each drawn as the key's face.
class TKeysComboBox : public QComboBox {
  Q_OBJECT
 public:
  TKeysComboBox(std::function<QPixmap(int tag)> face, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<QPixmap(int tag)> face_;
};

class TKeyMapEditor : public QGroupBox {
  Q_OBJECT
 public:
  // Edits the calculator's key map; `face` gives the current face picture of a key.
  TKeyMapEditor(TCalculator& calc, std::function<QPixmap(int tag)> face, QWidget* parent = nullptr);

  // Fills the two fields from the map entry of the chosen key (after a file replaced the map).
  void RefillHotKeys();

  // The calculator keys other than the chosen one that the map gives this PC key code, in Tag
  // order; none for 0.
  QList<int> OtherKeysOf(quint16 code) const;

  TKeysComboBox* KeysComboBox = nullptr;
  THotKeyEdit* KeysHotKey = nullptr;   // Tag 0: the first PC key
  THotKeyEdit* KeysHotKey2 = nullptr;  // Tag 1: the second PC key
  // Empty, or which other calculator keys the PC keys in the fields already press.
  QLabel* KeysConflict = nullptr;

 signals:
  // A hot-key field lost the focus (the window clears EditFocused).
  void HotKeyExited();

 private:
  void KeysComboBoxChange();
  void KeysHotKeyExit(THotKeyEdit* field);
  void ShowConflicts();

  TCalculator& calc_;
};
