#include "zoom_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include "key_map_editor.h"
#include "pc_keys.h"

TZoomKeys::TZoomKeys(QWidget& window, QWidget& face, std::function<bool(int hotKey)> mapped)
    : QObject(&window), face_(face), mapped_(std::move(mapped)) {
  window.winId();  // creates the platform window, where every key of the window arrives first
  handle_ = window.windowHandle();
  handle_->installEventFilter(this);
  face_.installEventFilter(this);
}

bool TZoomKeys::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress && watched == handle_)
    return ZoomKey(static_cast<QKeyEvent*>(e));
  // Ctrl+wheel zooms anywhere over the window, before a switch or a list could take it.
  if (e->type() == QEvent::Wheel && (watched == handle_ || watched == &face_)) {
    auto* wheel = static_cast<QWheelEvent*>(e);
    if (!(wheel->modifiers() & Qt::ControlModifier)) return false;
    const int dy = wheel->angleDelta().y();
    if (dy > 0) emit ZoomIn();
    if (dy < 0) emit ZoomOut();
    return true;
  }
  return QObject::eventFilter(watched, e);
}

bool TZoomKeys::ZoomKey(QKeyEvent* e) {
  if (!(e->modifiers() & Qt::ControlModifier)) return false;
  void (TZoomKeys::*action)() = nullptr;
  switch (e->key()) {
    case Qt::Key_Equal:
    case Qt::Key_Plus:
      action = &TZoomKeys::ZoomIn;
      break;
    case Qt::Key_Minus:
      action = &TZoomKeys::ZoomOut;
      break;
    case Qt::Key_0:
      action = &TZoomKeys::ZoomReset;
      break;
    default:
      return false;
  }
  // The zoom keys win over the map's plain = − 0 (Ctrl+= would key ВП); only the very Ctrl
  // combination, put into the map by the user, keeps the key from zooming. A hot-key field
  // records the combination instead.
  if (qobject_cast<const THotKeyEdit*>(QApplication::focusWidget())) return false;
  if (mapped_(pckeys::HotKeyFromEvent(*e))) return false;
  emit(this->*action)();
  return true;
}
