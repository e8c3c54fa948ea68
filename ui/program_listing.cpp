#include "program_listing.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

void DrawGlyph(QPainter& painter, int x, int y, const QPixmap& picture) {
  if (picture.isNull()) return;
  const QSizeF size = picture.deviceIndependentSize();
  painter.drawPixmap(QRectF(QPointF(x, y), size), picture, QRectF(picture.rect()));
}

TProgListDelegate::TProgListDelegate(const int16_t* prog, TPictureSource pictures, QObject* parent)
    : QStyledItemDelegate(parent), prog_(prog), pictures_(std::move(pictures)) {}

QSize TProgListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  Q_UNUSED(index);
  return QSize(option.rect.width(), listing::LineHeight);
}

void TProgListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  const int n = index.row();
  const QRect r = option.rect;
  const bool selected = option.state & QStyle::State_Selected;
  const QPalette& pal = option.palette;
  const QColor brush = selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Button);
  const QColor text =
      selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::WindowText);

  painter->save();
  painter->fillRect(r, brush);
  painter->setPen(text);
  painter->setFont(option.font);
  const int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;
  painter->drawText(QRect(r.left() + listing::NumberX, r.top() + listing::TextDY, 40, r.height()),
                    textFlags, index.data().toString());
  if (n < 0 || n >= 105) {
    painter->restore();
    return;
  }
  if (breakpoints_ && breakpoints_(n)) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(QColor(0x80, 0x00, 0x00), 1));
    painter->setBrush(QColor(0xE0, 0x10, 0x10));
    painter->drawEllipse(TProgramListing::BreakpointMarkRect().translated(r.topLeft()));
    painter->restore();
  }
  // QRect::right() is the last pixel inside; the code starts 18 pixels before the edge.
  painter->drawText(
      QRect(r.right() + 1 - listing::CodeFromRight, r.top() + listing::TextDY, 40, r.height()),
      textFlags, QString::fromStdString(listing::HexText(prog_[n])));

  const listing::LineGlyphs glyphs = listing::GlyphsForLine(prog_, n);
  for (int i = 0; i < glyphs.count; ++i) {
    const listing::Glyph& g = glyphs.items[i];
    const int x = r.left() + g.x, y = r.top() + g.y;
    if (g.kind == listing::GlyphKind::Letter) {
      painter->drawText(QRect(x, y, 20, r.height()), textFlags, QString(QChar(g.letter)));
    } else if (pictures_) {
      DrawGlyph(*painter, x, y, pictures_(g.kind, g.column, g.row));
    }
  }
  painter->restore();
}

TProgramListing::TProgramListing(const int16_t* prog, TPictureSource pictures, QWidget* parent)
    : QListWidget(parent) {
  delegate_ = new TProgListDelegate(prog, std::move(pictures), this);
  setItemDelegate(delegate_);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette pal = palette();
  pal.setColor(QPalette::Base, pal.color(QPalette::Button));
  setPalette(pal);
  for (int i = 0; i < 105; ++i) addItem(QString::number(i));
  setCurrentRow(0);

  // A click, or the keyboard moving the selection, chooses a line. Selections made by
  // SelectStep (the view following PC) are not the user's and are not reported. A click on
  // the line already chosen changes nothing: it holds PC already (or the view would have
  // moved it), so it is not reported again.
  // The selection, not the current row: on a press the current row moves before the
  // selection follows it.
  connect(this, &QListWidget::itemSelectionChanged, this, [this] {
    if (!selecting_) ReportChoice();
  });
}

void TProgramListing::ReportChoice() { emit ProgListClick(SelectedStep()); }

int TProgramListing::SelectedStep() const {
  const QList<QListWidgetItem*> items = selectedItems();
  return items.isEmpty() ? -1 : row(items.first());
}

void TProgramListing::SelectStep(int pc) {
  const int want = (pc >= 0 && pc < count()) ? pc : -1;
  if (want == currentRow() && want == SelectedStep()) return;
  selecting_ = true;
  setCurrentRow(want);
  if (want < 0) clearSelection();
  selecting_ = false;
}

void TProgramListing::RepaintAll() { viewport()->update(); }

// Between the step number (three digits at most) and the first picture.
QRect TProgramListing::BreakpointMarkRect() { return QRect(22, 6, 6, 6); }

void TProgramListing::SetBreakpointSource(TBreakpointSource source,
                                          std::function<bool()> keepOnLoad) {
  breakpoints_ = source;
  delegate_->SetBreakpointSource(std::move(source));
  keepOnLoad_ = std::move(keepOnLoad);
  RepaintAll();
}

void TProgramListing::mouseDoubleClickEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  const QModelIndex index = indexAt(p);
  if (e->button() == Qt::LeftButton && index.isValid() &&
      p.x() - visualRect(index).left() < NumberAreaRight) {
    emit BreakpointToggleRequested(index.row());
    e->accept();
    return;
  }
  QListWidget::mouseDoubleClickEvent(e);
}

void TProgramListing::contextMenuEvent(QContextMenuEvent* e) {
  const QModelIndex index = indexAt(e->pos());
  QMenu menu(this);
  QAction* toggle = menu.addAction(QStringLiteral("Точка останова"));
  toggle->setCheckable(true);
  toggle->setChecked(index.isValid() && breakpoints_ && breakpoints_(index.row()));
  toggle->setEnabled(index.isValid());
  QAction* clear = menu.addAction(QStringLiteral("Снять все точки останова"));
  menu.addSeparator();
  QAction* keep = menu.addAction(QStringLiteral("Оставлять точки при загрузке файла"));
  keep->setCheckable(true);
  keep->setChecked(keepOnLoad_ && keepOnLoad_());
  QAction* chosen = menu.exec(e->globalPos());
  if (chosen == toggle) {
    emit BreakpointToggleRequested(index.row());
  } else if (chosen == clear) {
    emit ClearBreakpointsRequested();
  } else if (chosen == keep) {
    emit KeepBreakpointsRequested(keep->isChecked());
  }
}
