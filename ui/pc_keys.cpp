#include "pc_keys.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace pckeys {

namespace {

// Windows virtual-key codes used below.
// clang-format off
enum : int {
  VK_BACK = 8, VK_TAB = 9, VK_CLEAR = 12, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17,
  VK_MENU = 18, VK_PAUSE = 19, VK_CAPITAL = 20, VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33,
  VK_NEXT = 34, VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39,
  VK_DOWN = 40, VK_SNAPSHOT = 44, VK_INSERT = 45, VK_DELETE = 46, VK_LWIN = 91, VK_RWIN = 92,
  VK_APPS = 93, VK_NUMPAD0 = 96, VK_MULTIPLY = 106, VK_ADD = 107, VK_SUBTRACT = 109,
  VK_DECIMAL = 110, VK_DIVIDE = 111, VK_F1 = 112, VK_NUMLOCK = 144, VK_SCROLL = 145,
  VK_OEM_1 = 186, VK_OEM_PLUS = 187, VK_OEM_COMMA = 188, VK_OEM_MINUS = 189,
  VK_OEM_PERIOD = 190, VK_OEM_2 = 191, VK_OEM_3 = 192, VK_OEM_4 = 219, VK_OEM_5 = 220,
  VK_OEM_6 = 221, VK_OEM_7 = 222, VK_OEM_102 = 226,
};

// Linux evdev codes 0..127 to virtual-key codes (the X keycode is the evdev code + 8).
// Keypad keys hold their NumLock-on code here; KeypadNavigation gives the other one.
constexpr unsigned char EvdevToVk[128] = {
    // 0: reserved, Esc, 1..0, -, =, Backspace, Tab
    0, VK_ESCAPE, '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', VK_OEM_MINUS, VK_OEM_PLUS,
    VK_BACK, VK_TAB,
    // 16: Q..P, [, ], Enter, left Ctrl
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', VK_OEM_4, VK_OEM_6, VK_RETURN, VK_CONTROL,
    // 30: A..L, ;, ', `, left Shift, backslash
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', VK_OEM_1, VK_OEM_7, VK_OEM_3, VK_SHIFT,
    VK_OEM_5,
    // 44: Z..M, comma, period, slash, right Shift, keypad *, left Alt, Space, CapsLock
    'Z', 'X', 'C', 'V', 'B', 'N', 'M', VK_OEM_COMMA, VK_OEM_PERIOD, VK_OEM_2, VK_SHIFT,
    VK_MULTIPLY, VK_MENU, VK_SPACE, VK_CAPITAL,
    // 59: F1..F10, NumLock, ScrollLock
    VK_F1, VK_F1 + 1, VK_F1 + 2, VK_F1 + 3, VK_F1 + 4, VK_F1 + 5, VK_F1 + 6, VK_F1 + 7,
    VK_F1 + 8, VK_F1 + 9, VK_NUMLOCK, VK_SCROLL,
    // 71: keypad 7 8 9 - 4 5 6 + 1 2 3 0 .
    VK_NUMPAD0 + 7, VK_NUMPAD0 + 8, VK_NUMPAD0 + 9, VK_SUBTRACT, VK_NUMPAD0 + 4, VK_NUMPAD0 + 5,
    VK_NUMPAD0 + 6, VK_ADD, VK_NUMPAD0 + 1, VK_NUMPAD0 + 2, VK_NUMPAD0 + 3, VK_NUMPAD0,
    VK_DECIMAL,
    // 84: -, Zenkaku, the 102nd key (left of Z), F11, F12, then Japanese keys up to 95
    0, 0, VK_OEM_102, VK_F1 + 10, VK_F1 + 11, 0, 0, 0, 0, 0, 0, 0,
    // 96: keypad Enter, right Ctrl, keypad /, SysRq, right Alt, line feed
    VK_RETURN, VK_CONTROL, VK_DIVIDE, VK_SNAPSHOT, VK_MENU, 0,
    // 102: Home, Up, PageUp, Left, Right, End, Down, PageDown, Insert, Delete
    VK_HOME, VK_UP, VK_PRIOR, VK_LEFT, VK_RIGHT, VK_END, VK_DOWN, VK_NEXT, VK_INSERT, VK_DELETE,
    // 112: macro, mute, volume down, volume up, power, keypad =, keypad +-, Pause
    0, 0, 0, 0, 0, 0, 0, VK_PAUSE,
    // 120: scale, keypad comma, Hangeul, Hanja, Yen, left Meta, right Meta, Compose
    0, 0, 0, 0, 0, VK_LWIN, VK_RWIN, VK_APPS,
};
// clang-format on

// Keypad keys with NumLock off report navigation codes, as on Windows: evdev code, code.
// clang-format off
constexpr int KeypadNavigation[][2] = {
    {71, VK_HOME}, {72, VK_UP},    {73, VK_PRIOR}, {75, VK_LEFT},   {76, VK_CLEAR},
    {77, VK_RIGHT}, {79, VK_END},  {80, VK_DOWN},  {81, VK_NEXT},   {82, VK_INSERT},
    {83, VK_DELETE},
};
// clang-format on

// The PC keys that have a name of their own: the code, the name a hot-key field shows, and the
// Qt keys that report the key (a main-block key reports its unshifted and its shifted symbol,
// as printed on a US keyboard).
struct TNamedKey {
  int Vk;
  const char* Name;
  int Qt[2];
};
// clang-format off
constexpr TNamedKey NamedKeys[] = {
    {VK_BACK, "Backspace", {Qt::Key_Backspace}},
    {VK_TAB, "Tab", {Qt::Key_Tab, Qt::Key_Backtab}},
    {VK_CLEAR, "Clear", {Qt::Key_Clear}},
    {VK_RETURN, "Enter", {Qt::Key_Return, Qt::Key_Enter}},
    {VK_SHIFT, "Shift", {Qt::Key_Shift}},
    {VK_CONTROL, "Ctrl", {Qt::Key_Control}},
    {VK_MENU, "Alt", {Qt::Key_Alt}},
    {VK_PAUSE, "Pause", {Qt::Key_Pause}},
    {VK_CAPITAL, "Caps Lock", {Qt::Key_CapsLock}},
    {VK_ESCAPE, "Esc", {Qt::Key_Escape}},
    {VK_SPACE, "Space", {Qt::Key_Space}},
    {VK_PRIOR, "Page Up", {Qt::Key_PageUp}},
    {VK_NEXT, "Page Down", {Qt::Key_PageDown}},
    {VK_END, "End", {Qt::Key_End}},
    {VK_HOME, "Home", {Qt::Key_Home}},
    {VK_LEFT, "Left", {Qt::Key_Left}},
    {VK_UP, "Up", {Qt::Key_Up}},
    {VK_RIGHT, "Right", {Qt::Key_Right}},
    {VK_DOWN, "Down", {Qt::Key_Down}},
    {VK_SNAPSHOT, "Print", {Qt::Key_Print}},
    {VK_INSERT, "Ins", {Qt::Key_Insert}},
    {VK_DELETE, "Del", {Qt::Key_Delete}},
    {VK_LWIN, "Win", {Qt::Key_Meta}},
    {VK_RWIN, "Right Win", {}},
    {VK_APPS, "Menu", {Qt::Key_Menu}},
    {VK_NUMLOCK, "Num Lock", {Qt::Key_NumLock}},
    {VK_SCROLL, "Scroll Lock", {Qt::Key_ScrollLock}},
    // The keypad's operators come with the keypad modifier (KeypadKeys).
    {VK_MULTIPLY, "Num *", {}},
    {VK_ADD, "Num +", {}},
    {VK_SUBTRACT, "Num -", {}},
    {VK_DECIMAL, "Num .", {}},
    {VK_DIVIDE, "Num /", {}},
    {VK_OEM_1, ";", {Qt::Key_Semicolon, Qt::Key_Colon}},
    {VK_OEM_PLUS, "=", {Qt::Key_Equal, Qt::Key_Plus}},
    {VK_OEM_COMMA, ",", {Qt::Key_Comma, Qt::Key_Less}},
    {VK_OEM_MINUS, "-", {Qt::Key_Minus, Qt::Key_Underscore}},
    {VK_OEM_PERIOD, ".", {Qt::Key_Period, Qt::Key_Greater}},
    {VK_OEM_2, "/", {Qt::Key_Slash, Qt::Key_Question}},
    {VK_OEM_3, "`", {Qt::Key_QuoteLeft, Qt::Key_AsciiTilde}},
    {VK_OEM_4, "[", {Qt::Key_BracketLeft, Qt::Key_BraceLeft}},
    {VK_OEM_5, "\\", {Qt::Key_Backslash, Qt::Key_Bar}},
    {VK_OEM_6, "]", {Qt::Key_BracketRight, Qt::Key_BraceRight}},
    {VK_OEM_7, "'", {Qt::Key_Apostrophe, Qt::Key_QuoteDbl}},
    {VK_OEM_102, "<>", {}},
};

// Keys with the keypad modifier that have codes of their own; the keypad's Enter and its
// navigation keys share the main block's. A Russian layout's keypad point is a comma.
constexpr int KeypadKeys[][2] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},    {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL},    {Qt::Key_Comma, VK_DECIMAL}, {Qt::Key_Slash, VK_DIVIDE},
    {Qt::Key_Clear, VK_CLEAR},
};

