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

// Keypad keys with NumLock off report navigation codes, as on Windows.
int KeypadNavigation(int evdev) {
  switch (evdev) {
    case 71:
      return VK_HOME;
    case 72:
      return VK_UP;
    case 73:
      return VK_PRIOR;
    case 75:
      return VK_LEFT;
    case 76:
      return VK_CLEAR;
    case 77:
      return VK_RIGHT;
    case 79:
      return VK_END;
    case 80:
      return VK_DOWN;
    case 81:
      return VK_NEXT;
    case 82:
      return VK_INSERT;
    case 83:
      return VK_DELETE;
    default:
      return 0;
  }
}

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
    const int nav = KeypadNavigation(evdev);
    if (nav) return nav;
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
    switch (key) {
      case Qt::Key_Asterisk:
        return VK_MULTIPLY;
      case Qt::Key_Plus:
        return VK_ADD;
      case Qt::Key_Minus:
        return VK_SUBTRACT;
      case Qt::Key_Period:
      case Qt::Key_Comma:
        return VK_DECIMAL;  // a Russian layout's keypad point is a comma
      case Qt::Key_Slash:
        return VK_DIVIDE;
      case Qt::Key_Clear:
        return VK_CLEAR;
      default:
        break;  // Enter and the navigation keys share the main block's codes
    }
  }
  switch (key) {
    case Qt::Key_Backspace:
      return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return VK_TAB;
    case Qt::Key_Clear:
      return VK_CLEAR;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Shift:
      return VK_SHIFT;
    case Qt::Key_Control:
      return VK_CONTROL;
    case Qt::Key_Alt:
      return VK_MENU;
    case Qt::Key_Pause:
      return VK_PAUSE;
    case Qt::Key_CapsLock:
      return VK_CAPITAL;
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_Space:
      return VK_SPACE;
    case Qt::Key_PageUp:
      return VK_PRIOR;
    case Qt::Key_PageDown:
      return VK_NEXT;
    case Qt::Key_End:
      return VK_END;
    case Qt::Key_Home:
      return VK_HOME;
    case Qt::Key_Left:
      return VK_LEFT;
    case Qt::Key_Up:
      return VK_UP;
    case Qt::Key_Right:
      return VK_RIGHT;
    case Qt::Key_Down:
      return VK_DOWN;
    case Qt::Key_Print:
      return VK_SNAPSHOT;
    case Qt::Key_Insert:
      return VK_INSERT;
    case Qt::Key_Delete:
      return VK_DELETE;
    case Qt::Key_Meta:
      return VK_LWIN;
    case Qt::Key_Menu:
      return VK_APPS;
    case Qt::Key_NumLock:
      return VK_NUMLOCK;
    case Qt::Key_ScrollLock:
      return VK_SCROLL;
    // The main block's punctuation, shifted or not, names the key it is printed on (US).
    case Qt::Key_Exclam:
      return '1';
    case Qt::Key_At:
      return '2';
    case Qt::Key_NumberSign:
      return '3';
    case Qt::Key_Dollar:
      return '4';
    case Qt::Key_Percent:
      return '5';
    case Qt::Key_AsciiCircum:
      return '6';
    case Qt::Key_Ampersand:
      return '7';
    case Qt::Key_Asterisk:
      return '8';
    case Qt::Key_ParenLeft:
      return '9';
    case Qt::Key_ParenRight:
      return '0';
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
      return VK_OEM_MINUS;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
      return VK_OEM_PLUS;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
      return VK_OEM_4;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
      return VK_OEM_6;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
      return VK_OEM_1;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
      return VK_OEM_7;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
      return VK_OEM_3;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
      return VK_OEM_5;
    case Qt::Key_Comma:
    case Qt::Key_Less:
      return VK_OEM_COMMA;
    case Qt::Key_Period:
    case Qt::Key_Greater:
      return VK_OEM_PERIOD;
    case Qt::Key_Slash:
    case Qt::Key_Question:
      return VK_OEM_2;
    default:
      break;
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
    switch (vk) {
      case VK_BACK:
        name = QStringLiteral("Backspace");
        break;
      case VK_TAB:
        name = QStringLiteral("Tab");
        break;
      case VK_CLEAR:
        name = QStringLiteral("Clear");
        break;
      case VK_RETURN:
        name = QStringLiteral("Enter");
        break;
      case VK_SHIFT:
        name = QStringLiteral("Shift");
        break;
      case VK_CONTROL:
        name = QStringLiteral("Ctrl");
        break;
      case VK_MENU:
        name = QStringLiteral("Alt");
        break;
      case VK_PAUSE:
        name = QStringLiteral("Pause");
        break;
      case VK_CAPITAL:
        name = QStringLiteral("Caps Lock");
        break;
      case VK_ESCAPE:
        name = QStringLiteral("Esc");
        break;
      case VK_SPACE:
        name = QStringLiteral("Space");
        break;
      case VK_PRIOR:
        name = QStringLiteral("Page Up");
        break;
      case VK_NEXT:
        name = QStringLiteral("Page Down");
        break;
      case VK_END:
        name = QStringLiteral("End");
        break;
      case VK_HOME:
        name = QStringLiteral("Home");
        break;
      case VK_LEFT:
        name = QStringLiteral("Left");
        break;
      case VK_UP:
        name = QStringLiteral("Up");
        break;
      case VK_RIGHT:
        name = QStringLiteral("Right");
        break;
      case VK_DOWN:
        name = QStringLiteral("Down");
        break;
      case VK_SNAPSHOT:
        name = QStringLiteral("Print");
        break;
      case VK_INSERT:
        name = QStringLiteral("Ins");
        break;
      case VK_DELETE:
        name = QStringLiteral("Del");
        break;
      case VK_LWIN:
        name = QStringLiteral("Win");
        break;
      case VK_RWIN:
        name = QStringLiteral("Right Win");
        break;
      case VK_APPS:
        name = QStringLiteral("Menu");
        break;
      case VK_MULTIPLY:
        name = QStringLiteral("Num *");
        break;
      case VK_ADD:
        name = QStringLiteral("Num +");
        break;
      case VK_SUBTRACT:
        name = QStringLiteral("Num -");
        break;
      case VK_DECIMAL:
        name = QStringLiteral("Num .");
        break;
      case VK_DIVIDE:
        name = QStringLiteral("Num /");
        break;
      case VK_NUMLOCK:
        name = QStringLiteral("Num Lock");
        break;
      case VK_SCROLL:
        name = QStringLiteral("Scroll Lock");
        break;
      case VK_OEM_1:
        name = QStringLiteral(";");
        break;
      case VK_OEM_PLUS:
        name = QStringLiteral("=");
        break;
      case VK_OEM_COMMA:
        name = QStringLiteral(",");
        break;
      case VK_OEM_MINUS:
        name = QStringLiteral("-");
        break;
      case VK_OEM_PERIOD:
        name = QStringLiteral(".");
        break;
      case VK_OEM_2:
        name = QStringLiteral("/");
        break;
      case VK_OEM_3:
        name = QStringLiteral("`");
        break;
      case VK_OEM_4:
        name = QStringLiteral("[");
        break;
      case VK_OEM_5:
        name = QStringLiteral("\\");
        break;
      case VK_OEM_6:
        name = QStringLiteral("]");
        break;
      case VK_OEM_7:
        name = QStringLiteral("'");
        break;
      case VK_OEM_102:
        name = QStringLiteral("<>");
        break;
      default:
        name = QStringLiteral("#%1").arg(vk);
        break;
    }
  }
  return s + name;
}

}  // namespace pckeys

