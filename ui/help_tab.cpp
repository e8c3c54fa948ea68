#include "help_tab.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <utility>

#include "accessibility.h"
#include "calculator_face.h"
#include "face_table.h"
#include "help_text.h"
#include "help_tips.h"
#include "key_table.h"
#include "zoom.h"

namespace {

constexpr const char* SectionProperty = "qv27HelpSection";

// The platform's look with less room beside a header's text, at the window's zoom.
class TNarrowTabStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    const qreal z = zoom::Of(widget);
    if (metric == PM_TabBarTabHSpace) return zoom::Scaled(6, z);
    return zoom::Scaled(QProxyStyle::pixelMetric(metric, option, widget), z);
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
    if (index >= 0 && index < 4) {
      // The header's edges at the zoom, each rounded as the sections' limits are.
      const qreal z = zoom::Of(this);
      int left = 0;
      for (int i = 0; i < index; ++i) left += widths[i];
      size.setWidth(zoom::Scaled(left + widths[index], z) - zoom::Scaled(left, z));
    }
    // Zoomed, the text grows a little faster than the headers (the font's pixel sizes are
    // whole): a header is then never narrower than its text and padding.
    if (zoom::Of(this) == 1.0) return size;
    const int needed = fontMetrics().horizontalAdvance(tabText(index)) +
                       style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, this) +
                       zoom::Scaled(2, zoom::Of(this));
    size.setWidth(std::max(size.width(), needed));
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
  helpMemo_ = new QPlainTextEdit(this);
  helpMemo_->setObjectName("HelpMemo");
  helpMemo_->setGeometry(8, 8, 321, 321);
  helpMemo_->setReadOnly(true);
  helpMemo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Long lines wrap at the memo's edge, as a memo does by default.
  helpMemo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);

  struct Topic {
    QLabel** label;
    const char* name;
    const char* text;
    int left;
    const char* section;
  };
  const Topic topics[] = {
      {&label38_, "Label38", QT_TR_NOOP("О программе"), 8, "ABOUT"},
      {&label39_, "Label39", QT_TR_NOOP("О КВ-27"), 88, "CALC"},
      {&label40_, "Label40", QT_TR_NOOP("О программировании"), 152, "PROG"},
  };
  // They look like links (the link colour, underlined, a hand over them) and stand apart.
  int nextLeft = 0;
  QFont linkFont = font();
  linkFont.setUnderline(true);
  for (const Topic& t : topics) {
    QLabel* label = new QLabel(tr(t.text), this);
    label->setObjectName(t.name);
    label->setFont(linkFont);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, pal.color(QPalette::Link));
    label->setPalette(pal);
    label->setCursor(Qt::PointingHandCursor);
    label->adjustSize();
    // One after another, with room between them (or where the layout has them, if further).
    label->move(std::max(t.left, nextLeft), 336);
    nextLeft = label->x() + label->width() + 16;
    label->setToolTip(tr("Показать раздел помощи «%1»").arg(label->text()));
    HookControl(label, t.section);
    *t.label = label;
  }
}

bool THelpTab::OpenHelpFile(const QString& path, QString& why) { return HelpFile.Open(path, why); }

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
  Fill(section);
}

void THelpTab::Fill(const QString& section) {
  helpMemo_->clear();
  if (!HelpFile.IsOpen()) return;
  filled_ = true;
  const QStringList lines = Section(section);
  if (!lines.isEmpty()) helpMemo_->setPlainText(Reflowed(lines));
}

void THelpTab::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The sections asked for while another page was shown are not the user's question: the
  // tab opens on its own section, and then follows what the mouse points at.
  if (filled_ || !HelpFile.IsOpen()) return;
  HelpSection = QStringLiteral("DEFAULT");
  Fill(HelpSection);
}

QStringList THelpTab::Section(const QString& name) {
  QStringList lines = HelpFile.ReadSection(name);
  for (QString& line : lines) line = FaceSpelling(line);
  return lines;
}

QString THelpTab::FaceSpelling(QString line) {
  return QString::fromStdString(helptext::FaceSpelling(line.toStdString()));
}

QString THelpTab::Reflowed(const QStringList& lines) {
  return QString::fromStdString(helptext::Reflowed(helptips::Utf8Lines(lines)));
}

QString THelpTab::KeySection(int tag) { return QString::fromLatin1(face::KeySection(tag)); }

QString THelpTab::TabStripSection(int x) {
  if (x < 43) return ::face::help::FilePanel;
  if (x < 97) return ::face::help::MemoryPanel;
  if (x < 162) return ::face::help::OptionsPanel;
  if (x < 217) return ::face::help::HelpPanel;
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
  HookControl(face->Label2(), ::face::help::Power);
  for (QWidget* label : {face->Label3(), face->Label4(), face->Label5()})
    HookControl(label, ::face::help::Angle);
  HookControl(indiPanel, ::face::help::Indicator);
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
    // Over a header, that header's section (a header may have grown to hold its text);
    // elsewhere the limits of the 100 % strip.
    QTabBar* bar = MenuPages->tabBar();
    const int tab =
        qobject_cast<TMenuPages*>(MenuPages) ? bar->tabAt(bar->mapFrom(MenuPages, pos)) : -1;
    static const char* const tabSections[] = {::face::help::FilePanel, ::face::help::MemoryPanel,
                                              ::face::help::OptionsPanel, ::face::help::HelpPanel};
    const QString section = tab >= 0 && tab < 4
                                ? QString::fromLatin1(tabSections[tab])
                                : TabStripSection(int(pos.x() / zoom::Of(MenuPages)));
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

void THelpTab::NameForAssistiveTools() {
  helpMemo_->setAccessibleName(tr("Текст помощи"));
  LabelFields(this);
}
