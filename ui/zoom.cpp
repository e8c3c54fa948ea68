#include "zoom.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QIcon>
#include <QPainter>
#include <QLayout>
#include <QLineEdit>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <cmath>

namespace zoom {

qreal Snapped(qreal z) {
  if (!(z >= Min)) return Min;  // NaN too
  if (z > Max) return Max;
  return Min + std::round((z - Min) / Step) * Step;
}

int Scaled(int length, qreal z) { return qRound(length * z); }

QRect Scaled(const QRect& r, qreal z) {
  const int left = qRound(r.left() * z), top = qRound(r.top() * z);
  const int right = qRound((r.left() + r.width()) * z), bottom = qRound((r.top() + r.height()) * z);
  return QRect(left, top, right - left, bottom - top);
}

qreal Of(const QWidget* w) {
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

void Remember(qreal z) {
  QDir().mkpath(ConfigPath().section(QLatin1Char('/'), 0, -2));
  QSettings s(ConfigPath(), QSettings::IniFormat);
  s.setValue(QStringLiteral("Window/Zoom"), Snapped(z));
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
  for (int size = 12; size <= 64; size += 2) {
    QPixmap pm(QSize(qCeil(size * dpr), qCeil(size * dpr)));
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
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

qreal FontPixels(const QFont& f) { return f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * 96 / 72.0; }

}  // namespace

void TZoomer::Record(QWidget* root) {
  bases_.clear();
  rootFontPixels_ = FontPixels(root->font());
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (w->isWindow()) continue;
    // Panels and boxes draw their bevel lineWidth wide; styled frames ask the style.
    const auto* frame = qobject_cast<const QFrame*>(w);
    const int lineWidth = frame && (frame->frameShape() == QFrame::Panel ||
                                    frame->frameShape() == QFrame::Box ||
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
  rf.setPixelSize(qMax(1, qRound(rootFontPixels_ * z)));
  root->setFont(rf);
  for (const TBase& b : bases_) {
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
    if (!styled_ && !w->testAttribute(Qt::WA_SetStyle)) {
      w->setStyle(style);
    } else if (w->style() == style) {
      QEvent change(QEvent::StyleChange);
      QApplication::sendEvent(w, &change);
    }
  }
  styled_ = styling;
  // A line edit takes its clear button's picture once: give it the zoomed one.
  if (styling)
    for (QLineEdit* edit : root->findChildren<QLineEdit*>())
      if (edit->isClearButtonEnabled()) {
        edit->setClearButtonEnabled(false);
        edit->setClearButtonEnabled(true);
      }
  for (const TBase& b : bases_) {
    if (!b.Widget) continue;
    if (b.LineWidth > 0) static_cast<QFrame*>(b.Widget.data())->setLineWidth(zoom::Scaled(b.LineWidth, z));
    if (b.Placed) b.Widget->setGeometry(zoom::Scaled(b.Geometry, z));
  }
}
