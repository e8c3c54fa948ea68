#include "file_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include "key_map_editor.h"
#include "pc_keys.h"

TFileKeys::TFileKeys(QWidget& window, std::function<bool(int hotKey)> mapped)
    : QObject(&window), mapped_(std::move(mapped)) {
  window.winId();  // the platform window, where every key of the window arrives first
  handle_ = window.windowHandle();
  handle_->installEventFilter(this);
}

TFileKeys::TCommand TFileKeys::Which(const QKeyEvent& e) {
  const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
  // The keys by where they stand: a Russian layout reports Щ, Ы and Й for O, S and Q.
  const int vk = pckeys::VkFromEvent(e);
  if (mods == ctrl && vk == 'O') return Open;
  if (mods == ctrl && vk == 'S') return Save;
  if (mods == ctrlShift && vk == 'S') return SaveAs;
  if (mods == ctrl && vk == 'Q') return Quit;
  if (mods == Qt::NoModifier && e.key() == Qt::Key_F1) return Help;
  return None;
}

bool TFileKeys::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() != QEvent::KeyPress || watched != handle_) return QObject::eventFilter(watched, e);
  auto* key = static_cast<QKeyEvent*>(e);
  const TCommand command = Which(*key);
  if (command == None || key->isAutoRepeat()) return command != None;
  if (qobject_cast<const THotKeyEdit*>(QApplication::focusWidget())) return false;
  if (mapped_(pckeys::HotKeyFromEvent(*key))) return false;
  emit Command(command);
  return true;
}
