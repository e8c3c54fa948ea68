/*
 * Swallows the window's UpdateRequest events while holding, remembers that one came, and sends a
 * single replacement from Flush at each timer tick or when holding ends.
 */
#include "held_repaints.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {
constexpr int FrameMs = 16;  // held repaints are let through about 60 times a second
}

THeldRepaints::THeldRepaints(QWidget& window) : QObject(&window), window_(window) {
  frameTimer_.setInterval(FrameMs);
  connect(&frameTimer_, &QTimer::timeout, this, &THeldRepaints::Flush);
  window_.installEventFilter(this);
}

void THeldRepaints::Hold(bool hold) {
  holding_ = hold;
  if (hold) {
    frameTimer_.start();
  } else {
    frameTimer_.stop();
    Flush();
  }
}

void THeldRepaints::Flush() {
  emit Framed();
  if (!paintPending_) return;
  paintPending_ = false;
  // The filter sees this sent event too; flushing_ lets it pass, otherwise it would be held again
  // and nothing would paint during a hold.
  flushing_ = true;
  QEvent request(QEvent::UpdateRequest);
  QCoreApplication::sendEvent(&window_, &request);
  flushing_ = false;
}

bool THeldRepaints::eventFilter(QObject* watched, QEvent* e) {
  if (watched == &window_ && e->type() == QEvent::UpdateRequest && holding_ && !flushing_) {
    paintPending_ = true;  // painted by the next frame tick
    return true;
  }
  return QObject::eventFilter(watched, e);
}
