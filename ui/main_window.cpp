#include "main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSettings>
#include <QPushButton>
#include <QRubberBand>
#include <QSaveFile>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>

#include "badge_label.h"
#include "calculator.h"
#include "file_access.h"
#include "help_file.h"
#include "help_tips.h"
#include "indicator_text.h"
#include "key_map_editor.h"
#include "notation_radios.h"
#include "pc_keys.h"
#include "run_info_text.h"
#include "seg_indi.h"
#include "settings_tab.h"
#include "spoken_indicator.h"
#include "state_json.h"
#include "window_state_dump.h"
#include "window_transfer.h"

namespace {

// clActiveCaption has no Qt counterpart; the highlight colour plays its part (the lit segments).
// clBtnFace is QPalette::Button, clGrayText the Disabled Text colour.
QColor ActiveCaptionColor(const QPalette& pal) { return pal.color(QPalette::Highlight); }
QColor GrayTextColor(const QPalette& pal) { return pal.color(QPalette::Disabled, QPalette::Text); }

uint32_t Rgb(const QColor& c) { return c.rgb() & 0xFFFFFFu; }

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

TForm1::TForm1(TCalculator& calc, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      calc_(calc),
      pictures_(qApp->devicePixelRatio()),
      shown_(pictures_, calc) {
  setObjectName(QStringLiteral("Form1"));
  InstallIndicatorAccessibility();
  setWindowTitle(QStringLiteral("QV-27"));
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);
  QFont f = font();  // the platform's sans font, 8 points = 11 pixels
  f.setPixelSize(11);
  setFont(f);
  dumpPath_ = qEnvironmentVariable("QV27_STATE_DUMP");
  dumpTimer_.setSingleShot(true);
  dumpTimer_.setInterval(30);
  connect(&dumpTimer_, &QTimer::timeout, this, &TForm1::DumpState);

  // The window starts with the menu hidden.
  setFixedSize(BaseWidth, WindowHeight);
  CreateTitleStrip();
  CreateMenuPanel();
  CreateCalculator();
  CreateIndicatorCells();
  HelpTab->HookWindow(MainPanel, IndiPanel, MenuPages);
  MemoTab->ProgList->SelectStep(0);
  EditFocused = 0;
  CreatePcKeyboard();
  new TWindowTransfer(calc_, *FileTab, *MemoTab, this);  // clipboard keys and dropped files

  // The window follows the calculator: the view after every key and step, repaints held while
  // a program runs at speed 0, the legends and the angle switch after a change of settings.
  connect(&calc_, &TCalculator::ViewChanged, this, &TForm1::RefreshView);
  connect(&calc_, &TCalculator::RepaintsHeld, this, &TForm1::HoldPaints);
  connect(&calc_, &TCalculator::Frame, this, &TForm1::FlushHeldPaint);
  connect(&calc_, &TCalculator::SettingsChanged, this, &TForm1::ShowChosenSettings);
  connect(&calc_, &TCalculator::CurFileChanged, this, &TForm1::ShowCurFile);
  connect(&calc_, &TCalculator::Loaded, this, [this] { MenuPages->setCurrentWidget(MemoTab); });
  connect(&calc_, &TCalculator::FileWritten, this, &TForm1::ScheduleDump);
  connect(&calc_, &TCalculator::BreakpointsChanged, this, &TForm1::ScheduleDump);
  ShowCurFile(calc_.CurFileName());
  ShowChosenSettings();

  // Zoom: the keys on the window (this filter, installed last, runs before the PC keyboard's
  // and leaves it every key of its map), Ctrl+wheel over the face, the settings page's choice.
  windowHandle()->installEventFilter(this);
  MainPanel->installEventFilter(this);
  connect(OpsTab, &TSettingsTab::ZoomChosen, this, &TForm1::SetZoom);

  // A screen reader reads the indicator as a number and hears of every change of it.
  IndiPanel->Reading = [this] {
    return SpokenIndicator(QString::fromStdString(IndicatorText(calc_.Driver)));
  };
  for (auto signal :
       {&TCalculator::ProgramReplaced, &TCalculator::SettingsChanged, &TCalculator::Loaded})
    connect(&calc_, signal, IndiPanel, &TIndicatorPanel::ReadingMayHaveChanged);
  connect(MemoTab, &TMemoryTab::ProgListChosen, IndiPanel, &TIndicatorPanel::ReadingMayHaveChanged);
  NameForAssistiveTools(*this);

  // Everything as built is the 100 % layout.
  zoomStyle_ = new TZoomStyle;
  zoomStyle_->setParent(this);
  zoomer_.Record(this);
}

TForm1::~TForm1() {
  FormDestroy();
  delete DragOutline;
}

void TForm1::Start() {
  // The settings file, loaded as the Open button would; then the help file beside the
  // executable (or in the installed data folder).
  FileTab->StartUp();
  NoteConfigProblem(zoom::ConfigPath());
  // Without a remembered zoom the window takes a size that suits the screen.
  if (zoom::IsRemembered())
    SetZoom(zoom::Remembered());
  else if (const QScreen* s = screen())
    ApplyZoom(FittingZoom(zoom::ForFirstStart(WindowHeight, s->availableGeometry().height())));
  const QString help = FindHelpFile(QCoreApplication::applicationFilePath());
  QString why;
  if (!HelpTab->OpenHelpFile(help, why)) calc_.NoteStartupProblem(help, why);
  ShowToolTips();
  DumpState();
}

namespace {

// Text lines that are empty, comments, "[section]" headers or "name=value": what the settings
// reader takes. It passes over anything else without a word, so a damaged file is told here.
bool LooksLikeSettings(const QByteArray& bytes) {
  for (const QByteArray& raw : bytes.split('\n')) {
    const QByteArray line = raw.trimmed();
    for (char c : line)
      if ((unsigned char)c < 0x20 && c != '\t') return false;
    if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
    if (line.startsWith('[') && line.endsWith(']')) continue;
    if (line.indexOf('=') <= 0) return false;
  }
  return true;
}

}  // namespace

void TForm1::NoteConfigProblem(const QString& path) {
  if (!PathExists(path)) return;  // nothing remembered yet
  QString why;
  QByteArray bytes;
  // Only a regular file, and only a small one: the file holds one line.
  if (!ReadRegularFile(path, ConfigMaxBytes + 1, bytes, why)) {
    calc_.NoteStartupProblem(path, why);
  } else if (bytes.size() > ConfigMaxBytes) {
    calc_.NoteStartupProblem(
        path, QStringLiteral("File too large (more than %1 bytes)").arg(ConfigMaxBytes));
  } else if (!LooksLikeSettings(bytes) ||
             QSettings(path, QSettings::IniFormat).status() != QSettings::NoError) {
    calc_.NoteStartupProblem(
        path, QStringLiteral("not a settings file: its lines are not \"name=value\""));
  }
}

void TForm1::ShowToolTips() {
  for (int tag = 0; tag < TCalculatorFace::Columns * TCalculatorFace::Rows; ++tag) {
    const QString tip = helptips::KeyTip(HelpTab->Section(THelpTab::KeySection(tag)));
    Key(tag)->setToolTip(tip);
    // A screen reader tells the key's meanings; without help, its F and K legends.
    QStringList legends;
    for (QLabel* legend :
         {MainPanel->YImages[tag % 5][tag / 5], MainPanel->BImages[tag % 5][tag / 5]})
      if (legend) legends << legend->accessibleName();
    Key(tag)->setAccessibleDescription(tip.isEmpty() ? legends.join(QStringLiteral("; ")) : tip);
  }
  const QString power = helptips::ControlTip(HelpTab->Section(QStringLiteral("ON_OFF")));
  const QString angle = helptips::ControlTip(HelpTab->Section(QStringLiteral("R_G")));
  for (QWidget* w : {static_cast<QWidget*>(OnTrackBar()), static_cast<QWidget*>(MainPanel->Label2)})
    w->setToolTip(power);
  for (QWidget* w :
       {static_cast<QWidget*>(DegRadTrackBar()), static_cast<QWidget*>(MainPanel->Label3),
        static_cast<QWidget*>(MainPanel->Label4), static_cast<QWidget*>(MainPanel->Label5)})
    w->setToolTip(angle);
  const QString indicator = helptips::ControlTip(HelpTab->Section(QStringLiteral("INDI")));
  IndiPanel->setToolTip(indicator);
  for (QWidget* w : {static_cast<QWidget*>(OnTrackBar()), static_cast<QWidget*>(DegRadTrackBar())})
    w->setAccessibleDescription(w->toolTip());
  for (TSegIndi* cell : Indi) cell->setToolTip(indicator);
}

// --- Building ------------------------------------------------------------------------------

void TForm1::CreateTitleStrip() {
  UpPanel = new QFrame(this);
  UpPanel->setObjectName(QStringLiteral("UpPanel"));
  UpPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  UpPanel->setLineWidth(1);
  UpPanel->setGeometry(0, 0, width(), StripHeight);
  UpPanel->installEventFilter(this);

  PRGLabel = new TBadgeLabel(QStringLiteral("АВТ"), UpPanel);
  PRGLabel->setObjectName(QStringLiteral("PRGLabel"));
  PRGLabel->setToolTip(QStringLiteral("Режим работы"));
  PRGLabel->move(4, 3);
  PRGLabel->SetBadge(QColor(), GrayTextColor(palette()));
  connect(PRGLabel, &TClickLabel::Clicked, this, &TForm1::PRGLabelClick);

  FKLabel = new TBadgeLabel(QStringLiteral("F"), UpPanel);
  FKLabel->setObjectName(QStringLiteral("FKLabel"));
  FKLabel->setToolTip(QStringLiteral("Регистр клавиатуры"));
  QFont bold = FKLabel->font();
  bold.setBold(true);
  FKLabel->setFont(bold);
  FKLabel->move(32, 3);
  FKLabel->adjustSize();
  FKLabel->hide();

  CurFile = new QLabel(QStringLiteral("QV27.qv"), UpPanel);
  CurFile->setObjectName(QStringLiteral("CurFile"));
  CurFile->setToolTip(QStringLiteral("Имя открытого файла."));
  CurFile->move(48, 3);
  CurFile->adjustSize();
  CurFile->installEventFilter(this);

  RunInfo = new QLabel(UpPanel);
  RunInfo->setObjectName(QStringLiteral("RunInfo"));
  RunInfo->setAccessibleName(QStringLiteral("Последний запуск программы"));
  RunInfo->move(CurFile->x(), 3);
  SetTextColor(RunInfo, GrayTextColor(palette()));
  RunInfo->installEventFilter(this);  // drags the window like the rest of the strip
  RunInfo->hide();
  connect(&calc_, &TCalculator::RunStopped, this, &TForm1::ShowRunInfo);
  // A new program (Open, Import, the power switch) drops the old one's report; a run the
  // power switch stopped keeps its own.
  connect(&calc_, &TCalculator::ProgramReplaced, this, [this] {
    if (!(runJustStopped_ && calc_.LastRun().Reason == TStopReason::Power)) ClearRunInfo();
    runJustStopped_ = false;
  });
  runningTimer_.setInterval(500);
  connect(&runningTimer_, &QTimer::timeout, this, &TForm1::ShowRunning);

  MinimizeButton = MakeTitleButton(UpPanel, "MinimizeButton", QStringLiteral("Свернуть"));
  MenuButton = MakeTitleButton(UpPanel, "MenuButton", QStringLiteral("Меню"));
  MenuButton->setCheckable(true);
  CloseButton = MakeTitleButton(UpPanel, "CloseButton", QStringLiteral("Закрыть"));
  ShowTitleButtonPictures();
  connect(MinimizeButton, &QToolButton::clicked, this, &TForm1::MinimizeButtonClick);
  connect(MenuButton, &QToolButton::clicked, this, &TForm1::MenuButtonClick);
  connect(CloseButton, &QToolButton::clicked, this, &TForm1::CloseButtonClick);
  LayOutTitleButtons();
}

void TForm1::ShowTitleButtonPictures() {
  const qreal dpr = pictures_.DevicePixelRatio();
  const std::pair<QToolButton*, TTitleGlyph> buttons[] = {{MinimizeButton, TTitleGlyph::Minimize},
                                                          {MenuButton, TTitleGlyph::Menu},
                                                          {CloseButton, TTitleGlyph::Close}};
  for (auto [b, glyph] : buttons) {
    b->setIcon(QIcon(TitleButtonPicture(glyph, dpr, zoom_)));
    b->setIconSize(QSize(Z(11), Z(11)));
    b->setFixedSize(Z(15), Z(15));
  }
}

void TForm1::LayOutTitleButtons() {
  // Right edges 42, 26 and 2 pixels from the strip's right end.
  const int w = UpPanel->width();
  MinimizeButton->move(w - Z(42 + 15), Z(2));
  MenuButton->move(w - Z(26 + 15), Z(2));
  CloseButton->move(w - Z(2 + 15), Z(2));
  LayOutRunInfo();
}

void TForm1::ShowRunInfo() {
  runningTimer_.stop();
  runJustStopped_ = true;
  runInfoText_ = RunInfoText(calc_.LastRun());
  RunInfo->setAccessibleName(QStringLiteral("Последний запуск программы"));
  RunInfo->setToolTip(QStringLiteral("Последний запуск программы. ") + runInfoText_);
  LayOutRunInfo();
  RunInfo->show();
}

void TForm1::ClearRunInfo() {
  runningTimer_.stop();
  runInfoText_.clear();
  RunInfo->setToolTip(QString());
  RunInfo->clear();
  RunInfo->hide();
}

// Twice a second while a program runs: its speed since the last look.
void TForm1::ShowRunning() {
  if (!calc_.RunInProgress()) {
    runningTimer_.stop();
    return;
  }
  const TRunReport now = calc_.RunSoFar();
  const bool started = runningTimer_.isActive();
  double rate = -1;
  if (started && now.Nanoseconds > runningSince_.Nanoseconds)
    rate = double(now.Steps - runningSince_.Steps) * 1e9 /
           double(now.Nanoseconds - runningSince_.Nanoseconds);
  runningSince_ = now;
  if (!started) runningTimer_.start();
  runInfoText_ = RunningText(rate);
  RunInfo->setAccessibleName(QStringLiteral("Программа работает"));
  RunInfo->setToolTip(runInfoText_);
  LayOutRunInfo();
  RunInfo->show();
}

// From the end of the file name to the first button; a text too long for that is shortened.
void TForm1::LayOutRunInfo() {
  const int left = CurFile->x() + CurFile->width() + Z(12);
  const int width = std::max(0, MinimizeButton->x() - Z(6) - left);
  RunInfo->setGeometry(left, Z(3), width, CurFile->height());
  RunInfo->setText(RunInfo->fontMetrics().elidedText(runInfoText_, Qt::ElideRight, width));
}

void TForm1::CreateCalculator() {
  BasePanel = new QFrame(this);
  BasePanel->setObjectName(QStringLiteral("BasePanel"));
  BasePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  BasePanel->setGeometry(0, StripHeight, BaseWidth, WindowHeight - StripHeight);

  IndiPanel = new TIndicatorPanel(BasePanel);
  IndiPanel->setObjectName(QStringLiteral("IndiPanel"));
  IndiPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  IndiPanel->setGeometry(2, 2, 214, 46);

  MainPanel = new TCalculatorFace(pictures_, BasePanel);
  MainPanel->setGeometry(2, 48, 214, 341);
  connect(MainPanel, &TCalculatorFace::KeyClicked, this, [this](int tag) { calc_.PressKey(tag); });
  connect(MainPanel, &TCalculatorFace::BareFaceClicked, this, &TForm1::MainPanelClick);
  connect(MainPanel->OnTrackBar, &QSlider::valueChanged, this, &TForm1::OnTrackBarChange);
  connect(MainPanel->DegRadTrackBar, &QSlider::valueChanged, this, &TForm1::DegRadTrackBarChange);
}

void TForm1::CreateIndicatorCells() {
  // Colours fixed once from the palette of this moment.
  const QPalette pal = palette();
  const uint32_t face = Rgb(pal.color(QPalette::Button));
  const uint32_t caption = Rgb(ActiveCaptionColor(pal));
  TIndicatorDriver::Cells cells{};
  for (int i = 0; i < 12; ++i) {
    auto* cell = new TSegIndi(IndiPanel);
    cell->setObjectName(QStringLiteral("Indi%1").arg(i));
    cell->setGeometry(4 + 17 * i, 9, 18, 29);
    SegmentCell& c = cell->Cell();
    c.SetOffPenColor(face);
    c.SetOffBrushColor(face | 0x0F0F0F);
    c.SetOnPenColor(caption & 0xF0F0F0);
    c.SetOnBrushColor(caption);
    Indi[i] = cell;
    cells[i] = &c;
  }
  calc_.AttachCells(cells);
}

void TForm1::CreateMenuPanel() {
  MenuPanel = new QFrame(this);
  MenuPanel->setObjectName(QStringLiteral("MenuPanel"));
  MenuPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  MenuPanel->setGeometry(BaseWidth, StripHeight, MenuWidth, WindowHeight - StripHeight);
  auto* layout = new QVBoxLayout(MenuPanel);
  layout->setContentsMargins(2, 2, 2, 2);
  MenuPages = new TMenuPages(MenuPanel);
  MenuPages->setObjectName(QStringLiteral("MenuPages"));
  layout->addWidget(MenuPages);

  FileTab = new TFileTab(calc_);
  FileTab->setObjectName(QStringLiteral("FileTab"));
  MemoTab = new TMemoryTab(calc_, shown_);
  OpsTab = new TSettingsTab(calc_, shown_);
  HelpTab = new THelpTab;
  HelpTab->setObjectName(QStringLiteral("HelpTab"));
  MenuPages->addTab(FileTab, QStringLiteral("Файл"));
  MenuPages->addTab(MemoTab, QStringLiteral("Память"));
  MenuPages->addTab(OpsTab, QStringLiteral("Настройки"));
  MenuPages->addTab(HelpTab, QStringLiteral("Помощь"));
  MenuPages->setCurrentIndex(0);
  MenuPanel->hide();
}

void TForm1::CreatePcKeyboard() {
  PcKeyboard = new TPcKeyboard(
      calc_.Settings.KeyMap, [this](int tag) -> QAbstractButton* { return Key(tag); }, &EditFocused,
      this);
  for (const QList<QWidget*>& controls :
       {FileTab->FocusControls(), MemoTab->FocusControls(), OpsTab->FocusControls()}) {
    for (QWidget* w : controls) PcKeyboard->TrackFocus(w);
  }
  // The hot-key fields clear the flag in their own leave handler.
  PcKeyboard->TrackFocusInOnly(OpsTab->KeysGroup->KeysHotKey);
  PcKeyboard->TrackFocusInOnly(OpsTab->KeysGroup->KeysHotKey2);
  connect(OpsTab->KeysGroup, &TKeyMapEditor::HotKeyExited, this, &TForm1::ExitEdit);
  PcKeyboard->AttachTo(this);
}

void TForm1::EnterEdit() { EditFocused = 1; }
void TForm1::ExitEdit() { EditFocused = 0; }

// --- The view ------------------------------------------------------------------------------

void TForm1::RefreshView() {
  const TCalcEngine& engine = calc_.Engine;
  if (engine.ProgMode != shownProgMode_) {
    shownProgMode_ = engine.ProgMode;
    // Programming mode is the one to notice: a badge. Automatic mode stays quiet grey text.
    const bool prog = engine.ProgMode == 1;
    PRGLabel->setText(prog ? QStringLiteral("ПРГ") : QStringLiteral("АВТ"));
    if (prog)
      PRGLabel->SetBadge(ProgBadgeColor, Qt::white);
    else
      PRGLabel->SetBadge(QColor(), GrayTextColor(palette()));
  }
  const int shift = engine.FShift == 1 ? 1 : engine.KShift == 1 ? 2 : 0;
  if (shift != shownShift_) {
    shownShift_ = shift;
    if (shift == 0) {
      FKLabel->hide();
    } else {
      // A pending shift is what a user must not miss: black on a yellow or aqua badge.
      FKLabel->setText(shift == 1 ? QStringLiteral("F") : QStringLiteral("K"));
      FKLabel->SetBadge(shift == 1 ? QColor(0xFF, 0xFF, 0x00) : QColor(0x00, 0xFF, 0xFF),
                        Qt::black);
      FKLabel->show();
    }
  }
  if (calc_.RunInProgress() && !runningTimer_.isActive()) ShowRunning();
  // A program running at full speed tells a screen reader once a frame, not every step.
  if (!holdPaints_) IndiPanel->ReadingMayHaveChanged();
  ScheduleDump();
}

void TForm1::ShowChosenSettings() {
  // KeysRadioClick's part on the face: the legends of the chosen notation.
  if (calc_.LegendNotation() != shownNotation_) {
    shownNotation_ = calc_.LegendNotation();
    MainPanel->ShowPictures(shown_);
  }
  QSlider* angle = DegRadTrackBar();
  if (angle->value() != calc_.Settings.AngleUnit) {
    const QSignalBlocker quiet(angle);  // showing the setting is no change of it
    angle->setValue(calc_.Settings.AngleUnit);
  }
  ScheduleDump();
}

void TForm1::ShowCurFile(const QString& name) {
  // The name alone: the strip is narrow.
  CurFile->setText(name.isEmpty() ? QStringLiteral("без имени") : QFileInfo(name).fileName());
  CurFile->adjustSize();  // the label's width follows its text
  LayOutRunInfo();
}

void TForm1::PRGLabelClick() { calc_.ToggleProgMode(); }

void TForm1::OnTrackBarChange() {
  QSlider* s = OnTrackBar();
  if (s->value() == 1) return;
  s->setValue(1);  // the switch never stays off; this runs the handler again, which stops above
  calc_.PowerSwitchReset();
}

void TForm1::DegRadTrackBarChange() { calc_.SetAngleUnit(DegRadTrackBar()->value()); }

void TForm1::MainPanelClick() {
  MainPanel->setFocus(Qt::MouseFocusReason);
  EditFocused = 0;
}

// --- Held repaints -------------------------------------------------------------------------

// While a program runs at speed 0 every step brings the widgets up to date, but the window
// paints only when the calculator's frame tick lets the held repaint through.
void TForm1::HoldPaints(bool hold) {
  holdPaints_ = hold;
  if (!hold) FlushHeldPaint();
}

void TForm1::FlushHeldPaint() {
  IndiPanel->ReadingMayHaveChanged();
  if (!paintPending_) return;
  paintPending_ = false;
  QEvent request(QEvent::UpdateRequest);
  QWidget::event(&request);
}

bool TForm1::event(QEvent* e) {
  if (e->type() == QEvent::UpdateRequest && holdPaints_) {
    paintPending_ = true;  // painted by the next frame tick
    return true;
  }
  // The window's dialogs (questions, errors, file dialogs) are shown at its zoom.
  if (e->type() == QEvent::ChildPolished) {
    auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child());
    if (child && child->isWindow() && zoomStyle_) zoomer_.ApplyToDialog(child, this, zoomStyle_);
  }
  return QWidget::event(e);
}

