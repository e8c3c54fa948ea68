#include "title_strip.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QRubberBand>
#include <QToolButton>
#include <QWindow>
#include <algorithm>

#include "badge_label.h"
#include "calculator.h"
#include "key_pictures.h"
#include "run_text.h"
#include "zoom.h"

namespace {

// clGrayText is the Disabled Text colour.
QColor GrayTextColor(const QPalette& pal) { return pal.color(QPalette::Disabled, QPalette::Text); }

void SetTextColor(QWidget* w, const QColor& c) {
  QPalette pal = w->palette();
  // Labels on the button-coloured face take ButtonText as their foreground.
  pal.setColor(QPalette::WindowText, c);
  pal.setColor(QPalette::ButtonText, c);
  w->setPalette(pal);
}

// The plate of the ПРГ badge: white text on it reads at about 9:1.
const QColor ProgBadgeColor(0xA0, 0x10, 0x10);

QToolButton* MakeTitleButton(QWidget* parent, const char* name, const QString& hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoRaise(true);
  b->setFocusPolicy(Qt::NoFocus);
  b->setToolTip(hint);
  return b;
}

}  // namespace

TTitleStrip::TTitleStrip(TCalculator& calc, const TKeyPictures& pictures, QWidget* window)
    : QFrame(window), calc_(calc), pictures_(pictures) {
  setObjectName(QStringLiteral("UpPanel"));
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  setGeometry(0, 0, window->width(), Height);
  installEventFilter(this);

  prgLabel_ = new TBadgeLabel(tr("АВТ"), this);
  prgLabel_->setObjectName(QStringLiteral("PRGLabel"));
  prgLabel_->setToolTip(tr("Режим работы"));
  prgLabel_->move(4, 3);
  prgLabel_->SetBadge(QColor(), GrayTextColor(palette()));
  connect(prgLabel_, &TClickLabel::Clicked, this, &TTitleStrip::PRGLabelClick);

  fkLabel_ = new TBadgeLabel(QStringLiteral("F"), this);
  fkLabel_->setObjectName(QStringLiteral("FKLabel"));
  fkLabel_->setToolTip(tr("Регистр клавиатуры"));
  QFont bold = fkLabel_->font();
  bold.setBold(true);
  fkLabel_->setFont(bold);
  fkLabel_->move(32, 3);
  fkLabel_->adjustSize();
  fkLabel_->hide();

  curFile_ = new QLabel(QStringLiteral("QV27.qv"), this);
  curFile_->setObjectName(QStringLiteral("CurFile"));
  curFile_->setToolTip(tr("Имя открытого файла."));
  curFile_->move(48, 3);
  curFile_->adjustSize();
  curFile_->installEventFilter(this);

  unsavedMark_ = new QLabel(QStringLiteral("*"), this);
  unsavedMark_->setObjectName(QStringLiteral("UnsavedMark"));
  unsavedMark_->setFont(bold);
  unsavedMark_->setToolTip(tr("Есть несохранённые изменения."));
  unsavedMark_->setAccessibleName(tr("Есть несохранённые изменения"));
  unsavedMark_->installEventFilter(this);  // drags the window like the rest of the strip
  unsavedMark_->hide();
  connect(&calc_, &TCalculator::SavedChanged, this, [this](bool saved) {
    unsavedMark_->setVisible(!saved);
    LayOutRunInfo();
  });

  runInfo_ = new QLabel(this);
  runInfo_->setObjectName(QStringLiteral("RunInfo"));
  runInfo_->setAccessibleName(tr("Последний запуск программы"));
  runInfo_->move(curFile_->x(), 3);
  SetTextColor(runInfo_, GrayTextColor(palette()));
  runInfo_->installEventFilter(this);  // drags the window like the rest of the strip
  runInfo_->hide();
  connect(&calc_, &TCalculator::RunStarted, this, &TTitleStrip::ShowRunning);
  connect(&calc_, &TCalculator::RunStopped, this, &TTitleStrip::ShowRunInfo);
  // A new program (Open, Import, the power switch) drops the old one's report; a run the
  // power switch stopped keeps its own.
  connect(&calc_, &TCalculator::ProgramReplaced, this, [this] {
    if (!(runJustStopped_ && calc_.Core().LastRun().Reason == TStopReason::Power)) ClearRunInfo();
    runJustStopped_ = false;
  });
  runningTimer_.setInterval(500);
  connect(&runningTimer_, &QTimer::timeout, this, &TTitleStrip::ShowRunning);

  minimizeButton_ = MakeTitleButton(this, "MinimizeButton", tr("Свернуть"));
  menuButton_ = MakeTitleButton(this, "MenuButton", tr("Меню"));
  menuButton_->setCheckable(true);
  closeButton_ = MakeTitleButton(this, "CloseButton", tr("Закрыть"));
  ShowTitleButtonPictures();
  connect(minimizeButton_, &QToolButton::clicked, this, &TTitleStrip::MinimizeButtonClick);
  connect(menuButton_, &QToolButton::clicked, this, &TTitleStrip::MenuClicked);
  connect(closeButton_, &QToolButton::clicked, this, &TTitleStrip::CloseButtonClick);
  LayOutTitleButtons();

  connect(&calc_.Files(), &TFileSession::CurFileChanged, this, &TTitleStrip::ShowCurFile);
  ShowCurFile(calc_.Files().CurFileName());
  unsavedMark_->setVisible(!calc_.Core().Saved());
}

