#include "program_listing.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>

#include "listing_text.h"
#include "zoom.h"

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
  return QSize(option.rect.width(), zoom::Scaled(listing::LineHeight, zoom::Of(option.widget)));
}

void TProgListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  const int n = index.row();
  const QRect r = option.rect;
  // Places on the line are the 100 % ones at the window's zoom.
  const qreal z = zoom::Of(option.widget);
  auto scaled = [z](int length) { return zoom::Scaled(length, z); };
  const bool selected = option.state & QStyle::State_Selected;
  const QPalette& pal = option.palette;
  const QColor brush = selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Button);
  const QColor text =
      selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::WindowText);

  painter->save();
  painter->fillRect(r, brush);
  painter->setFont(option.font);
  const int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;
  // A breakpoint: the step number in white on a red plate, as wide as three digits.
  const bool breakpoint = n >= 0 && n < 105 && breakpoints_ && breakpoints_(n);
  if (breakpoint) {
    const QRect m = TProgramListing::BreakpointMarkRect();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(TProgramListing::BreakpointEdgeColor(), 1));
    painter->setBrush(TProgramListing::BreakpointColor());
    painter->drawRoundedRect(QRectF(r.left() + scaled(m.left()) + 0.5, r.top() + scaled(m.top()) + 0.5,
                                    scaled(m.width()) - 1, scaled(m.height()) - 1),
                             scaled(4), scaled(4));
    painter->restore();
  }
  painter->setPen(breakpoint ? QColor(Qt::white) : text);
  painter->drawText(QRect(r.left() + scaled(listing::NumberX), r.top() + scaled(listing::TextDY),
                          scaled(40), r.height()),
                    textFlags, index.data().toString());
  painter->setPen(text);
  if (n < 0 || n >= 105) {
    painter->restore();
    return;
  }
  if (changed_ && changed_(n)) {
    const QRect bar = TProgramListing::ChangedMarkRect();
    painter->fillRect(QRect(r.left() + scaled(bar.left()), r.top() + scaled(bar.top()),
                            scaled(bar.width()), scaled(bar.height())),
                      TProgramListing::ChangedColor());
  }
  // QRect::right() is the last pixel inside; the code starts 18 pixels before the edge.
  painter->drawText(QRect(r.right() + 1 - scaled(listing::CodeFromRight),
                          r.top() + scaled(listing::TextDY), scaled(40), r.height()),
                    textFlags, QString::fromStdString(listing::HexText(prog_[n])));

  const listing::LineGlyphs glyphs = listing::GlyphsForLine(prog_, n);
  for (int i = 0; i < glyphs.count; ++i) {
    const listing::Glyph& g = glyphs.items[i];
    const int x = r.left() + scaled(g.x), y = r.top() + scaled(g.y);
    if (g.kind == listing::GlyphKind::Letter) {
      painter->drawText(QRect(x, y, scaled(20), r.height()), textFlags, QString(QChar(g.letter)));
    } else if (pictures_) {
      DrawGlyph(*painter, x, y, pictures_(g.kind, g.column, g.row));
    }
  }
  painter->restore();
}

namespace {

// A line as a screen reader says it, from the step's code at the time it asks: "12: П→X 4, код
// 64". The names are the face's, as the keys themselves are named.
class TStepItem : public QListWidgetItem {
 public:
  TStepItem(const int16_t* prog, int step) : QListWidgetItem(QString::number(step)), prog_(prog) {}
  QVariant data(int role) const override {
    if (role != Qt::AccessibleTextRole) return QListWidgetItem::data(role);
    const int step = text().toInt();
    const int code = prog_[step];
    const bool address = listing::IsAddressCell(prog_, step);
    const QString keys =
        QString::fromStdString(CodeSpelling(code, address, keys::Notation::Standard));
    return QCoreApplication::translate("TProgramListing", "%1: %2%3, код %4")
        .arg(step)
        .arg(address ? QCoreApplication::translate("TProgramListing", "адрес ") : QString(), keys,
             QString::fromStdString(listing::HexText(code)));
  }

 private:
  const int16_t* prog_;
};

}  // namespace