#include <QAbstractButton>
#include <QWidget>
#include <QWindow>

TPcKeyboard::TPcKeyboard(const TKeyMap& map, std::function<QAbstractButton*(int tag)> button,
                         int* editFocused, QObject* parent)
    : QObject(parent),
      map_(map),
      button_(std::move(button)),
      editFocused_(editFocused ? editFocused : &ownFlag_) {}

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

void TPcKeyboard::FormKeyDown(int vk) {
  if (*editFocused_ || vk == 0) return;
  for (int column = 0; column < 5; ++column) {
    for (int row = 0; row < 6; ++row) {
      const int tag = column + 5 * row;
      // The whole stored code is compared: a code recorded with a modifier never matches.
      if (map_[tag][0] != vk && map_[tag][1] != vk) continue;
      QAbstractButton* b = button_ ? button_(tag) : nullptr;
      if (!b) continue;
      b->click();        // the decoder runs as for a mouse click
      b->setDown(true);  // and the key stays down until the PC key goes up
      held_.set(size_t(tag));
    }
  }
}

void TPcKeyboard::FormKeyUp(int vk) {
  // Keys this keyboard holds down come up even when a text field has taken the focus in the
  // meantime; otherwise a calculator key would stay drawn pressed.
  if (vk == 0) return;
  for (int column = 0; column < 5; ++column) {
    for (int row = 0; row < 6; ++row) {
      const int tag = column + 5 * row;
      if (map_[tag][0] != vk && map_[tag][1] != vk) continue;
      if (*editFocused_ && !held_.test(size_t(tag))) continue;
      ReleaseKey(tag);
    }
  }
}

bool TPcKeyboard::Maps(int vk) const {
  if (vk == 0) return false;
  for (int tag = 0; tag < KeyMapKeys; ++tag)
    if (map_[tag][0] == vk || map_[tag][1] == vk) return true;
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
      if (watched == window_) FormKeyDown(pckeys::VkFromEvent(*static_cast<QKeyEvent*>(event)));
      break;
    case QEvent::KeyRelease: {
      auto* ke = static_cast<QKeyEvent*>(event);
      // X11 reports a held key as release/press pairs; only the last release lets go.
      if (watched == window_ && !ke->isAutoRepeat()) FormKeyUp(pckeys::VkFromEvent(*ke));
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
