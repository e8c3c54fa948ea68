/*
 * Lets the user choose a calculator key from a list of key faces and record up to two PC keys that
 * press it. Choosing a key copies its two codes from the settings' key map into the two fields; a
 * key press or the clear button changes only the field's own value, which at once refreshes the
 * warning about other calculator keys using the same code. The code reaches the calculator core
 * when the field loses the focus, filed under the key chosen at that moment and the slot given by
 * the field's Tag. List rows and key tags are the same numbers throughout.
 */
#include "key_map_editor.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolButton>
#include <algorithm>

#include "calculator.h"
#include "key_table.h"
#include "pc_keys.h"
#include "program_listing.h"
#include "settings.h"
#include "zoom.h"

namespace {

QString KeyNameList(const QList<int>& tags) {
  QStringList names;
  // In quotes, so that "." and "−" read as keys.
  for (int tag : tags)
    names << QStringLiteral("«%1»").arg(QString::fromUtf8(keys::Key(tag).Face.Standard));
  return names.join(QStringLiteral(", "));
}

}  // namespace

THotKeyEdit::THotKeyEdit(QWidget* parent) : QLineEdit(parent) {
  // A clear button of its own, laid out with the field at every zoom: the line edit's built-in
  // one keeps the size it was made at and, zoomed, covers the text.
  clear_ = new QToolButton(this);
  clear_->setObjectName(QStringLiteral("ClearButton"));
  clear_->setAutoRaise(true);
  // A click must not take the focus from the field: that would run focusOutEvent and emit Exited
  // with the old code before the text is cleared.
  clear_->setFocusPolicy(Qt::NoFocus);
  clear_->setCursor(Qt::ArrowCursor);
  connect(clear_, &QToolButton::clicked, this, [this] { setText(QString()); });
  connect(this, &QLineEdit::textChanged, clear_,
          [this](const QString& text) { clear_->setVisible(!text.isEmpty()); });
  // A new field is already empty, so no textChanged arrives to hide the button.
  clear_->hide();
  setContextMenuPolicy(Qt::NoContextMenu);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  // Only the clear button changes the text without a key: it empties the field.
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    // ShowValue's own setText lands here too; without this check it would call ShowValue again,
    // and an empty text would zero the value.
    if (showing_) return;
    if (text.isEmpty()) {
      // Zeroed before the signal, since the conflict check it starts reads the field's value.
      value_ = 0;
      emit HotKeyChanged();
    }
    ShowValue();
  });
}

QAbstractButton* THotKeyEdit::ClearButton() const { return clear_; }

// Builds the name from the field's tooltip, so the tooltip has to be set before this call.
void THotKeyEdit::NameClearButton() {
  const QString name = tr("Очистить: ") + toolTip();
  clear_->setAccessibleName(name);
  clear_->setToolTip(name);
}

// The button is a square of the field's inner height at its right end; the text stops before
// it. Its picture is asked for at the size it is shown at.
void THotKeyEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  // At height 19 and width 74 the side is 15, which puts the button at x 57, y 2 with a 13-pixel
  // icon.
  const int side = std::max(8, height() - 4);
  clear_->setGeometry(width() - side - 2, (height() - side) / 2, side, side);
  clear_->setIconSize(QSize(side - 2, side - 2));
  clear_->setIcon(style()->standardIcon(QStyle::SP_LineEditClearButton, nullptr, this));
  setTextMargins(0, 0, side, 0);
}

// Emits even when the value is unchanged, so listeners also run on a plain refill.
void THotKeyEdit::SetHotKey(quint16 value) {
  value_ = value;
  ShowValue();
  emit HotKeyChanged();
}

void THotKeyEdit::ShowValue() {
  showing_ = true;
  setText(pckeys::HotKeyText(value_));
  showing_ = false;
}