TProgramListing::TProgramListing(const int16_t* prog, TPictureSource pictures, QWidget* parent)
    : QListWidget(parent) {
  delegate_ = new TProgListDelegate(prog, std::move(pictures), this);
  setItemDelegate(delegate_);
  setUniformItemSizes(true);
  // Shift and Ctrl choose several lines to copy; a plain click or a key chooses one, as ever.
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette pal = palette();
  pal.setColor(QPalette::Base, pal.color(QPalette::Button));
  setPalette(pal);
  for (int i = 0; i < 105; ++i) addItem(new TStepItem(prog, i));
  setCurrentRow(0);

  // A click, or the keyboard moving the selection, chooses a line. Selections made by
  // SelectStep (the view following PC) are not the user's and are not reported. A click on
  // the line already chosen changes nothing: it holds PC already (or the view would have
  // moved it), so it is not reported again.
  // The selection, not the current row: on a press the current row moves before the
  // selection follows it.
  // Shift and Ctrl add lines to copy: no choice of a step.
  connect(this, &QListWidget::itemSelectionChanged, this, [this] {
    const bool extending =
        QGuiApplication::keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    if (!selecting_ && !extending) ReportChoice();
  });
}

void TProgramListing::ReportChoice() { emit StepChosen(SelectedStep()); }

int TProgramListing::SelectedStep() const {
  const QList<int> steps = SelectedSteps();
  return steps.isEmpty() ? -1 : steps.first();
}

QList<int> TProgramListing::SelectedSteps() const {
  QList<int> steps;
  for (const QListWidgetItem* item : selectedItems()) steps << row(item);
  std::sort(steps.begin(), steps.end());
  return steps;
}

void TProgramListing::SelectStep(int pc) {
  const int want = (pc >= 0 && pc < count()) ? pc : -1;
  // A selection of several steps that starts at PC stays as the user made it.
  if (want == SelectedStep()) return;
  selecting_ = true;
  setCurrentRow(want, QItemSelectionModel::ClearAndSelect);
  if (want < 0) clearSelection();
  selecting_ = false;
}

void TProgramListing::RepaintAll() { viewport()->update(); }

// Behind the step number (three digits at most), short of the first picture.
QRect TProgramListing::BreakpointMarkRect() { return QRect(2, 1, 25, 16); }
QColor TProgramListing::BreakpointColor() { return QColor(0xD0, 0x10, 0x10); }
QColor TProgramListing::BreakpointEdgeColor() { return QColor(0x80, 0x00, 0x00); }

void TProgramListing::SetBreakpointSource(TBreakpointSource source) {
  delegate_->SetBreakpointSource(std::move(source));
  RepaintAll();
}

QRect TProgramListing::ChangedMarkRect() { return QRect(0, 1, 2, 16); }
QColor TProgramListing::ChangedColor() { return QColor(0xE0, 0x80, 0x00); }

void TProgramListing::SetChangedSource(TBreakpointSource source) {
  delegate_->SetChangedSource(std::move(source));
  RepaintAll();
}

void TProgramListing::keyPressEvent(QKeyEvent* e) {
  const QList<int> steps = SelectedSteps();
  if (e->modifiers() == Qt::NoModifier && !steps.isEmpty()) {
    if (e->key() == Qt::Key_Insert) {
      emit InsertRequested(steps.first());
      e->accept();
      return;
    }
    if (e->key() == Qt::Key_Delete) {
      emit DeleteRequested(steps.first(), steps.last());
      e->accept();
      return;
    }
  }
  QListWidget::keyPressEvent(e);
}

bool TProgramListing::OnStepNumber(const QPoint& p) const {
  const QModelIndex index = indexAt(p);
  return index.isValid() && p.x() - visualRect(index).left() < zoom::Scaled(NumberAreaRight, zoom::Of(this));
}

void TProgramListing::mousePressEvent(QMouseEvent* e) {
  // Only a plain click on a line chooses its step: the right button opens the menu, and the
  // step number is where breakpoints are set, so a double-click there moves nothing.
  if (e->button() != Qt::LeftButton || OnStepNumber(e->position().toPoint())) {
    e->accept();
    return;
  }
  QListWidget::mousePressEvent(e);
}

void TProgramListing::mouseDoubleClickEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  const QModelIndex index = indexAt(p);
  if (e->button() == Qt::LeftButton && index.isValid() &&
      p.x() - visualRect(index).left() < zoom::Scaled(NumberAreaRight, zoom::Of(this))) {
    emit BreakpointToggleRequested(index.row());
    e->accept();
    return;
  }
  QListWidget::mouseDoubleClickEvent(e);
}
