// One seven-segment cell on screen. The widget only paints; what it shows lives in its
// SegmentCell, which the indicator driver works on. It never fills its background, so the
// parent shows through wherever no segment is drawn.
#pragma once

#include <QWidget>

#include "seg_cell.h"

class QPainter;

class TSegIndi : public QWidget {
  Q_OBJECT

 public:
  explicit TSegIndi(QWidget* parent = nullptr);

  SegmentCell& Cell() { return cell_; }
  const SegmentCell& Cell() const { return cell_; }

  QSize sizeHint() const override;

  // Draws the cell's segments at the painter's origin for a w x h cell: each existing
  // segment filled in its brush colour and outlined one pixel wide in its pen colour, through
  // its corner pixels; missing segments are not touched. `smooth` antialiases the edges (for
  // a painter that scales the cell).
  static void PaintSegments(QPainter& painter, const SegmentCell& cell, int w, int h,
                            bool smooth = false);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SegmentCell cell_;
};
