/*
 * Gives Qt's accessibility layer its own view of the indicator panel, the angle switch and the
 * zoom choice, and fills in names for other widgets. A factory, once installed, wraps those three
 * in adapters that read the live widget at every query, so no adapter holds a copy that could go
 * stale. The panel itself pushes changes and remembers the last reading told. Of the two naming
 * passes, the one by labels has to run before the one by hints, because each leaves an already
 * named widget alone.
 */
#include "accessibility.h"

#include <QCoreApplication>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSpinBox>

#include "key_pictures.h"

namespace {

class TIndicatorAccessible : public QAccessibleWidget {
 public:
  explicit TIndicatorAccessible(TIndicatorPanel* panel)
      : QAccessibleWidget(panel, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    // The cast holds because the factory builds this adapter only for an object it has already
    // recognised as a TIndicatorPanel.
    auto* panel = static_cast<TIndicatorPanel*>(widget());
    switch (t) {
      case QAccessible::Name:
      case QAccessible::Value:
        return panel->ReadingNow();
      case QAccessible::Description:
        return QCoreApplication::translate("TAccessibility", "Индикатор");
      default:
        return QAccessibleWidget::text(t);
    }
  }
  // The cells are drawing only: the panel is one text without children.
  int childCount() const override { return 0; }
  // Has to agree with the child count of zero, or a tool walking the tree would still reach the
  // cells.
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

// The angle switch reads its position as the face marks it (Р, ГРД, Г), not as 0, 1, 2.
class TAngleSwitchAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit TAngleSwitchAccessible(QSlider* slider)
      : QAccessibleWidget(slider, QAccessible::Slider) {}

  static QString Mark(int value) {
    static const char16_t* const marks[] = {u"Р", u"ГРД", u"Г"};
    return value >= 0 && value <= 2 ? QString::fromUtf16(marks[value]) : QString();
  }
  QSlider* Slider() const { return static_cast<QSlider*>(widget()); }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Mark(Slider()->value());
    return QAccessibleWidget::text(t);
  }
  // Qt takes the result as a bare pointer, so it must be cast to the value base first: that base
  // lies at another address than the object's first base.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QVariant currentValue() const override { return Slider()->value(); }
  void setCurrentValue(const QVariant& value) override { Slider()->setValue(value.toInt()); }
  QVariant maximumValue() const override { return Slider()->maximum(); }
  QVariant minimumValue() const override { return Slider()->minimum(); }
  QVariant minimumStepSize() const override { return Slider()->singleStep(); }
};

// On Linux a combo box is named by its current text; the zoom choice is named «Масштаб» and
// tells its value (the current step) apart.
class TNamedComboAccessible : public QAccessibleWidget {
 public:
  explicit TNamedComboAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}
  QString text(QAccessible::Text t) const override {
    auto* box = static_cast<QComboBox*>(widget());
    if (t == QAccessible::Name) return box->accessibleName();
    if (t == QAccessible::Value) return box->currentText();
    return QAccessibleWidget::text(t);
  }
};

constexpr const char* AngleSwitchName = "DegRadTrackBar";
constexpr const char* ZoomChoiceName = "ZoomBox";

// The slider and the combo box are told from others of their class by object name alone, so a
// renamed one loses its adapter. A null result leaves the object to Qt's other factories.
QAccessibleInterface* IndicatorFactory(const QString&, QObject* object) {
  if (auto* panel = qobject_cast<TIndicatorPanel*>(object)) return new TIndicatorAccessible(panel);
  auto* slider = qobject_cast<QSlider*>(object);
  if (slider && slider->objectName() == QLatin1String(AngleSwitchName))
    return new TAngleSwitchAccessible(slider);
  auto* box = qobject_cast<QComboBox*>(object);
  if (box && box->objectName() == QLatin1String(ZoomChoiceName))
    return new TNamedComboAccessible(box);
  return nullptr;
}

