// A title-strip label that can stand out as a badge: its text on a coloured plate with a dark
// rim. Without a plate it is an ordinary (clickable) label.
#pragma once

#include <QColor>

#include "click_label.h"

class TBadgeLabel : public TClickLabel {
  Q_OBJECT
 public:
  explicit TBadgeLabel(const QString& text, QWidget* parent = nullptr);

  // The plate and the text colour on it; an invalid plate shows the plain label in `text`.
  void SetBadge(const QColor& plate, const QColor& text);
  QColor Plate() const { return plate_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor plate_;
};
