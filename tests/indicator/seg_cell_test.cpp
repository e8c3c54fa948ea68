/*
 * Exercises SegmentCell without any widget: the outlines it computes, the symbol strings that
 * become segment masks, and what it reports to its owner. Each test builds a fresh cell and, where
 * notifications matter, attaches a Recorder once the set-up is done, so that only the later calls
 * are counted. OnChange and RepaintRequest are counted separately because some setters ask for a
 * repaint without reporting a change.
 */
#include "seg_cell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what a cell tells its owner.
struct Recorder {
  int changes = 0;
  int repaints = 0;
  const SegmentCell* last = nullptr;
  // The callbacks keep this Recorder's address, so it must neither move nor go away while the cell
  // can still be changed.
  void Watch(SegmentCell& c) {
    c.OnChange = [this](SegmentCell& cell) {
      ++changes;
      last = &cell;
    };
    c.RepaintRequest = [this] { ++repaints; };
  }
};

constexpr TIndiSegments kDigit0 = segA | segB | segC | segD | segE | segF;
constexpr TIndiSegments kDigit5 = segA | segC | segD | segF | segG;

// ---- geometry ------------------------------------------------------------------------------

struct GeometryCase {
  int w, h, l;
  std::vector<SegPolygon> corners;  // segA..segH
};

// Corners are listed clockwise on screen, y growing downwards. A stroke of 3 puts them one pixel
// either side of the centre line, so bar A at y = 2 covers rows 1 to 3; a stroke of 4 makes it two
// pixels, rows 0 to 4. The middle bar lies halfway between the outer ones: (2 + 24) / 2 = 13 for
// the first case.
const GeometryCase kGeometry[] = {
    {18,
     29,
     3,
     {
         {{3, 2}, {4, 1}, {11, 1}, {12, 2}, {11, 3}, {4, 3}},
         {{13, 3}, {14, 4}, {14, 11}, {13, 12}, {12, 11}, {12, 4}},
         {{13, 14}, {14, 15}, {14, 22}, {13, 23}, {12, 22}, {12, 15}},
         {{3, 24}, {4, 23}, {11, 23}, {12, 24}, {11, 25}, {4, 25}},
         {{2, 14}, {3, 15}, {3, 22}, {2, 23}, {1, 22}, {1, 15}},
         {{2, 3}, {3, 4}, {3, 11}, {2, 12}, {1, 11}, {1, 4}},
         {{3, 13}, {4, 12}, {11, 12}, {12, 13}, {11, 14}, {4, 14}},
         {{16, 23}, {17, 24}, {17, 26}, {15, 28}, {15, 24}},
     }},
    // Default size: d = 1, m = 2, middle bar at 19, bars 16 across and 15 down.
    {25,
     41,
     3,
     {
         {{3, 2}, {4, 1}, {18, 1}, {19, 2}, {18, 3}, {4, 3}},
         {{20, 3}, {21, 4}, {21, 17}, {20, 18}, {19, 17}, {19, 4}},
         {{20, 20}, {21, 21}, {21, 34}, {20, 35}, {19, 34}, {19, 21}},
         {{3, 36}, {4, 35}, {18, 35}, {19, 36}, {18, 37}, {4, 37}},
         {{2, 20}, {3, 21}, {3, 34}, {2, 35}, {1, 34}, {1, 21}},
         {{2, 3}, {3, 4}, {3, 17}, {2, 18}, {1, 17}, {1, 4}},
         {{3, 19}, {4, 18}, {18, 18}, {19, 19}, {18, 20}, {4, 20}},
         {{23, 35}, {24, 36}, {24, 38}, {22, 40}, {22, 36}},
     }},
    // Even stroke: d = 2, m = 2, middle bar at 12, bars 8 across and 8 down.
    {18,
     28,
     4,
     {
         {{3, 2}, {5, 0}, {9, 0}, {11, 2}, {9, 4}, {5, 4}},
         {{12, 3}, {14, 5}, {14, 9}, {12, 11}, {10, 9}, {10, 5}},
         {{12, 13}, {14, 15}, {14, 19}, {12, 21}, {10, 19}, {10, 15}},
         {{3, 22}, {5, 20}, {9, 20}, {11, 22}, {9, 24}, {5, 24}},
         {{2, 13}, {4, 15}, {4, 19}, {2, 21}, {0, 19}, {0, 15}},
         {{2, 3}, {4, 5}, {4, 9}, {2, 11}, {0, 9}, {0, 5}},
         {{3, 12}, {5, 10}, {9, 10}, {11, 12}, {9, 14}, {5, 14}},
         {{16, 20}, {18, 22}, {18, 24}, {14, 28}, {14, 22}},
     }},
};

