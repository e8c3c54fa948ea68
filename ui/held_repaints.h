// Painting held while a program runs at speed 0: every step brings the widgets up to date, but
// the window paints only once a frame, when its own frame timer lets the held repaint through.
#pragma once

#include <QObject>
#include <QTimer>

class QWidget;

class THeldRepaints : public QObject {
  Q_OBJECT
 public:
  // Holds the repaints of `window` (a top-level widget) while told to.
  explicit THeldRepaints(QWidget& window);

  // Holding starts the frame timer; letting go stops it and paints what was held at once.
  void Hold(bool hold);
  bool Holding() const { return holding_; }
  bool FrameTicking() const { return frameTimer_.isActive(); }

 signals:
  // A frame was let through (each tick while holding, and once when holding ends).
  void Framed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Flush();

  QWidget& window_;
  QTimer frameTimer_;
  bool holding_ = false;
  bool paintPending_ = false;
  bool flushing_ = false;
};