// --- Title strip ---------------------------------------------------------------------------

void TForm1::MenuButtonClick() {
  if (MenuButton->isChecked()) {
    // The wider window may need a smaller zoom to fit the screen.
    if (FittingZoom(zoom_) != zoom_) SetZoom(zoom_);
    setFixedSize(Z(BaseWidth + MenuWidth), Z(WindowHeight));
    MenuPanel->show();
  } else {
    MenuPanel->hide();
    setFixedSize(Z(BaseWidth), Z(WindowHeight));
  }
  KeepOnScreen();
  ScheduleDump();
}

void TForm1::SetZoom(qreal zoom) {
  ApplyZoom(FittingZoom(zoom));
  zoom::Remember(zoom_);
}

qreal TForm1::FittingZoom(qreal wanted) const {
  const QScreen* s = screen();
  if (!s) return zoom::Snapped(wanted);
  const QSize base(MenuButton->isChecked() ? BaseWidth + MenuWidth : BaseWidth, WindowHeight);
  return zoom::Fitting(wanted, base, s->availableGeometry().size());
}

void TForm1::KeepOnScreen() {
  const QScreen* s = screen();
  if (!s || !centred_) return;  // the first show centres the window anyway
  const QRect frame = frameGeometry();
  const QRect placed = zoom::OnScreen(frame, s->availableGeometry());
  if (placed != frame) move(pos() + placed.topLeft() - frame.topLeft());
}