// The shifted digits of the main block name the digit's key: ) ! @ # $ % ^ & * ( over 0..9.
constexpr int ShiftedDigits[10] = {
    Qt::Key_ParenRight, Qt::Key_Exclam,      Qt::Key_At,        Qt::Key_NumberSign,
    Qt::Key_Dollar,     Qt::Key_Percent,     Qt::Key_AsciiCircum, Qt::Key_Ampersand,
    Qt::Key_Asterisk,   Qt::Key_ParenLeft,
};
// clang-format on

// Russian letters (upper case, as Qt reports them) on the Latin key that carries them in the
// standard ЙЦУКЕН layout.
struct CyrKey {
  char16_t letter;
  int vk;
};
// clang-format off
constexpr CyrKey Cyrillic[] = {
    {u'Й', 'Q'}, {u'Ц', 'W'}, {u'У', 'E'}, {u'К', 'R'}, {u'Е', 'T'}, {u'Н', 'Y'},
    {u'Г', 'U'}, {u'Ш', 'I'}, {u'Щ', 'O'}, {u'З', 'P'}, {u'Х', VK_OEM_4}, {u'Ъ', VK_OEM_6},
    {u'Ф', 'A'}, {u'Ы', 'S'}, {u'В', 'D'}, {u'А', 'F'}, {u'П', 'G'}, {u'Р', 'H'},
    {u'О', 'J'}, {u'Л', 'K'}, {u'Д', 'L'}, {u'Ж', VK_OEM_1}, {u'Э', VK_OEM_7},
    {u'Я', 'Z'}, {u'Ч', 'X'}, {u'С', 'C'}, {u'М', 'V'}, {u'И', 'B'}, {u'Т', 'N'},
    {u'Ь', 'M'}, {u'Б', VK_OEM_COMMA}, {u'Ю', VK_OEM_PERIOD}, {u'Ё', VK_OEM_3},
};
// clang-format on

}  // namespace