TEST(SegmentGeometry, CornersOfEverySegment) {
  for (const GeometryCase& c : kGeometry) {
    const auto polys = SegmentPolygons(c.w, c.h, c.l);
    for (int k = 0; k < SegmentCount; ++k) {
      SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " L=" << c.l << " segment "
                                      << static_cast<char>('A' + k));
      const SegPolygon& got = polys[static_cast<size_t>(k)];
      const SegPolygon& want = c.corners[static_cast<size_t>(k)];
      // The bars have six corners and the point five. A wrong count has to stop the test here,
      // since the loop below indexes both lists by the expected size.
      ASSERT_EQ(got.size(), want.size());
      for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].x, want[i].x) << "corner " << i;
        EXPECT_EQ(got[i].y, want[i].y) << "corner " << i;
      }
    }
  }
}

TEST(SegmentGeometry, CellUsesItsOwnLineWidth) {
  SegmentCell cell;
  // A new cell has a width of 3, so matching the stroke 4 outlines shows that Polygons takes the
  // width from the cell. The size passed in must stay that of kGeometry[2], 18 x 28.
  cell.SetLineWidth(4);
  const auto polys = cell.Polygons(18, 28);
  EXPECT_EQ(polys[0], kGeometry[2].corners[0]);
  EXPECT_EQ(polys[7], kGeometry[2].corners[7]);
}

// ---- construction and the symbol strings -----------------------------------------------------

TEST(SegmentCell, StartsShowingZeroWithEverySegmentPresent) {
  SegmentCell cell;
  EXPECT_EQ(cell.OnSegments(), kDigit0);
  EXPECT_EQ(cell.ExSegments(), 0xFF);
  EXPECT_EQ(cell.SymbolIndex(), 0);
  EXPECT_EQ(cell.LineWidth(), 3);
  EXPECT_EQ(cell.Symbols().size(), 10u);
}

