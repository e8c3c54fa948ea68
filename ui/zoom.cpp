/*
 * Computes zoom steps and scaled rectangles, remembers the zoom and the window's place, and
 * applies a zoom to a tree of widgets. TZoomer::Record takes the 100 % layout first; Apply then
 * multiplies those recorded values, so repeated zooming does not add up rounding errors. Apply
 * also sets the factor in TZoomStyle, which enlarges the style's measures and draws spin and combo
 * boxes through a 100 % picture. The factor is published as a property on the root, where zoom::Of
 * finds it from any widget below.
 */
#include "zoom.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QIcon>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <cmath>
#include <memory>

namespace zoom {

qreal Snapped(qreal z) {
  if (!(z >= Min)) return Min;  // NaN too
  if (z > Max) return Max;
  // Rounds to the nearest step counted from Min: 1.3 is 1.2 steps above it, which rounds to 1 and
  // gives 1.25.
  return Min + std::round((z - Min) / Step) * Step;
}

int Scaled(int length, qreal z) { return qRound(length * z); }

QRect Scaled(const QRect& r, qreal z) {
  // The width is the difference of the rounded edges. At 1.25 a control at x 1, 1 wide, runs from
  // 1 to 3, and its neighbour at x 2 also starts at 3; scaling the width alone would give 1 and
  // leave a gap.
  const int left = qRound(r.left() * z), top = qRound(r.top() * z);
  const int right = qRound((r.left() + r.width()) * z), bottom = qRound((r.top() + r.height()) * z);
  return QRect(left, top, right - left, bottom - top);
}

qreal Of(const QWidget* w) {
  // The search starts at the widget itself and goes up, so the nearest property wins.
  for (; w; w = w->parentWidget()) {
    const QVariant v = w->property(Property);
    if (v.isValid()) return v.toReal();
  }
  return 1.0;
}

QString ConfigPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/qv27/qv27.conf");
}

qreal Remembered() {
  const QSettings s(ConfigPath(), QSettings::IniFormat);
  bool ok = false;
  const qreal z = s.value(QStringLiteral("Window/Zoom")).toReal(&ok);
  return ok ? Snapped(z) : Min;
}

bool IsRemembered() {
  return QSettings(ConfigPath(), QSettings::IniFormat).contains(QStringLiteral("Window/Zoom"));
}

void Remember(qreal z) {
  QDir().mkpath(ConfigPath().section(QLatin1Char('/'), 0, -2));
  QSettings s(ConfigPath(), QSettings::IniFormat);
  s.setValue(QStringLiteral("Window/Zoom"), Snapped(z));
}

std::optional<QPoint> RememberedPlace() {
  const QVariant v =
      QSettings(ConfigPath(), QSettings::IniFormat).value(QStringLiteral("Window/Place"));
  if (!v.canConvert<QPoint>()) return std::nullopt;
  return v.toPoint();
}

void RememberPlace(QPoint topLeft) {
  QDir().mkpath(ConfigPath().section(QLatin1Char('/'), 0, -2));
  QSettings(ConfigPath(), QSettings::IniFormat).setValue(QStringLiteral("Window/Place"), topLeft);
}

qreal Fitting(qreal wanted, QSize size, QSize available) {
  // Both sides must fit. With 400 x 300 in 1000 x 700 and 3 wanted, 2.5 gives 1000 x 750, too
  // high, and 2.25 gives 900 x 675, which is returned. Min is returned untested, so the window may
  // still be too large at it.
  for (qreal z = Snapped(wanted); z > Min; z -= Step)
    if (Scaled(size.width(), z) <= available.width() &&
        Scaled(size.height(), z) <= available.height())
      return z;
  return Min;
}

qreal ForFirstStart(int height, int availableHeight) {
  // Only the height counts. For 400 in 1440 the limit is 864: 2.25 gives 900, 2 gives 800, so the
  // result is 2.
  for (qreal z = Max; z > Min; z -= Step)
    if (Scaled(height, z) <= availableHeight * 0.6) return z;
  return Min;
}

QRect OnScreen(const QRect& frame, const QRect& available) {
  QRect r = frame;
  // The left and top corrections come last so that they win when the frame is larger than the
  // screen.
  if (r.right() > available.right()) r.moveRight(available.right());
  if (r.bottom() > available.bottom()) r.moveBottom(available.bottom());
  if (r.left() < available.left()) r.moveLeft(available.left());
  if (r.top() < available.top()) r.moveTop(available.top());
  return r;
}

}  // namespace zoom

TZoomStyle::TZoomStyle() : QProxyStyle() {}

int TZoomStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                            const QWidget* widget) const {
  const int v = QProxyStyle::pixelMetric(metric, option, widget);
  return zoom_ == 1.0 ? v : qRound(v * zoom_);
}