int VkFromXKeycode(quint32 xkeycode, bool numLock) {
  if (xkeycode < 8 || xkeycode >= 8 + 128) return 0;
  const int evdev = int(xkeycode) - 8;
  if (!numLock) {
    for (const auto& [key, vk] : KeypadNavigation) {
      if (key == evdev) return vk;
    }
  }
  return EvdevToVk[evdev];
}

int VkFromQtKey(int key, Qt::KeyboardModifiers modifiers) {
  const bool keypad = modifiers & Qt::KeypadModifier;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;  // Qt letters are upper-case ASCII
  if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    return keypad ? VK_NUMPAD0 + (key - Qt::Key_0) : key;
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + (key - Qt::Key_F1);
  if (keypad) {
    for (const auto& [qt, vk] : KeypadKeys) {
      if (qt == key) return vk;
    }
  }
  for (int digit = 0; digit < 10; ++digit) {
    if (ShiftedDigits[digit] == key) return '0' + digit;
  }
  for (const TNamedKey& k : NamedKeys) {
    if (key != 0 && (k.Qt[0] == key || k.Qt[1] == key)) return k.Vk;
  }
  for (const CyrKey& c : Cyrillic) {
    if (key == int(c.letter)) return c.vk;
  }
  return 0;
}

bool PlatformHasXKeycodes() {
  const QString p = QGuiApplication::platformName();
  return p == QLatin1String("xcb") || p.startsWith(QLatin1String("wayland"));
}

