// PC keys as Windows virtual-key codes, the code space the key map and the program files use.
//
// Keys are identified by where they stand, not by what the active layout prints on them, so
// that the map works with a Russian layout as well as with a US one. Under X11 (and Wayland)
// the native scan code is the X keycode (Linux evdev code + 8), the same for every layout; it is
// looked up in a table. Where the platform gives no scan code (offscreen, synthetic events) the
// Qt key is used, with the Russian letters folded back onto the keys they share with Latin ones.
#pragma once

#include <QString>
#include <QtGlobal>

class QKeyEvent;

namespace pckeys {

// Hot-key value bits above the virtual-key code.
constexpr quint16 ShiftBit = 8192;
constexpr quint16 CtrlBit = 16384;
constexpr quint16 AltBit = 32768;

// Virtual-key code of an X keycode, or 0 for a key without one. `numLock` chooses between the
// digit and the navigation codes of the keypad, as Windows reports them.
int VkFromXKeycode(quint32 xkeycode, bool numLock);

// Virtual-key code from a Qt key and its modifiers (Qt::KeypadModifier marks the keypad).
int VkFromQtKey(int key, Qt::KeyboardModifiers modifiers);

// Virtual-key code of a key event: the scan-code table where the platform reports X keycodes,
// otherwise the Qt key.
int VkFromEvent(const QKeyEvent& event);
int VkFromEvent(const QKeyEvent& event, bool scanCodesAreXKeycodes);

// Hot-key value of a key event: its virtual-key code with the Shift, Ctrl and Alt bits held.
quint16 HotKeyFromEvent(const QKeyEvent& event);

// True when the running platform plugin reports X keycodes as native scan codes.
bool PlatformHasXKeycodes();

// The text a hot-key field shows for a value: "Ctrl+Shift+Q", "Num 7", "" for 0.
QString HotKeyText(quint16 value);

}  // namespace pckeys

#include <QObject>
#include <QPointer>
#include <array>
#include <bitset>
#include <functional>

#include "settings.h"

class QAbstractButton;
class QWidget;

// The window's PC keyboard: mapped PC keys press the calculator keys (FormKeyDown / FormKeyUp),
// unless a text field or list has the focus (EditFocused, kept by EnterEdit / ExitEdit).
class TPcKeyboard : public QObject {
  Q_OBJECT
 public:
  // `map` is the live key map; `button` gives the key button of a Tag.
  TPcKeyboard(const TKeyMap& map, std::function<QAbstractButton*(int tag)> button,
              QObject* parent = nullptr);

  // Sees the window's key events before any of its widgets: installs a filter on the window's
  // platform window, where every key of the window arrives first.
  void AttachTo(QWidget* window);

  // The listed control sets EditFocused when it takes the focus and clears it when it loses it.
  void TrackFocus(QWidget* control);
  // Sets EditFocused on focus-in only; the control clears it itself (the hot-key fields).
  void TrackFocusInOnly(QWidget* control);

  // The window's EditFocused flag.
  void EnterEdit() { editFocused_ = 1; }
  void ExitEdit() { editFocused_ = 0; }
  int EditFocused() const { return editFocused_; }

  // Press every calculator key mapped to this hot-key value (a virtual-key code with the
  // modifier bits held), column by column, rows top to bottom; nothing while EditFocused. A
  // combination the map records presses its keys and no other; Shift with a key the map does
  // not record with Shift presses the plain key's; other unrecorded combinations nothing.
  void FormKeyDown(int hotKey);
  // Releases what that PC key pressed, whatever modifiers are held when it comes up.
  void FormKeyUp(int hotKey);
  // Lets go of every calculator key a PC key holds down.
  void ReleaseAll();
  // Whether the map records this very hot-key value for some calculator key.
  bool Maps(int hotKey) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const TKeyMap& map_;
  std::function<QAbstractButton*(int tag)> button_;
  int editFocused_ = 0;
  QPointer<QObject> window_;
  QList<QObject*> enterExit_;
  QList<QObject*> enterOnly_;
  std::bitset<KeyMapKeys> held_;             // calculator keys shown down by a PC key
  std::array<quint8, KeyMapKeys> heldBy_{};  // the virtual-key code holding each one

  bool Presses(int tag, int hotKey) const;
  // The map code a key press matches (FormKeyDown's rule), or 0.
  int Matched(int hotKey) const;
  void ReleaseKey(int tag);
};
