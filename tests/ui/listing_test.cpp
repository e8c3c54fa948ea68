// The listing's painter puts each picture of the glyph table at its place: checked with solid
// stand-in pictures whose colour names the picture.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>

#include "program_listing.h"

namespace {

QColor ColourOf(listing::GlyphKind kind, int column, int row) {
  return QColor(40 + 60 * int(kind), 30 + 40 * column, 20 + 35 * row);
}

QPixmap Solid(listing::GlyphKind kind, int column, int row) {
  const bool face = kind == listing::GlyphKind::Face;
  QPixmap p(face ? 28 : 22, face ? 18 : 9);
  p.fill(ColourOf(kind, column, row));
  return p;
}

class ListingPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list = std::make_unique<TProgramListing>(prog, Solid);
    list->setGeometry(0, 0, 161, 166);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
  }
  // The colour at (x, y) of line n, in the line's own coordinates.
  QColor At(int n, int x, int y) {
    list->scrollToItem(list->item(n));
    const QRect r = list->visualItemRect(list->item(n));
    const QImage img = list->viewport()->grab().toImage();
    return img.pixelColor(r.left() + x, r.top() + y);
  }
  int16_t prog[105] = {};
  std::unique_ptr<TProgramListing> list;
};

TEST_F(ListingPaintTest, PicturesStandWhereTheTableSays) {
  using listing::GlyphKind;
  prog[3] = 0xC3;  // K, F legend x<0, face 3
  list->SelectStep(50);
  EXPECT_EQ(At(3, 30 + 14, 9), ColourOf(GlyphKind::Face, 0, 1));
  EXPECT_EQ(At(3, 57 + 11, 5 + 4), ColourOf(GlyphKind::FLegend, 1, 0));
  EXPECT_EQ(At(3, 84 + 14, 9), ColourOf(GlyphKind::Face, 2, 4));
  // Above the legend the line's own colour shows.
  EXPECT_EQ(At(3, 57 + 11, 2), list->palette().color(QPalette::Button));
}

TEST_F(ListingPaintTest, SelectedLineOnTheHighlight) {
  prog[7] = 0x0E;
  list->SelectStep(7);
  EXPECT_EQ(At(7, 27, 1), list->palette().color(QPalette::Highlight));
  EXPECT_EQ(At(7, 30 + 14, 9), ColourOf(listing::GlyphKind::Face, 4, 4));
  EXPECT_EQ(At(8, 27, 1), list->palette().color(QPalette::Button));
}

TEST_F(ListingPaintTest, StoredCodesShowAfterARepaint) {
  list->SelectStep(60);
  EXPECT_EQ(At(2, 30 + 14, 9), ColourOf(listing::GlyphKind::Face, 0, 5));  // 00: the 0 key
  prog[2] = 0x13;                                                          // ÷
  list->RepaintAll();
  EXPECT_EQ(At(2, 30 + 14, 9), ColourOf(listing::GlyphKind::Face, 4, 2));
}

}  // namespace
