/*
 * Paints an optional plate beneath a label's text: SetBadge stores the colours and reserves side
 * margins, and paintEvent lays the plate down before the inherited painting puts the text over it.
 */
#include "badge_label.h"

#include <QPainter>

TBadgeLabel::TBadgeLabel(const QString& text, QWidget* parent) : TClickLabel(text, parent) {
  setAlignment(Qt::AlignCenter);
}

void TBadgeLabel::SetBadge(const QColor& plate, const QColor& text) {
  plate_ = plate;
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, text);
  pal.setColor(QPalette::ButtonText, text);
  setPalette(pal);
  // Room for the plate around the text.
  const int pad = plate.isValid() ? qMax(2, fontMetrics().height() / 6) : 0;
  // With a plate and a font 18 pixels high, 3 pixels stay free on each side.
  setContentsMargins(pad, 0, pad, 0);
  adjustSize();
  update();
}

void TBadgeLabel::paintEvent(QPaintEvent* event) {
  if (plate_.isValid()) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal rim = qMax(1.0, height() / 13.0);
    p.setPen(QPen(QColor(0x1C, 0x1C, 0x1C), rim));
    p.setBrush(plate_);
    const qreal r = height() / 5.0;
    p.drawRoundedRect(QRectF(rect()).adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2), r, r);
  }
  TClickLabel::paintEvent(event);
}
