/*
 * Builds the trace window and keeps its table in step with the calculator. ViewChanged starts a
 * one-shot timer, and when that fires Sync brings the model up to date. Showing the window turns
 * the core's trace recording on, hiding it turns recording off. Open applies the zoom before it
 * places and shows the window, because the placement depends on the zoomed size.
 */
#include "trace_window.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "calculator.h"
#include "file_checks.h"
#include "zoom.h"
#include "run_text.h"

namespace {
constexpr int SyncMs = 33;  // the rows follow a run about 30 times a second
}

TTraceWindow::TTraceWindow(TCalculator& calc, QWidget* parent)
    : QWidget(parent, Qt::Window), calc_(calc) {
  setObjectName(QStringLiteral("TraceWindow"));
  setWindowTitle(msg::WindowCaption(tr("Трасса")));
  // Closing the calculator ends the program even while this window is open.
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(880, 440);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(tr("Шаг:")));
  StepFilter = new QSpinBox;
  StepFilter->setObjectName(QStringLiteral("TraceStepFilter"));
  StepFilter->setRange(-1, TCalcEngine::ProgSize - 1);
  // A spin box shows this text at its minimum, so -1 reads as «все» and its value can go to
  // SetStepFilter unchanged.
  StepFilter->setSpecialValueText(tr("все"));
  StepFilter->setValue(-1);
  StepFilter->setToolTip(tr("Показывать только шаги с этим номером"));
  top->addWidget(StepFilter);
  top->addStretch();
  ClearButton = new QPushButton(tr("Очистить"));
  ClearButton->setObjectName(QStringLiteral("TraceClear"));
  ExportButton = new QPushButton(tr("Экспорт CSV..."));
  ExportButton->setObjectName(QStringLiteral("TraceExport"));
  top->addWidget(ClearButton);
  top->addWidget(ExportButton);

  // The model keeps a reference to the core's trace, so the calculator must outlive this window.
  Model = new TTraceModel(calc_.Core().Trace(), this);
  Table = new QTableView;
  Table->setObjectName(QStringLiteral("TraceTable"));
  Table->setModel(Model);
  Table->verticalHeader()->hide();
  // Fixed row heights keep a hundred thousand rows cheap to scroll.
  Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  Table->horizontalHeader()->setStretchLastSection(true);
  Table->setSelectionBehavior(QAbstractItemView::SelectRows);
  Table->setWordWrap(false);
  // Nine widths for ten columns: the last one, ColChanged, stretches over the room left.
  // FollowZoom scales the same numbers, so the two lists must change together.
  const int widths[] = {64, 40, 40, 90, 100, 100, 100, 100, 100};
  for (int c = 0; c < int(std::size(widths)); ++c) Table->setColumnWidth(c, widths[c]);

  RunInfo = new QLabel;
  RunInfo->setObjectName(QStringLiteral("TraceRunInfo"));

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(Table);
  layout->addWidget(RunInfo);

  syncTimer_.setSingleShot(true);
  syncTimer_.setInterval(SyncMs);
  connect(&syncTimer_, &QTimer::timeout, this, &TTraceWindow::Sync);
  connect(&calc_, &TCalculator::ViewChanged, this, &TTraceWindow::ScheduleSync);
  connect(&calc_, &TCalculator::RunStopped, this, &TTraceWindow::ShowRunInfo);
  // Another program (Open, Import, a pasted listing) has not run yet.
  connect(&calc_, &TCalculator::MachineReplaced, this, [this] {
    RunInfo->setText(tr("Программа ещё не запускалась"));
  });
  const auto showNotation = [this] {
    Model->SetNotation(calc_.Core().LegendNotation() == 1 ? keys::Notation::Alternative
                                                   : keys::Notation::Standard);
  };
  connect(&calc_, &TCalculator::SettingsChanged, this, showNotation);
  // The signal reports only later changes, so the present notation is taken over here.
  showNotation();
  connect(StepFilter, qOverload<int>(&QSpinBox::valueChanged), this, [this](int step) {
    Model->SetStepFilter(step);
    Table->scrollToBottom();
  });
  connect(ClearButton, &QPushButton::clicked, this, [this] {
    calc_.Core().ClearTrace();
    // Called directly, so the table empties at once instead of after the timer.
    Sync();
  });
  connect(ExportButton, &QPushButton::clicked, this, &TTraceWindow::ExportClick);
  // A run may have ended before this window was built, and its RunStopped will not come again.
  ShowRunInfo();
}

void TTraceWindow::Open() {
  FollowZoom();
  // Read before the first PlaceOnScreen, which sets placed_; otherwise the second placement below
  // would be skipped.
  const bool first = !placed_;
  // Room for a window manager's frame until the frame is known (the calculator has none).
  const qreal z = parentWidget() ? zoom::Of(parentWidget()->window()) : 1.0;
  if (first) PlaceOnScreen(QSize(zoom::Scaled(8, z), zoom::Scaled(32, z)));
  show();
  // Now the real frame can be measured as the outer size less the inner one, and the window is
  // placed again with it. Later openings leave the window where the user put it.
  if (first) PlaceOnScreen(frameGeometry().size() - size());
  raise();
  activateWindow();
}

