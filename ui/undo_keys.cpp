/*
 * Filters key presses at the platform window, before any widget gets them, and turns the undo
 * combinations into Undo or Redo signals. A press passes on untouched if Which does not know it,
 * if a text field has the focus, or if mapped_ claims the combination; otherwise it is consumed.
 */
#include "undo_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <QWindow>

#include "key_map_editor.h"
#include "pc_keys.h"

TUndoKeys::TUndoKeys(QWidget& window, std::function<bool(int hotKey)> mapped)
    : QObject(&window), mapped_(std::move(mapped)) {
  window.winId();  // the platform window, where every key of the window arrives first
  handle_ = window.windowHandle();
  handle_->installEventFilter(this);
}

int TUndoKeys::Which(const QKeyEvent& e) {
  // The comparisons below are exact, so Ctrl+Alt+Z gives 0; the keypad flag is removed so that it
  // cannot spoil a match.
  const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
  if (mods == Qt::ControlModifier && e.key() == Qt::Key_Z) return 1;
  if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && e.key() == Qt::Key_Z) return 2;
  if (mods == Qt::ControlModifier && e.key() == Qt::Key_Y) return 2;
  return 0;
}

bool TUndoKeys::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() != QEvent::KeyPress || watched != handle_) return QObject::eventFilter(watched, e);
  auto* key = static_cast<QKeyEvent*>(e);
  const int which = Which(*key);
  if (which == 0) return false;
  QWidget* focus = QApplication::focusWidget();
  if (qobject_cast<const THotKeyEdit*>(focus) || qobject_cast<const QLineEdit*>(focus) ||
      qobject_cast<const QPlainTextEdit*>(focus))
    return false;
  if (mapped_(pckeys::HotKeyFromEvent(*key))) return false;
  if (which == 1)
    emit Undo();
  else
    emit Redo();
  return true;
}