void TForm1::ApplyZoom(qreal zoom) {
  zoom = zoom::Snapped(zoom);
  if (zoom == zoom_) {
    KeepOnScreen();
    return;
  }
  zoom_ = zoom;
  // Pictures painted anew at this size, then every placed control at its place and size.
  pictures_.Repaint(pictures_.DevicePixelRatio(), zoom_);
  MainPanel->ShowPictures(shown_);
  ShowTitleButtonPictures();
  zoomer_.Apply(this, zoom_, zoomStyle_);
  MenuPanel->layout()->setContentsMargins(Z(2), Z(2), Z(2), Z(2));
  // The window keeps its top left corner and its open page; its size follows the menu.
  setFixedSize(Z(MenuButton->isChecked() ? BaseWidth + MenuWidth : BaseWidth), Z(WindowHeight));
  UpPanel->setGeometry(0, 0, width(), Z(StripHeight));
  LayOutTitleButtons();
  for (QLabel* label : {static_cast<QLabel*>(PRGLabel), static_cast<QLabel*>(FKLabel), CurFile})
    label->adjustSize();
  shownProgMode_ = shownShift_ = -1;  // the badges take their padding anew
  RefreshView();
  MemoTab->ProgList->doItemsLayout();
  OpsTab->ShowZoom(zoom_);
  KeepOnScreen();
  update();
  ScheduleDump();
}