int VkFromEvent(const QKeyEvent& event) { return VkFromEvent(event, PlatformHasXKeycodes()); }

int VkFromEvent(const QKeyEvent& event, bool scanCodesAreXKeycodes) {
  const quint32 scan = event.nativeScanCode();
  if (scan != 0 && scanCodesAreXKeycodes) {
    // NumLock state as the key itself reports it: a keypad digit or point means NumLock on.
    const int key = event.key();
    const bool numLock =
        (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Period || key == Qt::Key_Comma;
    const int vk = VkFromXKeycode(scan, numLock);
    if (vk) return vk;
  }
  return VkFromQtKey(event.key(), event.modifiers());
}

quint16 HotKeyFromEvent(const QKeyEvent& event) {
  quint16 value = quint16(VkFromEvent(event) & 0xFF);
  const Qt::KeyboardModifiers m = event.modifiers();
  if (m & Qt::ShiftModifier) value |= ShiftBit;
  if (m & Qt::ControlModifier) value |= CtrlBit;
  if (m & Qt::AltModifier) value |= AltBit;
  return value;
}

QString HotKeyText(quint16 value) {
  if (value == 0) return QString();
  QString s;
  if (value & CtrlBit) s += QStringLiteral("Ctrl+");
  if (value & ShiftBit) s += QStringLiteral("Shift+");
  if (value & AltBit) s += QStringLiteral("Alt+");
  const int vk = value & 0xFF;
  QString name;
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
    name = QChar(vk);
  } else if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) {
    name = QStringLiteral("Num %1").arg(vk - VK_NUMPAD0);
  } else if (vk >= VK_F1 && vk < VK_F1 + 24) {
    name = QStringLiteral("F%1").arg(vk - VK_F1 + 1);
  } else {
    name = QStringLiteral("#%1").arg(vk);
    for (const TNamedKey& k : NamedKeys) {
      if (k.Vk == vk) name = QString::fromLatin1(k.Name);
    }
  }
  return s + name;
}

}  // namespace pckeys

#include <QAbstractButton>
#include <QWidget>
#include <QWindow>

TPcKeyboard::TPcKeyboard(const TKeyMap& map, std::function<QAbstractButton*(int tag)> button,
                         QObject* parent)
    : QObject(parent), map_(map), button_(std::move(button)) {}

void TPcKeyboard::AttachTo(QWidget* window) {
  window->winId();  // creates the platform window
  if (window_) window_->removeEventFilter(this);
  window_ = window->windowHandle();
  if (window_) window_->installEventFilter(this);
}

// A control's inner widgets (a radio group's buttons, a spin box's edit, a list's viewport)
// are what really takes the focus, so they are watched too.
static void WatchWithChildren(QWidget* control, QObject* filter, QList<QObject*>& list) {
  QList<QWidget*> all = control->findChildren<QWidget*>();
  all.prepend(control);
  for (QWidget* w : all) {
    w->installEventFilter(filter);
    list.append(w);
  }
}

void TPcKeyboard::TrackFocus(QWidget* control) {
  if (control) WatchWithChildren(control, this, enterExit_);
}

