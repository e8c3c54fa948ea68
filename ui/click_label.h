// A label that reports a left-button click (press and release on it).
#pragma once

#include <QLabel>
#include <QMouseEvent>

class TClickLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

 signals:
  void Clicked();

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton)
      e->accept();
    else
      QLabel::mousePressEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
      e->accept();
      emit Clicked();
    } else {
      QLabel::mouseReleaseEvent(e);
    }
  }
};