bool TForm1::ZoomKey(QKeyEvent* e) {
  if (!(e->modifiers() & Qt::ControlModifier)) return false;
  void (TForm1::*action)() = nullptr;
  switch (e->key()) {
    case Qt::Key_Equal:
    case Qt::Key_Plus:
      action = &TForm1::ZoomIn;
      break;
    case Qt::Key_Minus:
      action = &TForm1::ZoomOut;
      break;
    case Qt::Key_0:
      action = &TForm1::ZoomReset;
      break;
    default:
      return false;
  }
  // The zoom keys win over the map's plain = − 0 (Ctrl+= would key ВП); only the very Ctrl
  // combination, put into the map by the user, keeps the key from zooming. A hot-key field
  // records the combination instead.
  if (qobject_cast<const THotKeyEdit*>(QApplication::focusWidget())) return false;
  if (PcKeyboard->Maps(pckeys::HotKeyFromEvent(*e))) return false;
  (this->*action)();
  return true;
}

void TForm1::MinimizeButtonClick() { showMinimized(); }

void TForm1::CloseButtonClick() { close(); }

bool TForm1::FormClose() { return calc_.CanClose(); }

void TForm1::FormDestroy() { HelpTab->CloseHelpFile(); }

void TForm1::closeEvent(QCloseEvent* e) {
  if (!FormClose()) {
    e->ignore();
    return;
  }
  DumpState();
  e->accept();
}