QIcon TZoomStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                               const QWidget* widget) const {
  if (icon != SP_LineEditClearButton) return QProxyStyle::standardIcon(icon, option, widget);
  QIcon clear;
  const qreal dpr = widget ? widget->devicePixelRatioF() : qApp->devicePixelRatio();
  // A QIcon does not enlarge its pictures, so each even size from 12 to 64 gets its own, drawn
  // sharp for the screen's pixel ratio.
  for (int size = 12; size <= 64; size += 2) {
    QPixmap pm(QSize(qCeil(size * dpr), qCeil(size * dpr)));
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The cross and circle are laid out on a grid of 16 units; at size 32 a unit is 2, and the
    // circle spans 4 to 28.
    const qreal u = size / 16.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x80, 0x80, 0x80));
    p.drawEllipse(QRectF(2 * u, 2 * u, 12 * u, 12 * u));
    p.setPen(QPen(Qt::white, 1.6 * u, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5.5 * u, 5.5 * u), QPointF(10.5 * u, 10.5 * u));
    p.drawLine(QPointF(10.5 * u, 5.5 * u), QPointF(5.5 * u, 10.5 * u));
    p.end();
    clear.addPixmap(pm);
  }
  return clear;
}

namespace {

// The option of a spin box or combo box with its rectangle at 100 %, at the origin.
template <typename TOption>
bool WithBaseRect(const QStyleOptionComplex* option, qreal z,
                  std::unique_ptr<QStyleOptionComplex>& out) {
  const auto* typed = qstyleoption_cast<const TOption*>(option);
  if (!typed) return false;
  auto copy = std::make_unique<TOption>(*typed);
  // A box of 150 x 36 at zoom 1.5 becomes 100 x 24. The origin is dropped here, and the callers
  // put it back.
  copy->rect = QRect(0, 0, qRound(option->rect.width() / z), qRound(option->rect.height() / z));
  out = std::move(copy);
  return true;
}

std::unique_ptr<QStyleOptionComplex> AtOneHundred(const QStyleOptionComplex* option, qreal z) {
  std::unique_ptr<QStyleOptionComplex> out;
  // The result stays null when the option is of neither type, and the callers then use the
  // ordinary path.
  if (!WithBaseRect<QStyleOptionSpinBox>(option, z, out))
    WithBaseRect<QStyleOptionComboBox>(option, z, out);
  return out;
}

// Sets the style's zoom to 1 for its lifetime.
class TAtOneHundred {
 public:
  // The platform's style asks for its measures through the proxy, that is, through pixelMetric
  // above; with the factor at 1 these come back unscaled. The destructor restores the factor
  // however the scope is left.
  explicit TAtOneHundred(qreal& zoom) : zoom_(zoom), saved_(zoom) { zoom_ = 1.0; }
  ~TAtOneHundred() { zoom_ = saved_; }

 private:
  qreal& zoom_;
  const qreal saved_;
};

}  // namespace

bool TZoomStyle::DrawnAtOneHundred(ComplexControl control) const {
  // Inside a TAtOneHundred scope this is false, so nested calls go straight to the platform's
  // style.
  return zoom_ != 1.0 && (control == CC_SpinBox || control == CC_ComboBox);
}

void TZoomStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const {
  std::unique_ptr<QStyleOptionComplex> base;
  if (DrawnAtOneHundred(control)) base = AtOneHundred(option, zoom_);
  if (!base) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  // The factor is copied before the scope below sets zoom_ to 1. A base of 100 x 24 at zoom 1.5 on
  // a screen of ratio 2 has density 3 and a picture of 300 x 72 pixels.
  const qreal z = zoom_;
  const qreal density = z * painter->device()->devicePixelRatioF();
  QPixmap picture(QSize(qCeil(base->rect.width() * density), qCeil(base->rect.height() * density)));
  picture.setDevicePixelRatio(density);
  picture.fill(Qt::transparent);
  {
    const TAtOneHundred one(zoom_);
    QPainter p(&picture);
    p.setFont(painter->font());
    QProxyStyle::drawComplexControl(control, base.get(), &p, widget);
  }
  painter->drawPixmap(QRectF(option->rect), picture, QRectF(picture.rect()));
}

QRect TZoomStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                 SubControl sub, const QWidget* widget) const {
  std::unique_ptr<QStyleOptionComplex> base;
  if (DrawnAtOneHundred(control)) base = AtOneHundred(option, zoom_);
  if (!base) return QProxyStyle::subControlRect(control, option, sub, widget);
  const qreal z = zoom_;
  QRect r;
  {
    const TAtOneHundred one(zoom_);
    r = QProxyStyle::subControlRect(control, base.get(), sub, widget);
  }
  // The base stood at the origin, so the part is scaled first and then moved to the control: an
  // arrow at x 80, 20 wide, lands at 120, 30 wide, at zoom 1.5.
  return zoom::Scaled(r, z).translated(option->rect.topLeft());
}

