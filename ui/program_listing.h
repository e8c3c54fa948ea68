// The program listing (ProgList): 105 owner-drawn lines of 18 pixels, one per program step,
// each with its step number, its hex code and the code spelled as the keys that produce it.
// The selected line follows PC; choosing a line sets PC.
#pragma once

#include <QListWidget>
#include <QStyledItemDelegate>
#include <cstdint>
#include <functional>

#include "listing_glyphs.h"

// The pictures the calculator face shows right now, so that the listing follows the chosen
// notation. A null pixmap draws nothing.
using TPictureSource = std::function<QPixmap(listing::GlyphKind kind, int column, int row)>;

// Whether a step carries a breakpoint; an empty function marks none.
using TBreakpointSource = std::function<bool(int step)>;

// Draws a picture at its own size at (x, y). Our pictures carry a transparent background, so
// the line's colour shows around the ink, selected or not.
void DrawGlyph(QPainter& painter, int x, int y, const QPixmap& picture);

// Paints one listing line: background, step number, hex code and the glyphs of the code.
class TProgListDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  TProgListDelegate(const int16_t* prog, TPictureSource pictures, QObject* parent);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void SetBreakpointSource(TBreakpointSource source) { breakpoints_ = std::move(source); }
  // Steps changed since the last Open or save carry a bar at the line's left edge.
  void SetChangedSource(TBreakpointSource source) { changed_ = std::move(source); }

 private:
  const int16_t* prog_;
  TPictureSource pictures_;
  TBreakpointSource breakpoints_;
  TBreakpointSource changed_;
};

class TProgramListing : public QListWidget {
  Q_OBJECT
 public:
  // `prog` is the engine's program memory (105 cells), read at every paint.
  TProgramListing(const int16_t* prog, TPictureSource pictures, QWidget* parent = nullptr);

  // Selects the line of `pc`, or none outside 0..104, without reporting it as the user's choice.
  void SelectStep(int pc);
  // The selected line, or -1 (the first one when Shift or Ctrl chose several).
  int SelectedStep() const;
  // Every selected line, in order.
  QList<int> SelectedSteps() const;
  // Repaints every visible line (stored codes changed).
  void RepaintAll();

  // Breakpoints are marked beside the step number; a double-click on the number asks to
  // toggle one. Presses on the number, and presses of other buttons than the left one, choose
  // no step.
  void SetBreakpointSource(TBreakpointSource source);
  // Where the breakpoint mark of a line stands, relative to the line.
  static QRect BreakpointMarkRect();  // at 100 %, within a line
  static QColor BreakpointColor();
  static QColor BreakpointEdgeColor();
  // Steps that differ from the program of the last Open or save are marked (changed steps).
  void SetChangedSource(TBreakpointSource source);
  static QRect ChangedMarkRect();
  static QColor ChangedColor();
  // A double-click left of this x (the step number and its mark) toggles the breakpoint.
  static constexpr int NumberAreaRight = 30;

 signals:
  // The user chose a line by mouse or keyboard (the memory tab's ProgListClick): the step,
  // or -1 when no line is selected.
  void StepChosen(int step);
  // A double-click on a step number asks to toggle its breakpoint.
  void BreakpointToggleRequested(int step);
  // Insert asks for K НОП before the selected step, Delete to delete the selected steps.
  void InsertRequested(int step);
  void DeleteRequested(int first, int last);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  // Whether a point of the viewport is on a line's step number (and its breakpoint mark).
  bool OnStepNumber(const QPoint& p) const;
  void ReportChoice();
  bool selecting_ = false;  // SelectStep is moving the selection
  TProgListDelegate* delegate_ = nullptr;
};
