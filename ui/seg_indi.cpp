#include "seg_indi.h"

#include <QPainter>
#include <QPalette>
#include <QPolygon>

#include "zoom.h"

namespace {

QColor Rgb(uint32_t c) { return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | (c & 0xFFFFFFu))); }

uint32_t ToRgb(const QColor& c) { return static_cast<uint32_t>(c.rgb()) & 0xFFFFFFu; }

}  // namespace

TSegIndi::TSegIndi(QWidget* parent) : QWidget(parent) {
  // The parent's surface stays visible between the segments (neighbouring cells overlap).
  setAttribute(Qt::WA_NoSystemBackground);
  setAutoFillBackground(false);
  resize(SegmentCell::DefaultWidth, SegmentCell::DefaultHeight);
  // Button text for lit segments and the disabled text colour as the grey text; taken once
  // here, the owner sets its own colours anyway.
  const QPalette& pal = palette();
  cell_.SetOnPenColor(ToRgb(pal.color(QPalette::Active, QPalette::ButtonText)));
  cell_.SetOnBrushColor(ToRgb(pal.color(QPalette::Active, QPalette::ButtonText)));
  cell_.SetOffPenColor(ToRgb(pal.color(QPalette::Disabled, QPalette::Text)));
  cell_.SetOffBrushColor(ToRgb(pal.color(QPalette::Disabled, QPalette::Text)));
  // update() coalesces: any number of requests before the next paint draw the cell once.
  cell_.RepaintRequest = [this] { update(); };
}

QSize TSegIndi::sizeHint() const {
  return QSize(SegmentCell::DefaultWidth, SegmentCell::DefaultHeight);
}

void TSegIndi::PaintSegments(QPainter& painter, const SegmentCell& cell, int w, int h,
                             bool smooth) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, smooth);
  const auto polygons = cell.Polygons(w, h);
  for (int k = 0; k < SegmentCount; ++k) {
    const unsigned bit = 1u << k;
    if ((cell.ExSegments() & bit) == 0) continue;  // a missing segment leaves the surface alone
    const bool lit = (cell.OnSegments() & bit) != 0;
    QPolygon poly;
    for (const SegPoint& p : polygons[static_cast<size_t>(k)]) poly << QPoint(p.x, p.y);
    painter.setPen(QPen(Rgb(lit ? cell.OnPenColor() : cell.OffPenColor()), 0));
    painter.setBrush(Rgb(lit ? cell.OnBrushColor() : cell.OffBrushColor()));
    painter.drawPolygon(poly);
  }
  painter.restore();
}

void TSegIndi::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Zoomed, the cell's 100 % outline is painted at the zoomed resolution, smoothed.
  const qreal z = zoom::Of(this);
  if (z != 1.0) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(z, z);
  }
  PaintSegments(painter, cell_, qRound(width() / z), qRound(height() / z), z != 1.0);
}