namespace {

// Placed by its parent control or a layout rather than by the window's code.
bool PlacedByParent(const QWidget* w) {
  const QWidget* p = w->parentWidget();
  if (!p) return true;
  if (p->layout() && p->layout()->indexOf(const_cast<QWidget*>(w)) >= 0) return true;
  return qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
         qobject_cast<const QComboBox*>(p) || qobject_cast<const QTabWidget*>(p) ||
         qobject_cast<const QStackedWidget*>(p) || qobject_cast<const QTabBar*>(p) ||
         qobject_cast<const QLineEdit*>(p) ||
         // a scroll area's viewport holds its own children
         (p->parentWidget() && qobject_cast<const QAbstractScrollArea*>(p->parentWidget()));
}

qreal FontPixels(const QFont& f) {
  // A font set in points has no pixel size; it is converted at 96 dots per inch, so 9 points
  // become 12 pixels.
  return f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * 96 / 72.0;
}

}  // namespace

void TZoomer::Record(QWidget* root) {
  // Call this while the window stands at 100 %: whatever sizes it has now become the base of every
  // later Apply.
  bases_.clear();
  rootFontPixels_ = FontPixels(root->font());
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (w->isWindow()) continue;
    // Panels and boxes draw their bevel lineWidth wide; styled frames ask the style.
    const auto* frame = qobject_cast<const QFrame*>(w);
    const int lineWidth =
        frame && (frame->frameShape() == QFrame::Panel || frame->frameShape() == QFrame::Box ||
                  frame->frameShape() == QFrame::WinPanel)
            ? frame->lineWidth()
            : 0;
    bases_.push_back({w, w->geometry(),
                      w->testAttribute(Qt::WA_SetFont) ? FontPixels(w->font()) : 0.0,
                      !PlacedByParent(w), lineWidth});
  }
}

void TZoomer::Apply(QWidget* root, qreal z, TZoomStyle* style) {
  root->setProperty(zoom::Property, z);
  style->SetZoom(z);
  // At 100 % the platform's style measures as it is; the zoomed one comes in at the first zoom.
  const bool styling = styled_ || z != 1.0;
  QFont rf = root->font();
  // The root comes first because widgets without a font of their own inherit from it. QFont
  // rejects a pixel size of 0, hence the lower bound.
  rf.setPixelSize(qMax(1, qRound(rootFontPixels_ * z)));
  root->setFont(rf);
  for (const TBase& b : bases_) {
    // The QPointer is null for a widget deleted since Record.
    if (!b.Widget || b.FontPixels <= 0) continue;
    QFont f = b.Widget->font();
    f.setPixelSize(qMax(1, qRound(b.FontPixels * z)));
    b.Widget->setFont(f);
  }
  // Every widget under the root measures with the zoomed style: set once, then told that
  // its sizes changed. Widgets with a style of their own keep it.
  QList<QWidget*> all = root->findChildren<QWidget*>();
  all.prepend(root);
  for (QWidget* w : all) {
    if (w->isWindow() && w != root) continue;
    if (!styling) break;
    // setStyle marks the widget with WA_SetStyle, so from the second zoom on it is recognised by
    // its style pointer. That pointer has not changed, so the event must tell the widget to
    // measure again.
    if (!styled_ && !w->testAttribute(Qt::WA_SetStyle)) {
      w->setStyle(style);
    } else if (w->style() == style) {
      QEvent change(QEvent::StyleChange);
      QApplication::sendEvent(w, &change);
    }
  }
  // Updated only after the loop, which needs the old value to tell the first zoom from later ones.
  styled_ = styling;
  // A line edit takes its clear button's picture once: give it the zoomed one, on the same
  // button (which keeps its name), and let the edit lay out its text beside it anew.
  if (styling)
    for (QLineEdit* edit : root->findChildren<QLineEdit*>())
      if (edit->isClearButtonEnabled())
        if (QAction* clear = edit->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction")))
          clear->setIcon(style->standardIcon(QStyle::SP_LineEditClearButton, nullptr, edit));
  for (const TBase& b : bases_) {
    if (!b.Widget) continue;
    // A width above 0 was recorded only for a QFrame, which makes the cast valid.
    if (b.LineWidth > 0)
      static_cast<QFrame*>(b.Widget.data())->setLineWidth(zoom::Scaled(b.LineWidth, z));
    if (b.Placed) b.Widget->setGeometry(zoom::Scaled(b.Geometry, z));
  }
}

void TZoomer::ApplyToDialog(QWidget* dialog, const QWidget* root, TZoomStyle* style) const {
  // Tests whether the root was ever zoomed, not its present factor, so a dialog opened after a
  // return to 100 % still gets the style.
  if (!styled_) return;
  dialog->setFont(root->font());
  QList<QWidget*> all = dialog->findChildren<QWidget*>();
  all.prepend(dialog);
  for (QWidget* w : all)
    if (!w->testAttribute(Qt::WA_SetStyle)) w->setStyle(style);
}