void TForm1::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (centred_) return;
  centred_ = true;
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  MainPanel->setFocus(Qt::OtherFocusReason);  // the face, not a switch, has the focus at start
}

void TForm1::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  UpPanel->resize(width(), Z(StripHeight));
  LayOutTitleButtons();
  ScheduleDump();  // the controls have moved
}

bool TForm1::ClientPlacesWindows() {
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool TForm1::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress && watched == windowHandle())
    return ZoomKey(static_cast<QKeyEvent*>(e));
  if (e->type() == QEvent::Expose && watched == windowHandle()) ScheduleDump();
  // Ctrl+wheel zooms anywhere over the window, before a switch or a list could take it.
  if (e->type() == QEvent::Wheel && (watched == windowHandle() || watched == MainPanel)) {
    auto* wheel = static_cast<QWheelEvent*>(e);
    if (!(wheel->modifiers() & Qt::ControlModifier)) return false;
    const int dy = wheel->angleDelta().y();
    if (dy > 0) ZoomIn();
    if (dy < 0) ZoomOut();
    return true;
  }
  if (watched == UpPanel || watched == CurFile || watched == RunInfo) {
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
  return QWidget::eventFilter(watched, e);
}

void TForm1::UpPanelMouseDown(QMouseEvent* e) {
  if (DblClicked || e->button() != Qt::LeftButton) return;
  // Where only the compositor places windows (Wayland), it moves this one as the mouse goes;
  // elsewhere the outline follows the mouse and the window moves at the release.
  if (!ClientPlacesWindows() && windowHandle() && windowHandle()->startSystemMove()) return;
  const QPoint p = e->position().toPoint();
  PressX = p.x();
  PressY = p.y();
  DragDX = DragDY = 0;
  MoveOutline(0, 0);
}