void THotKeyEdit::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Tab and Shift+Tab move the focus, but with Ctrl or Alt held they go on to be recorded like
  // other keys.
  if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    event->ignore();  // focus navigation
    return;
  }
  const int vk = pckeys::VkFromEvent(*event);
  // A modifier alone is not a key yet: wait for the key it goes with.
  if (vk == 0 || vk == 16 || vk == 17 || vk == 18) {
    event->accept();
    return;
  }
  // The base class handler is not called, so keys replace the whole value and never edit the text,
  // Backspace and Delete included.
  SetHotKey(pckeys::HotKeyFromEvent(*event));
  event->accept();
}

void THotKeyEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  emit Exited(this);
}

void THotKeyEdit::contextMenuEvent(QContextMenuEvent* event) { event->ignore(); }

void THotKeyEdit::inputMethodEvent(QInputMethodEvent* event) { event->ignore(); }

TKeysComboDelegate::TKeysComboDelegate(std::function<QPixmap(int tag)> face, QObject* parent)
    : QStyledItemDelegate(parent), face_(std::move(face)) {}

QSize TKeysComboDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  const qreal z = zoom::Of(option.widget);
  return QSize(zoom::Scaled(28, z), zoom::Scaled(18, z));
}

void TKeysComboDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  const bool selected = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
  painter->fillRect(option.rect,
                    option.palette.color(selected ? QPalette::Highlight : QPalette::Button));
  if (face_) DrawGlyph(*painter, option.rect.left(), option.rect.top(), face_(index.row()));
}

TKeysComboBox::TKeysComboBox(std::function<QPixmap(int tag)> face, QWidget* parent)
    : QComboBox(parent), face_(std::move(face)) {
  setItemDelegate(new TKeysComboDelegate(face_, this));
  // The entries carry no text because the faces are painted; only their count and order matter, as
  // the row is passed on as the key's tag.
  for (int tag = 0; tag < KeyMapKeys; ++tag) addItem(QString());
  setCurrentIndex(0);
  setMaxVisibleItems(10);
}

void TKeysComboBox::paintEvent(QPaintEvent*) {
  // The closed box shows the chosen key's face on the list's colour, like its entries.
  QStylePainter p(this);
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  opt.currentText.clear();
  opt.currentIcon = QIcon();
  p.drawComplexControl(QStyle::CC_ComboBox, opt);
  const QRect field =
      style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
  p.fillRect(field, palette().color(hasFocus() ? QPalette::Highlight : QPalette::Button));
  if (face_ && currentIndex() >= 0) {
    // Centres a glyph row of 18 units at the current zoom: in a field 24 high at zoom 1 it starts
    // 3 pixels down.
    const int h = zoom::Scaled(18, zoom::Of(this));
    DrawGlyph(p, field.left(), field.top() + (field.height() - h) / 2, face_(currentIndex()));
  }
}

TKeyMapEditor::TKeyMapEditor(TCalculator& calc, std::function<QPixmap(int tag)> face,
                             QWidget* parent)
    : QGroupBox(tr("Раскладка клавиатуры"), parent), calc_(calc) {
  setObjectName(QStringLiteral("KeysGroup"));
  KeysComboBox = new TKeysComboBox(std::move(face), this);
  KeysComboBox->setObjectName(QStringLiteral("KeysComboBox"));
  KeysComboBox->setToolTip(tr("Клавиша калькулятора"));
  KeysComboBox->setGeometry(8, 16, 57, 24);
  KeysHotKey = new THotKeyEdit(this);
  KeysHotKey->setObjectName(QStringLiteral("KeysHotKey"));
  KeysHotKey->setToolTip(tr("Клавиша компьютера №1"));
  KeysHotKey->NameClearButton();
  KeysHotKey->setGeometry(71, 18, 74, 19);
  KeysHotKey->Tag = 0;
  KeysHotKey2 = new THotKeyEdit(this);
  KeysHotKey2->setObjectName(QStringLiteral("KeysHotKey2"));
  KeysHotKey2->setToolTip(tr("Клавиша компьютера №2"));
  KeysHotKey2->NameClearButton();
  KeysHotKey2->setGeometry(152, 18, 74, 19);
  KeysHotKey2->Tag = 1;
  KeysConflict = new QLabel(this);
  KeysConflict->setObjectName(QStringLiteral("KeysConflict"));
  KeysConflict->setGeometry(8, 44, 289, 16);
  // Needs both fields and the conflict label to exist. It runs before the connections, so the
  // first fill triggers no handler and marks nothing as changed.
  RefillHotKeys();

  connect(KeysComboBox, &QComboBox::currentIndexChanged, this, [this] { KeysComboBoxChange(); });
  connect(KeysHotKey, &THotKeyEdit::HotKeyChanged, this, [this] { ShowConflicts(); });
  connect(KeysHotKey2, &THotKeyEdit::HotKeyChanged, this, [this] { ShowConflicts(); });
  connect(KeysHotKey, &THotKeyEdit::Exited, this, [this](THotKeyEdit* f) { KeysHotKeyExit(f); });
  connect(KeysHotKey2, &THotKeyEdit::Exited, this, [this](THotKeyEdit* f) { KeysHotKeyExit(f); });
}