QString WithoutColon(QString text) {
  // Trimming comes first so that a colon followed by spaces is still found at the end.
  text = text.trimmed();
  if (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text;
}

bool TakesInput(QWidget* w) {
  if (qobject_cast<QSpinBox*>(w->parentWidget()) || qobject_cast<QComboBox*>(w->parentWidget()))
    return false;  // the spin box's or combo box's own edit
  return qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
         qobject_cast<QAbstractItemView*>(w) || qobject_cast<QSpinBox*>(w) ||
         qobject_cast<QComboBox*>(w);
}

// The label that names a field: the nearest label with text on the field's row to its left,
// or else just above it.
QLabel* LabelOf(QWidget* field) {
  QLabel* best = nullptr;
  int bestDistance = 1 << 30;
  const QRect f = field->geometry();
  // Only siblings are searched, since geometry is relative to the parent and would not compare
  // across parents.
  for (QLabel* label : field->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    if (label->text().trimmed().isEmpty()) continue;
    const QRect l = label->geometry();
    // Stays -1 for a label in neither place. A label on the row scores 0 to 23 and one above 98 to
    // 111, so the row wins: with the field's left edge at 100, a label ending at 90 scores 10 and
    // beats one just above.
    int distance = -1;
    if (l.center().x() < f.left() && l.bottom() >= f.top() && l.top() <= f.bottom() &&
        f.left() - l.right() < 24)
      distance = qMax(0, f.left() - l.right());  // on the row, to the left
    else if (l.bottom() <= f.top() + 2 && f.top() - l.bottom() < 12 && l.left() < f.right() &&
             l.right() > f.left())
      distance = 100 + f.top() - l.bottom();  // just above
    if (distance >= 0 && distance < bestDistance) {
      bestDistance = distance;
      best = label;
    }
  }
  return best;
}

}  // namespace

void TIndicatorPanel::ReadingMayHaveChanged() {
  // A set Listening replaces Qt's own answer. While nobody listens told_ is left as it was, so the
  // first call after a tool starts compares with what was last told.
  if (!(Listening ? Listening() : QAccessible::isActive())) return;
  const QString now = ReadingNow();
  if (now == told_) return;
  // Stored before the signal, so a slot that calls back here with the same reading stops at the
  // comparison above.
  told_ = now;
  emit ReadingChanged(now);
  // Both events are needed because the adapter gives the reading as the name and as the value, and
  // a tool may follow just one of them.
  QAccessibleEvent name(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&name);
  QAccessibleEvent value(this, QAccessible::ValueChanged);
  QAccessible::updateAccessibility(&value);
}

void InstallIndicatorAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(IndicatorFactory);
}

QString PictureText(const QString& name) {
  for (const TPictureDef& pic : KeyPictureTable()) {
    if (name != QLatin1String(pic.Name)) continue;
    QString text = QString::fromUtf8(pic.Text);
    // "→\nШГ": an arrow drawn over the text reads after it for faces, before it for legends.
    if (text.size() > 2 && text.at(1) == QLatin1Char('\n')) {
      // Position 0 is the arrow and 1 the line break, so the legend starts at 2: "→\nШГ" becomes
      // "ШГ→" at face height and "→ШГ" at any other.
      const QChar arrow = text.at(0);
      text = pic.Height == FaceHeight ? text.mid(2) + arrow : arrow + text.mid(2);
    }
    text.remove(QLatin1Char('^'));
    return text;
  }
  return QString();
}

void LabelFields(QWidget* page) {
  for (QWidget* w : page->findChildren<QWidget*>()) {
    if (!TakesInput(w) || !w->accessibleName().isEmpty()) continue;
    if (QLabel* label = LabelOf(w)) {
      // The buddy link also lets the label's shortcut key, if it has one, move the focus to the
      // field.
      label->setBuddy(w);
      w->setAccessibleName(WithoutColon(label->text()));
    }
  }
}

void NameByHints(QWidget* root) {
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (!w->accessibleName().isEmpty() || w->toolTip().isEmpty()) continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    // The interface is asked because a widget can have a name without an explicit one, as a button
    // does from its text; setting the hint there would hide it.
    if (a && a->text(QAccessible::Name).isEmpty())
      w->setAccessibleName(w->toolTip().section(QLatin1Char('\n'), 0, 0));
  }
}