void TForm1::UpPanelMouseMove(QMouseEvent* e) {
  if (DblClicked || !(e->buttons() & Qt::LeftButton)) return;
  // Moves with the left button held come only after a press here: the pressed control grabs
  // the mouse until the release. A drag ended by the release has no outline any more.
  if (!DragOutline || !DragOutline->isVisible()) return;
  const QPoint p = e->position().toPoint();
  MoveOutline(p.x() - PressX, p.y() - PressY);
}

void TForm1::UpPanelMouseUp(QMouseEvent* e) {
  if (DblClicked) {
    DblClicked = 0;
    return;
  }
  if (e->button() != Qt::LeftButton) return;
  // A release with no drag in progress must not move the window by an old offset.
  if (!DragOutline || !DragOutline->isVisible()) return;
  DragOutline->hide();
  move(pos() + QPoint(DragDX, DragDY));
  update();
}

void TForm1::UpPanelDblClick() {
  DblClicked = 1;
  MenuButton->setChecked(!MenuButton->isChecked());
  MenuButtonClick();
}

void TForm1::MoveOutline(int dx, int dy) {
  if (!DragOutline) {
    DragOutline = new QRubberBand(QRubberBand::Rectangle);
    DragOutline->setObjectName(QStringLiteral("DragOutline"));
  }
  DragDX = dx;
  DragDY = dy;
  DragOutline->setGeometry(frameGeometry().translated(dx, dy));
  DragOutline->show();
}

// --- State dump for end-to-end tests -------------------------------------------------------

void TForm1::ScheduleDump() {
  if (!dumpPath_.isEmpty() && !dumpTimer_.isActive()) dumpTimer_.start();
}

void TForm1::DumpState() {
  if (dumpPath_.isEmpty()) return;
  TWindowFacts facts;
  facts.Width = width();
  facts.Height = height();
  facts.Shown = isVisible() && windowHandle() && windowHandle()->isExposed();
  facts.Platform = QGuiApplication::platformName().toStdString();
  facts.Zoom = zoom_;
  facts.Menu = MenuPanel->isVisible();
  facts.Page = MenuPages->currentWidget()->objectName().toStdString();
  for (QWidget* w : std::initializer_list<QWidget*>{
           MenuButton, CloseButton, MainPanel, FileTab->FileName, FileTab->OpenButt,
           FileTab->SaveButt, OpsTab->SaveOpsButton, MemoTab->ProgList}) {
    facts.Controls.emplace_back(w->objectName().toStdString(),
                                QRect(w->mapTo(this, QPoint(0, 0)), w->size()));
  }
  WriteWindowState(dumpPath_, calc_, facts);
}