TEST(SegmentCell, DefaultSymbolsAreTheTenDigits) {
  // Segment bytes of the digits as they stand on the display.
  const TIndiSegments want[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  SegmentCell cell;
  ASSERT_EQ(cell.Symbols().size(), 10u);
  // Counting down leaves 0 for last. Digit 0 is lit from the start, so going up would check it
  // without any switch from another shape.
  for (int v = 9; v >= 0; --v) {
    cell.SetSymbolIndex(v);
    EXPECT_EQ(cell.OnSegments(), want[v]) << "digit " << v;
  }
}

TEST(SegmentCell, SymbolLettersLightTheirSegments) {
  const struct {
    const char* symbol;
    TIndiSegments lit;
  } cases[] = {
      {"abc", segA | segB | segC},
      {"BCH", segB | segC},  // H never lights the point
      {"", 0},
      {"GgG", segG},  // repeats count once
      {"ABCDEFGH", 0x7F},
      {"a1-b e?", segA | segB | segE},  // other characters are ignored
      {"FEDCBA", kDigit0},              // order does not matter
      {"hxyz", 0},
  };
  for (const auto& c : cases) {
    SegmentCell cell;
    // SetSymbols selects entry 0 and lights G, so the sets without G, the empty one included, can
    // only come from selecting entry 1. The same strings go through SegmentsOfSymbol to keep the
    // free function and the cell in agreement.
    cell.SetSymbols({"G", c.symbol});
    cell.SetSymbolIndex(1);
    EXPECT_EQ(cell.OnSegments(), c.lit) << '"' << c.symbol << '"';
    EXPECT_EQ(SegmentsOfSymbol(c.symbol), c.lit) << '"' << c.symbol << '"';
  }
}

// ---- SymbolIndex -------------------------------------------------------------------------------

TEST(SegmentCell, IndexOutsideTheListIsStoredButChangesNothing) {
  // The values are both sides of the valid range 0 to 9 and the smallest int, written as a
  // subtraction because 2147483648 does not fit an int literal.
  for (int v : {-1, 10, 11, 1000, -2147483647 - 1}) {
    SegmentCell cell;
    cell.SetSymbolIndex(5);
    Recorder rec;
    rec.Watch(cell);
    cell.SetSymbolIndex(v);
    EXPECT_EQ(cell.SymbolIndex(), v);
    EXPECT_EQ(cell.OnSegments(), kDigit5) << v;
    EXPECT_EQ(rec.changes, 0) << v;
    EXPECT_EQ(rec.repaints, 0) << v;
  }
}

TEST(SegmentCell, SelectingTheLitSetAgainTellsNobody) {
  SegmentCell cell;
  cell.SetSymbols({"ABCDEF", "FEDCBA", "BC"});
  Recorder rec;
  rec.Watch(cell);
  // What counts is the resulting segment set, not the index or the string: both entries give 0x3F,
  // which is already lit, so the index moves silently.
  cell.SetSymbolIndex(0);
  cell.SetSymbolIndex(1);  // another string, same segments
  EXPECT_EQ(rec.changes, 0);
  EXPECT_EQ(rec.repaints, 0);
  EXPECT_EQ(cell.SymbolIndex(), 1);

  cell.SetSymbolIndex(2);
  EXPECT_EQ(cell.OnSegments(), segB | segC);
  EXPECT_EQ(rec.changes, 1);
  EXPECT_EQ(rec.repaints, 1);
  EXPECT_EQ(rec.last, &cell);
}

TEST(SegmentCell, SelectingASymbolPutsThePointOut) {
  SegmentCell cell;
  cell.SetSymbolIndex(5);
  cell.SetOnSegments(cell.OnSegments() | segH);
  ASSERT_EQ(cell.OnSegments(), kDigit5 | segH);
  Recorder rec;
  rec.Watch(cell);
  // The index is 5 already, but the lit set is 0xED with the point and the symbol gives 0x6D, so
  // this is a real change. Code that wants a point must therefore light it after choosing the
  // symbol, never before.
  cell.SetSymbolIndex(5);
  EXPECT_EQ(cell.OnSegments(), kDigit5);
  EXPECT_EQ(rec.changes, 1);
  EXPECT_EQ(rec.repaints, 1);
}

TEST(SegmentCell, AssigningSegmentsAlwaysTellsOnChange) {
  SegmentCell cell;
  Recorder rec;
  rec.Watch(cell);
  // Unlike SetSymbolIndex, a direct assignment is reported even when the set stays the same.
  // Afterwards the index may no longer describe what is lit.
  cell.SetOnSegments(cell.OnSegments());
  cell.SetOnSegments(segA | segE | segF);
  EXPECT_EQ(cell.OnSegments(), segA | segE | segF);
  EXPECT_EQ(rec.changes, 2);
  EXPECT_EQ(rec.repaints, 2);
  EXPECT_EQ(cell.SymbolIndex(), 0);  // the index is not touched
}

TEST(SegmentCell, ExistingSegmentsAndColoursOnlyRepaint) {
  SegmentCell cell;
  Recorder rec;
  rec.Watch(cell);
  // Five setters, five repaints: each asks for its own, and OnChange stays silent because the lit
  // set is untouched.
  cell.SetExSegments(segG);
  cell.SetOnPenColor(0x102030);
  cell.SetOffPenColor(0x405060);
  cell.SetOnBrushColor(0x708090);
  cell.SetOffBrushColor(0xA0B0C0);
  EXPECT_EQ(rec.changes, 0);
  EXPECT_EQ(rec.repaints, 5);
  EXPECT_EQ(cell.ExSegments(), segG);
  EXPECT_EQ(cell.OnSegments(), kDigit0);  // lit set kept; only what is drawn changes
  EXPECT_EQ(cell.OnPenColor(), 0x102030u);
  EXPECT_EQ(cell.OffPenColor(), 0x405060u);
  EXPECT_EQ(cell.OnBrushColor(), 0x708090u);
  EXPECT_EQ(cell.OffBrushColor(), 0xA0B0C0u);
}

// ---- changes to the list ------------------------------------------------------------------------

TEST(SegmentCell, EveryListChangeSelectsTheIndexAgain) {
  // The index stays at 3 while the list changes under it, so the expected set is whatever entry 3
  // holds afterwards. Removing entry 0 moves the old 4 there, which lights B, C, F and G.
  const struct {
    const char* what;
    void (*change)(SegmentCell&);
    TIndiSegments lit;  // with symbol 3 selected and the point lit before the change
  } cases[] = {
      {"replace the current entry", [](SegmentCell& c) { c.ReplaceSymbol(3, "bc"); }, segB | segC},
      {"replace another entry", [](SegmentCell& c) { c.ReplaceSymbol(7, "G"); },
       segA | segB | segC | segD | segG},
      {"append", [](SegmentCell& c) { c.AppendSymbol("G"); }, segA | segB | segC | segD | segG},
      {"remove an earlier entry", [](SegmentCell& c) { c.RemoveSymbol(0); },
       segB | segC | segF | segG},  // entry 3 is now the old 4
      {"copy a list",
       [](SegmentCell& c) {
         // Three empty entries come first so that index 3 exists in the new list; with a shorter
         // list the old segments would stay lit.
         c.SetSymbols({"", "", "", "AD"});
       },
       segA | segD},
  };
  for (const auto& c : cases) {
    SegmentCell cell;
    cell.SetSymbolIndex(3);
    // The lit point makes the set differ from every expected result. Without it, replacing entry 7
    // or appending would reselect the same 0x4F and report nothing.
    cell.SetOnSegments(cell.OnSegments() | segH);
    Recorder rec;
    rec.Watch(cell);
    c.change(cell);
    EXPECT_EQ(cell.OnSegments(), c.lit) << c.what;
    EXPECT_EQ(rec.changes, 1) << c.what;
    EXPECT_EQ(rec.repaints, 1) << c.what;
  }
}

TEST(SegmentCell, ListShrinkingBelowTheIndexKeepsTheLitSet) {
  SegmentCell cell;
  cell.SetSymbolIndex(9);
  Recorder rec;
  rec.Watch(cell);
  // Nine entries remain, 0 to 8. The stored 9 is neither clamped nor reset, so the cell goes on
  // showing 0x6F, and the append below makes entry 9 exist again and selects it at once.
  ASSERT_TRUE(cell.RemoveSymbol(2));  // index 9 now points past the end
  EXPECT_EQ(cell.Symbols().size(), 9u);
  EXPECT_EQ(cell.OnSegments(), 0x6F);
  EXPECT_EQ(cell.SymbolIndex(), 9);
  EXPECT_EQ(rec.changes, 0);
  cell.AppendSymbol("D");  // and back in range
  EXPECT_EQ(cell.OnSegments(), segD);
}

TEST(SegmentCell, EditsOutsideTheListAreRefused) {
  SegmentCell cell;
  Recorder rec;
  rec.Watch(cell);
  // 10 is the first index past the ten default entries. Refusal means a false result, an unchanged
  // list and no notification of either kind.
  EXPECT_FALSE(cell.ReplaceSymbol(10, "G"));
  EXPECT_FALSE(cell.ReplaceSymbol(-1, "G"));
  EXPECT_FALSE(cell.RemoveSymbol(10));
  EXPECT_FALSE(cell.RemoveSymbol(-1));
  EXPECT_EQ(cell.Symbols().size(), 10u);
  EXPECT_EQ(rec.changes + rec.repaints, 0);
}

TEST(SegmentCell, CopiedListIsTheCellsOwn) {
  std::vector<std::string> list = {"A", "B"};
  SegmentCell cell;
  cell.SetSymbols(list);
  // Editing the caller's vector after the call must not reach the cell, so SetSymbols has to copy
  // the strings.
  list[0] = "G";
  EXPECT_EQ(cell.Symbols()[0], "A");
  EXPECT_EQ(cell.OnSegments(), segA);
}

// ---- LineWidth ----------------------------------------------------------------------------------

TEST(SegmentCell, LineWidthIgnoresValuesBelowOne) {
  // A refused value keeps the stored width of 3 yet still asks for a repaint, while setting the
  // width it already has asks for none. The width never alters the lit set, so OnChange stays at
  // zero.
  const struct {
    int value;
    int stored;
    int repaints;
  } cases[] = {
      {0, 3, 1}, {-2, 3, 1}, {3, 3, 0}, {1, 1, 1}, {7, 7, 1},
  };
  for (const auto& c : cases) {
    SegmentCell cell;
    Recorder rec;
    rec.Watch(cell);
    cell.SetLineWidth(c.value);
    EXPECT_EQ(cell.LineWidth(), c.stored) << c.value;
    EXPECT_EQ(rec.repaints, c.repaints) << c.value;
    EXPECT_EQ(rec.changes, 0) << c.value;
  }
}

}  // namespace