void TKeyMapEditor::RefillHotKeys() {
  const int tag = KeysComboBox->currentIndex();
  if (tag < 0 || tag >= KeyMapKeys) return;
  const TKeyMap& map = calc_.Core().Settings().KeyMap;
  KeysHotKey->SetHotKey(map[tag][0]);
  KeysHotKey2->SetHotKey(map[tag][1]);
  // While connected, the first SetHotKey checks conflicts with the second field still holding the
  // previous key's code; this last call sees both new codes, and during construction it is the
  // only check.
  ShowConflicts();
}

QList<int> TKeyMapEditor::OtherKeysOf(quint16 code) const {
  QList<int> tags;
  // Zero means no PC key; without this return, every key with an empty slot would count as a
  // conflict.
  if (code == 0) return tags;
  const int chosen = KeysComboBox->currentIndex();
  const TKeyMap& map = calc_.Core().Settings().KeyMap;
  for (int tag = 0; tag < KeyMapKeys; ++tag) {
    // The chosen key is skipped, so one code in both its fields gives no warning; another key
    // holding the code in both slots is listed once.
    if (tag != chosen && (map[tag][0] == code || map[tag][1] == code)) tags << tag;
  }
  return tags;
}

void TKeyMapEditor::ShowConflicts() {
  // What the fields hold counts, recorded or not yet stored: the warning comes with the key.
  const QList<int> first = OtherKeysOf(KeysHotKey->HotKey());
  const QList<int> second = OtherKeysOf(KeysHotKey2->HotKey());
  QString text;
  if (!first.isEmpty() && !second.isEmpty()) {
    text = tr("Клавиша №1 уже нажимает: %1; клавиша №2: %2")
               .arg(KeyNameList(first), KeyNameList(second));
  } else if (!first.isEmpty() || !second.isEmpty()) {
    // Just one list is filled here: if only the second field clashes, first is empty, so the text
    // names key 2 and lists second.
    text = tr("Клавиша №%1 уже нажимает: %2")
               .arg(first.isEmpty() ? 2 : 1)
               .arg(KeyNameList(first.isEmpty() ? second : first));
  }
  KeysConflict->setText(text);
  KeysConflict->setToolTip(text);
}

void TKeyMapEditor::KeysComboBoxChange() {
  RefillHotKeys();
  calc_.Core().MarkChanged();
}

void TKeyMapEditor::KeysHotKeyExit(THotKeyEdit* field) {
  // Uses the list's current row, so a field must be left before another key is chosen for its code
  // to go to the right key.
  calc_.Core().SetKeyCode(KeysComboBox->currentIndex(), field->Tag == 0 ? 0 : 1, field->HotKey());
  emit HotKeyExited();
  calc_.Core().MarkChanged();  // leaving a field counts as a change even when the key stayed
}