void TPcKeyboard::TrackFocusInOnly(QWidget* control) {
  if (control) WatchWithChildren(control, this, enterOnly_);
}

namespace {
constexpr int ModifierBits = pckeys::ShiftBit | pckeys::CtrlBit | pckeys::AltBit;
}  // namespace

bool TPcKeyboard::Presses(int tag, int hotKey) const {
  return hotKey != 0 && (map_[tag][0] == hotKey || map_[tag][1] == hotKey);
}

int TPcKeyboard::Matched(int hotKey) const {
  // The very combination when the map records it; Shift alone otherwise falls back to the
  // plain key (Shift+Q is still Q), while Ctrl and Alt combinations are the window's commands.
  if (Maps(hotKey)) return hotKey;
  if ((hotKey & ModifierBits) == pckeys::ShiftBit) return hotKey & 0xFF;
  return 0;
}

void TPcKeyboard::FormKeyDown(int hotKey) {
  if (editFocused_) return;
  const int code = Matched(hotKey);
  if (code == 0) return;
  for (int column = 0; column < 5; ++column) {
    for (int row = 0; row < 6; ++row) {
      const int tag = column + 5 * row;
      if (!Presses(tag, code)) continue;
      QAbstractButton* b = button_ ? button_(tag) : nullptr;
      if (!b) continue;
      b->click();        // the decoder runs as for a mouse click
      b->setDown(true);  // and the key stays down until the PC key goes up
      held_.set(size_t(tag));
      heldBy_[size_t(tag)] = quint8(code & 0xFF);
    }
  }
}

void TPcKeyboard::FormKeyUp(int hotKey) {
  // The PC key that went up lets go of what it pressed, whatever modifiers are held now (Shift
  // may come up first); keys this keyboard holds down come up even when a text field has
  // taken the focus in the meantime, so that no calculator key stays drawn pressed.
  const int vk = hotKey & 0xFF;
  if (vk == 0) return;
  for (int column = 0; column < 5; ++column) {
    for (int row = 0; row < 6; ++row) {
      const int tag = column + 5 * row;
      const bool heldByIt = held_.test(size_t(tag)) && heldBy_[size_t(tag)] == vk;
      const bool mapped = (map_[tag][0] & 0xFF) == vk || (map_[tag][1] & 0xFF) == vk;
      if (heldByIt || (!editFocused_ && mapped)) ReleaseKey(tag);
    }
  }
}

bool TPcKeyboard::Maps(int hotKey) const {
  for (int tag = 0; tag < KeyMapKeys; ++tag)
    if (Presses(tag, hotKey)) return true;
  return false;
}

void TPcKeyboard::ReleaseKey(int tag) {
  held_.reset(size_t(tag));
  if (QAbstractButton* b = button_ ? button_(tag) : nullptr) b->setDown(false);
}

void TPcKeyboard::ReleaseAll() {
  for (int tag = 0; tag < KeyMapKeys; ++tag) {
    if (held_.test(size_t(tag))) ReleaseKey(tag);
  }
}

bool TPcKeyboard::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (watched == window_) FormKeyDown(pckeys::HotKeyFromEvent(*static_cast<QKeyEvent*>(event)));
      break;
    case QEvent::KeyRelease: {
      auto* ke = static_cast<QKeyEvent*>(event);
      // X11 reports a held key as release/press pairs; only the last release lets go.
      if (watched == window_ && !ke->isAutoRepeat()) FormKeyUp(pckeys::HotKeyFromEvent(*ke));
      break;
    }
    case QEvent::FocusIn:
      if (enterExit_.contains(watched) || enterOnly_.contains(watched)) EnterEdit();
      break;
    case QEvent::FocusOut:
      if (enterExit_.contains(watched)) ExitEdit();
      // The window lost the keyboard: the releases of held keys go elsewhere.
      if (watched == window_) ReleaseAll();
      break;
    default:
      break;
  }
  return false;  // the focused control receives the key as well
}
