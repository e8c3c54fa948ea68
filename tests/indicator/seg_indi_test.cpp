// The cell widget on screen: exact pixels, the parent showing through, coalesced repaints.
#include "seg_indi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr QRgb kBackground = 0xFF00C000;  // painted by the panel, never used by a cell
constexpr uint32_t kOnPen = 0xE01010, kOnBrush = 0x1010E0;
constexpr uint32_t kOffPen = 0x606060, kOffBrush = 0xB0B0B0;

// A parent that paints its own surface, the way the window's indicator panel does; a cell
// that filled its background would show the palette's colour instead.
class Panel : public QWidget {
 public:
  explicit Panel(QSize size) { resize(size); }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(kBackground)); }
};

class CountingCell : public TSegIndi {
 public:
  using TSegIndi::TSegIndi;
  std::vector<TIndiSegments> painted;  // lit set at each paint

 protected:
  void paintEvent(QPaintEvent* e) override {
    painted.push_back(Cell().OnSegments());
    TSegIndi::paintEvent(e);
  }
};

void UseTestColours(SegmentCell& c) {
  c.SetOnPenColor(kOnPen);
  c.SetOnBrushColor(kOnBrush);
  c.SetOffPenColor(kOffPen);
  c.SetOffBrushColor(kOffBrush);
}

// Where a pixel lies against a closed polygon whose corners are pixel positions.
enum class Place { Outside, Edge, Inside };

long long Cross(const SegPoint& a, const SegPoint& b, int x, int y) {
  return static_cast<long long>(b.x - a.x) * (y - a.y) -
         static_cast<long long>(b.y - a.y) * (x - a.x);
}

Place Locate(const SegPolygon& poly, int x, int y) {
  bool pos = false, neg = false;
  for (size_t i = 0; i < poly.size(); ++i) {
    const SegPoint& a = poly[i];
    const SegPoint& b = poly[(i + 1) % poly.size()];
    const long long c = Cross(a, b, x, y);
    if (c == 0 && x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x) && y >= std::min(a.y, b.y) &&
        y <= std::max(a.y, b.y))
      return Place::Edge;
    if (c > 0) pos = true;
    if (c < 0) neg = true;
  }
  return pos && neg ? Place::Outside : Place::Inside;  // the segments are convex
}

QImage Grab(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

std::string Hex(QRgb c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%06X", c & 0xFFFFFFu);
  return buf;
}

// Every pixel of an 18 x 29 cell against the outlines: edges in the pen colour, insides in
// the brush colour, all else (and every missing segment) the panel's colour.
void ExpectExactPixels(TIndiSegments ex, TIndiSegments lit) {
  Panel panel(QSize(18, 29));
  TSegIndi cell(&panel);
  cell.setGeometry(0, 0, 18, 29);
  UseTestColours(cell.Cell());
  cell.Cell().SetExSegments(ex);
  cell.Cell().SetOnSegments(lit);
  const QImage img = Grab(panel);
  ASSERT_EQ(img.size(), QSize(18, 29));

  const auto polys = SegmentPolygons(18, 29, 3);
  int wrong = 0;
  for (int y = 0; y < 29; ++y) {
    for (int x = 0; x < 18; ++x) {
      QRgb want = kBackground;
      for (int k = 0; k < SegmentCount; ++k) {
        if ((ex & (1u << k)) == 0) continue;
        const Place p = Locate(polys[static_cast<size_t>(k)], x, y);
        if (p == Place::Outside) continue;
        const bool on = (lit & (1u << k)) != 0;
        const uint32_t c = p == Place::Edge ? (on ? kOnPen : kOffPen) : (on ? kOnBrush : kOffBrush);
        want = 0xFF000000u | c;
      }
      const QRgb got = img.pixel(x, y);
      if (got != want && ++wrong <= 10)
        ADD_FAILURE() << "pixel (" << x << "," << y << ") is " << Hex(got) << ", want "
                      << Hex(want);
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(SegIndiPaint, AllSegmentsLitArePixelExact) { ExpectExactPixels(0xFF, 0xFF); }

TEST(SegIndiPaint, UnlitSegmentsUseOffColoursAndMissingOnesAreNotDrawn) {
  // C is lit but missing, B and D..F exist unlit, A, G and the point are lit.
  ExpectExactPixels(static_cast<TIndiSegments>(0xFF & ~segC), segA | segC | segG | segH);
  // The sign cell: only the middle bar exists.
  ExpectExactPixels(segG, 0x7F);
  ExpectExactPixels(segG, 0x3F);
}

TEST(SegIndiPaint, CornerPixelsOfLitSegmentsCarryThePen) {
  Panel panel(QSize(18, 29));
  TSegIndi cell(&panel);
  cell.setGeometry(0, 0, 18, 29);
  UseTestColours(cell.Cell());
  cell.Cell().SetOnSegments(0xFF);
  const QImage img = Grab(panel);
  for (const SegPolygon& poly : SegmentPolygons(18, 29, 3))
    for (const SegPoint& p : poly)
      EXPECT_EQ(img.pixel(p.x, p.y), 0xFF000000u | kOnPen) << p.x << "," << p.y;
}

TEST(SegIndiPaint, OverlappingNeighbourLeavesThePointVisible) {
  // Cells stand 17 pixels apart, so the right column of one is the left column of the next.
  Panel panel(QSize(35, 29));
  TSegIndi left(&panel), right(&panel);
  left.setGeometry(0, 0, 18, 29);
  right.setGeometry(17, 0, 18, 29);
  UseTestColours(left.Cell());
  UseTestColours(right.Cell());
  left.Cell().SetOnSegments(segH);
  right.Cell().SetOnSegments(0x7F);
  const QImage img = Grab(panel);
  for (int y = 24; y <= 26; ++y)  // the point's right edge
    EXPECT_EQ(img.pixel(17, y), 0xFF000000u | kOnPen) << "y " << y;
  EXPECT_EQ(img.pixel(17, 10), kBackground);
}

TEST(SegIndi, DefaultSizeAndPaletteColours) {
  TSegIndi cell;
  EXPECT_EQ(cell.size(), QSize(25, 41));
  EXPECT_EQ(cell.sizeHint(), QSize(25, 41));
  EXPECT_FALSE(cell.autoFillBackground());
  const QPalette pal = cell.palette();
  EXPECT_EQ(cell.Cell().OnPenColor(),
            pal.color(QPalette::Active, QPalette::ButtonText).rgb() & 0xFFFFFFu);
  EXPECT_EQ(cell.Cell().OffBrushColor(),
            pal.color(QPalette::Disabled, QPalette::Text).rgb() & 0xFFFFFFu);
}

TEST(SegIndi, SeveralChangesBeforeAPaintDrawTheCellOnceInItsFinalState) {
  Panel panel(QSize(40, 50));
  CountingCell cell(&panel);
  panel.show();
  for (int i = 0; i < 20 && cell.painted.empty(); ++i) QApplication::processEvents();
  ASSERT_FALSE(cell.painted.empty()) << "the cell was never painted";
  cell.painted.clear();

  cell.Cell().SetSymbolIndex(3);
  cell.Cell().SetOnSegments(cell.Cell().OnSegments() | segH);
  cell.Cell().SetOnPenColor(0x123456);
  cell.Cell().SetSymbolIndex(7);
  cell.Cell().SetOnSegments(cell.Cell().OnSegments() | segH);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();

  ASSERT_EQ(cell.painted.size(), 1u);
  EXPECT_EQ(cell.painted[0], segA | segB | segC | segH);
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