TTitleStrip::~TTitleStrip() { delete dragOutline_; }

int TTitleStrip::Z(int length) const { return zoom::Scaled(length, zoom_); }

bool TTitleStrip::MenuShown() const { return menuButton_->isChecked(); }

void TTitleStrip::NameForAssistiveTools() {
  setAccessibleName(tr("Строка заголовка"));
  // The buttons by their hints, the labels by their text.
  for (QWidget* w : {static_cast<QWidget*>(minimizeButton_), static_cast<QWidget*>(menuButton_),
                     static_cast<QWidget*>(closeButton_)})
    w->setAccessibleName(w->toolTip());
  for (QWidget* w : {static_cast<QWidget*>(prgLabel_), static_cast<QWidget*>(fkLabel_),
                     static_cast<QWidget*>(curFile_)})
    w->setAccessibleDescription(w->toolTip());
}

// --- Mode, shift and file name ---------------------------------------------------------------

void TTitleStrip::RefreshView() {
  const TCalcEngine& engine = calc_.Core().Engine();
  if (engine.ProgMode != shownProgMode_) {
    shownProgMode_ = engine.ProgMode;
    // Programming mode is the one to notice: a badge. Automatic mode stays quiet grey text.
    const bool prog = engine.ProgMode == 1;
    prgLabel_->setText(prog ? tr("ПРГ") : tr("АВТ"));
    if (prog)
      prgLabel_->SetBadge(ProgBadgeColor, Qt::white);
    else
      prgLabel_->SetBadge(QColor(), GrayTextColor(palette()));
  }
  const int shift = engine.FShift == 1 ? 1 : engine.KShift == 1 ? 2 : 0;
  if (shift != shownShift_) {
    shownShift_ = shift;
    if (shift == 0) {
      fkLabel_->hide();
    } else {
      // A pending shift is what a user must not miss: black on a yellow or aqua badge.
      fkLabel_->setText(shift == 1 ? QStringLiteral("F") : QStringLiteral("K"));
      fkLabel_->SetBadge(shift == 1 ? QColor(0xFF, 0xFF, 0x00) : QColor(0x00, 0xFF, 0xFF),
                         Qt::black);
      fkLabel_->show();
    }
  }
}

void TTitleStrip::ShowCurFile(const QString& name) {
  // The name alone: the strip is narrow.
  curFile_->setText(name.isEmpty() ? tr("без имени") : QFileInfo(name).fileName());
  curFile_->adjustSize();  // the label's width follows its text
  LayOutRunInfo();
}

void TTitleStrip::PRGLabelClick() { calc_.Core().ToggleProgMode(); }

void TTitleStrip::MinimizeButtonClick() { window()->showMinimized(); }

void TTitleStrip::CloseButtonClick() { window()->close(); }

// --- Zoom and layout -------------------------------------------------------------------------

void TTitleStrip::SetZoom(qreal zoom) {
  zoom_ = zoom;
  ShowTitleButtonPictures();
}

void TTitleStrip::LayOut() {
  setGeometry(0, 0, window()->width(), Z(Height));
  LayOutTitleButtons();
  for (QLabel* label : {static_cast<QLabel*>(prgLabel_), static_cast<QLabel*>(fkLabel_), curFile_})
    label->adjustSize();
  shownProgMode_ = shownShift_ = -1;  // the badges take their padding anew
}

void TTitleStrip::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  LayOutTitleButtons();
}

void TTitleStrip::ShowTitleButtonPictures() {
  const qreal dpr = pictures_.DevicePixelRatio();
  const std::pair<QToolButton*, TTitleGlyph> buttons[] = {{minimizeButton_, TTitleGlyph::Minimize},
                                                          {menuButton_, TTitleGlyph::Menu},
                                                          {closeButton_, TTitleGlyph::Close}};
  for (auto [b, glyph] : buttons) {
    b->setIcon(QIcon(TitleButtonPicture(glyph, dpr, zoom_)));
    b->setIconSize(QSize(Z(11), Z(11)));
    b->setFixedSize(Z(15), Z(15));
  }
}

void TTitleStrip::LayOutTitleButtons() {
  // Right edges 42, 26 and 2 pixels from the strip's right end.
  const int w = width();
  minimizeButton_->move(w - Z(42 + 15), Z(2));
  menuButton_->move(w - Z(26 + 15), Z(2));
  closeButton_->move(w - Z(2 + 15), Z(2));
  LayOutRunInfo();
}

// --- The run report --------------------------------------------------------------------------