void TTraceWindow::FollowZoom() {
  const QWidget* root = parentWidget() ? parentWidget()->window() : nullptr;
  // Without a parent there is no zoomed window to follow, and the constructor's sizes stay.
  if (!root) return;
  setFont(root->font());
  const qreal z = zoom::Of(root);
  Table->verticalHeader()->setDefaultSectionSize(QFontMetrics(root->font()).height() + 4);
  const int widths[] = {64, 40, 40, 90, 100, 100, 100, 100, 100};
  for (int c = 0; c < int(std::size(widths)); ++c)
    Table->setColumnWidth(c, zoom::Scaled(widths[c], z));
  // «все» and three digits whole beside the arrows, at any zoom.
  const QFontMetrics metrics(root->font());
  StepFilter->setMinimumWidth(std::max(metrics.horizontalAdvance(tr("все")),
                                       metrics.horizontalAdvance(QStringLiteral("104"))) +
                              zoom::Scaled(40, z));
  // The zoomed window's style measures every size at its zoom.
  if (!root->testAttribute(Qt::WA_SetStyle)) return;
  // A style set on a widget does not reach its children, so each gets it explicitly. findChildren
  // leaves out this window itself, hence the prepend. setStyle takes no ownership: the style must
  // outlive these widgets.
  QList<QWidget*> all = findChildren<QWidget*>();
  all.prepend(this);
  for (QWidget* w : all) w->setStyle(root->style());
}

void TTraceWindow::PlaceOnScreen(QSize frame) {
  const QWidget* root = parentWidget() ? parentWidget()->window() : nullptr;
  const QScreen* screen = root ? root->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  const qreal z = root ? zoom::Of(root) : 1.0;
  // The frame counts against the screen: at zoom 1, with 800 by 600 available and a frame of 8 by
  // 32, the window becomes 792 by 440.
  resize(QSize(zoom::Scaled(880, z), zoom::Scaled(440, z)).boundedTo(available.size() - frame));
  const QSize outer = size() + frame;
  // Below the calculator where there is room, else above it, and always on the screen.
  QPoint at = root ? QPoint(root->frameGeometry().left(), root->frameGeometry().bottom() + 1)
                   : available.topLeft();
  // For example, on a screen with rows 0 to 1079 and a calculator from 500 to 899, a window 472
  // high would start at 900 and reach past the bottom, so it starts at 28 instead.
  if (root && at.y() + outer.height() > available.bottom())
    at.setY(root->frameGeometry().top() - outer.height());
  // move sets the corner of the frame, not of the contents, so the rectangle has the outer size.
  move(zoom::OnScreen(QRect(at, outer), available).topLeft());
  placed_ = true;
}

void TTraceWindow::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  calc_.Core().SetTraceRecording(true);
  // ScheduleSync ignores changes while the window is hidden, so the rows catch up here.
  Sync();
}

void TTraceWindow::hideEvent(QHideEvent* e) {
  calc_.Core().SetTraceRecording(false);
  // A pending sync can be dropped, since the next showEvent syncs anyway.
  syncTimer_.stop();
  QWidget::hideEvent(e);
}

void TTraceWindow::ScheduleSync() {
  // A running timer is not restarted: changes arriving faster than SyncMs would otherwise put the
  // sync off for as long as they kept coming.
  if (isVisible() && !syncTimer_.isActive()) syncTimer_.start();
}

void TTraceWindow::Sync() {
  // Newest at the bottom: a view scrolled to the end stays there, one scrolled up stays put.
  QScrollBar* bar = Table->verticalScrollBar();
  // Must be read before the model syncs, because new rows can raise the maximum and a view at the
  // end would no longer look so.
  const bool atEnd = bar->value() >= bar->maximum();
  Model->Sync();
  if (atEnd) Table->scrollToBottom();
}

void TTraceWindow::ShowRunInfo() {
  const QString text = QString::fromStdString(calc_.Core().RunReportText());
  RunInfo->setText(text.isEmpty() ? tr("Программа ещё не запускалась") : text);
}

void TTraceWindow::ExportClick() {
  const QString current = calc_.Files().CurFileName();
  // The dialog starts in the current program file's folder, or in the home folder while there is
  // no file name.
  const QString folder = current.isEmpty() ? QDir::homePath() : QFileInfo(current).absolutePath();
  const QString path = calc_.Dialogs().AskSaveName(
      msg::ExportTraceCaption(), QDir(folder).filePath(QStringLiteral("trace.csv")),
      msg::CsvFilter());
  if (path.isEmpty()) return;
  // Declining to overwrite ends the export; the name is not asked for again.
  if (IsExistingFile(path) &&
      !calc_.Dialogs().Ask(msg::Overwrite(QFileInfo(path).fileName()), msg::FileExists()))
    return;
  ExportTo(path);
}

bool TTraceWindow::ExportTo(const QString& path) {
  // Passes on the filter, not the rows: -1 exports every step, 12 only those run at step 12.
  const TSaveResult result = calc_.Runs().ExportTrace(path, Model->StepFilter());
  if (result.Ok) return true;
  calc_.Dialogs().ShowError(msg::CannotSave(path, result.Error), msg::SaveError());
  return false;
}
