#include "help_tab.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

#include "calculator_face.h"
#include "key_table.h"

namespace {

constexpr const char* SectionProperty = "qv27HelpSection";

// The platform's look with less room beside a header's text.
class TNarrowTabStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_TabBarTabHSpace) return 6;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

// Header widths: the steps between the x limits of the tab strip's help sections.
class TMenuTabBar : public QTabBar {
 public:
  using QTabBar::QTabBar;

 protected:
  QSize tabSizeHint(int index) const override {
    static constexpr int widths[] = {43, 54, 65, 55};
    QSize size = QTabBar::tabSizeHint(index);
    if (index >= 0 && index < 4) size.setWidth(widths[index]);
    return size;
  }
  QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
};

}  // namespace

TMenuPages::TMenuPages(QWidget* parent) : QTabWidget(parent) {
  auto* bar = new TMenuTabBar(this);
  // The headers are narrower than the style's padding wants; the text keeps its whole length.
  bar->setElideMode(Qt::ElideNone);
  auto* style = new TNarrowTabStyle;
  style->setParent(bar);
  bar->setStyle(style);
  setTabBar(bar);
}

THelpTab::THelpTab(QWidget* parent) : QWidget(parent) {
  HelpMemo = new QPlainTextEdit(this);
  HelpMemo->setObjectName("HelpMemo");
  HelpMemo->setGeometry(8, 8, 321, 321);
  HelpMemo->setReadOnly(true);
  HelpMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Long lines wrap at the memo's edge, as a memo does by default.
  HelpMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);

  struct Topic {
    QLabel** label;
    const char* name;
    const char* text;
    int left;
    const char* section;
  };
  const Topic topics[] = {
      {&Label38, "Label38", "О программе.", 8, "ABOUT"},
      {&Label39, "Label39", "Об КВ-27.", 88, "CALC"},
      {&Label40, "Label40", "О программировании.", 152, "PROG"},
  };
  for (const Topic& t : topics) {
    QLabel* label = new QLabel(QString::fromUtf8(t.text), this);
    label->setObjectName(t.name);
    label->move(t.left, 336);
    label->adjustSize();
    HookControl(label, t.section);
    *t.label = label;
  }
}

void THelpTab::OpenHelpFile(const QString& path) { HelpFile.Open(path); }

bool THelpTab::ShownByDefault() const {
  if (auto* stack = qobject_cast<QStackedWidget*>(parentWidget()))
    return stack->currentWidget() == this;
  return isVisible();
}

void THelpTab::ShowHelp(const QString& name) {
  const QString section = name.left(MaxSectionLength);
  if (section == HelpSection) return;
  HelpSection = section;
  if (!(IsShown ? IsShown() : ShownByDefault())) return;
  HelpMemo->clear();
  if (!HelpFile.IsOpen()) return;
  const QStringList lines = HelpFile.ReadSection(section);
  if (!lines.isEmpty()) HelpMemo->setPlainText(lines.join('\n'));
}

QString THelpTab::KeySection(int tag) {
  const keys::TKey& key = keys::Key(tag);
  return QString("B%1%2").arg(key.Column).arg(key.Row);
}

QString THelpTab::TabStripSection(int x) {
  if (x < 43) return "FILE";
  if (x < 97) return "MEMORY";
  if (x < 162) return "OPTIONS";
  if (x < 217) return "DEFAULT";
  return QString();
}

void THelpTab::HookControl(QWidget* control, const QString& section) {
  // The section travels with the control, so nothing here outlives a control that goes away.
  control->setProperty(SectionProperty, section);
  control->setMouseTracking(true);
  control->installEventFilter(this);
}

void THelpTab::HookKey(QWidget* key, int tag) { HookControl(key, KeySection(tag)); }

void THelpTab::HookWindow(TCalculatorFace* face, QWidget* indiPanel, QTabWidget* pages) {
  for (int tag = 0; tag < TCalculatorFace::Columns * TCalculatorFace::Rows; ++tag)
    HookKey(face->Key(tag), tag);
  HookControl(face->Label2, "ON_OFF");
  for (QWidget* label : {face->Label3, face->Label4, face->Label5}) HookControl(label, "R_G");
  HookControl(indiPanel, "INDI");
  HookTabStrip(pages);
}

void THelpTab::HookTabStrip(QTabWidget* pages) {
  MenuPages = pages;
  pages->setMouseTracking(true);
  pages->installEventFilter(this);
  pages->tabBar()->setMouseTracking(true);
  pages->tabBar()->installEventFilter(this);
}

bool THelpTab::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseMove) return QWidget::eventFilter(watched, event);
  const auto* move = static_cast<QMouseEvent*>(event);
  if (MenuPages && (watched == MenuPages || watched == MenuPages->tabBar())) {
    QPoint pos = move->position().toPoint();
    if (watched == MenuPages->tabBar()) {
      pos = MenuPages->tabBar()->mapTo(MenuPages, pos);
    } else if (QWidget* page = MenuPages->currentWidget()) {
      // Moves over a page's contents reach the page control only by propagation: not ours.
      const QRect pageRect(page->mapTo(MenuPages, QPoint(0, 0)), page->size());
      if (pageRect.contains(pos)) return false;
    }
    const QString section = TabStripSection(pos.x());
    if (!section.isEmpty()) ShowHelp(section);
    return false;
  }
  const QVariant section = watched->property(SectionProperty);
  if (!section.isValid()) return false;
  // A move over a child (an indicator cell on its panel) reaches the control only by
  // propagation; the child has no help of its own.
  if (auto* w = qobject_cast<QWidget*>(watched); w && w->childAt(move->position().toPoint()))
    return false;
  ShowHelp(section.toString());
  return false;
}