void TTitleStrip::ShowRunInfo() {
  runningTimer_.stop();
  runJustStopped_ = true;
  runInfoText_ = QString::fromStdString(calc_.Core().RunReportText());
  runInfo_->setAccessibleName(tr("Последний запуск программы"));
  runInfo_->setToolTip(tr("Последний запуск программы. ") + runInfoText_);
  LayOutRunInfo();
  runInfo_->show();
}

void TTitleStrip::ClearRunInfo() {
  runningTimer_.stop();
  runInfoText_.clear();
  runInfo_->setToolTip(QString());
  runInfo_->clear();
  runInfo_->hide();
}

// Twice a second while a program runs: its speed since the last look.
void TTitleStrip::ShowRunning() {
  if (!calc_.Core().RunInProgress()) {
    runningTimer_.stop();
    return;
  }
  const TRunReport now = calc_.Core().RunSoFar();
  const bool started = runningTimer_.isActive();
  double rate = -1;
  if (started && now.Nanoseconds > runningSince_.Nanoseconds)
    rate = double(now.Steps - runningSince_.Steps) * 1e9 /
           double(now.Nanoseconds - runningSince_.Nanoseconds);
  runningSince_ = now;
  if (!started) runningTimer_.start();
  runInfoText_ = QString::fromStdString(RunningText(rate));
  runInfo_->setAccessibleName(tr("Программа работает"));
  runInfo_->setToolTip(runInfoText_);
  LayOutRunInfo();
  runInfo_->show();
}

// From the end of the file name to the first button; a text too long for that is shortened.
void TTitleStrip::LayOutRunInfo() {
  unsavedMark_->adjustSize();
  unsavedMark_->move(curFile_->x() + curFile_->width() + Z(1), curFile_->y());
  const QWidget* last = unsavedMark_->isVisible() ? unsavedMark_ : curFile_;
  const int left = last->x() + last->width() + Z(12);
  const int width = std::max(0, minimizeButton_->x() - Z(6) - left);
  runInfo_->setGeometry(left, Z(3), width, curFile_->height());
  runInfo_->setText(runInfo_->fontMetrics().elidedText(runInfoText_, Qt::ElideRight, width));
}

// --- Dragging the window ---------------------------------------------------------------------

bool TTitleStrip::ClientPlacesWindows() {
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool TTitleStrip::eventFilter(QObject* watched, QEvent* e) {
  if (watched == this || watched == curFile_ || watched == unsavedMark_ || watched == runInfo_) {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
        UpPanelMouseDown(static_cast<QMouseEvent*>(e));
        return true;
      case QEvent::MouseMove:
        UpPanelMouseMove(static_cast<QMouseEvent*>(e));
        return true;
      case QEvent::MouseButtonRelease:
        UpPanelMouseUp(static_cast<QMouseEvent*>(e));
        return true;
      case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) UpPanelDblClick();
        return true;
      default:
        break;
    }
  }
  return QFrame::eventFilter(watched, e);
}

void TTitleStrip::UpPanelMouseDown(QMouseEvent* e) {
  if (dblClicked_ || e->button() != Qt::LeftButton) return;
  // Where only the compositor places windows (Wayland), it moves this one as the mouse goes;
  // elsewhere the outline follows the mouse and the window moves at the release.
  QWindow* handle = window()->windowHandle();
  if (!ClientPlacesWindows() && handle && handle->startSystemMove()) return;
  const QPoint p = e->position().toPoint();
  pressX_ = p.x();
  pressY_ = p.y();
  dragDX_ = dragDY_ = 0;
  MoveOutline(0, 0);
}

void TTitleStrip::UpPanelMouseMove(QMouseEvent* e) {
  if (dblClicked_ || !(e->buttons() & Qt::LeftButton)) return;
  // Moves with the left button held come only after a press here: the pressed control grabs
  // the mouse until the release. A drag ended by the release has no outline any more.
  if (!dragOutline_ || !dragOutline_->isVisible()) return;
  const QPoint p = e->position().toPoint();
  MoveOutline(p.x() - pressX_, p.y() - pressY_);
}

void TTitleStrip::UpPanelMouseUp(QMouseEvent* e) {
  if (dblClicked_) {
    dblClicked_ = 0;
    return;
  }
  if (e->button() != Qt::LeftButton) return;
  // A release with no drag in progress must not move the window by an old offset.
  if (!dragOutline_ || !dragOutline_->isVisible()) return;
  dragOutline_->hide();
  QWidget* w = window();
  w->move(w->pos() + QPoint(dragDX_, dragDY_));
  w->update();
}

void TTitleStrip::UpPanelDblClick() {
  dblClicked_ = 1;
  menuButton_->setChecked(!menuButton_->isChecked());
  emit MenuClicked();
}

void TTitleStrip::MoveOutline(int dx, int dy) {
  if (!dragOutline_) {
    dragOutline_ = new QRubberBand(QRubberBand::Rectangle);
    dragOutline_->setObjectName(QStringLiteral("DragOutline"));
  }
  dragDX_ = dx;
  dragDY_ = dy;
  dragOutline_->setGeometry(window()->frameGeometry().translated(dx, dy));
  dragOutline_->show();
}
