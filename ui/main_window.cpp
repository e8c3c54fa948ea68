#include "main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRubberBand>
#include <QSaveFile>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "calc_engine.h"
#include "click_label.h"
#include "dialogs.h"
#include "file_state.h"
#include "help_file.h"
#include "indicator_driver.h"
#include "indicator_text.h"
#include "key_map_editor.h"
#include "notation_radios.h"
#include "pc_keys.h"
#include "seg_indi.h"
#include "settings_tab.h"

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

QToolButton* MakeTitleButton(QWidget* parent, const char* name, const QString& hint,
                             TTitleGlyph glyph, qreal dpr) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoRaise(true);
  b->setFocusPolicy(Qt::NoFocus);
  b->setToolTip(hint);
  b->setIcon(QIcon(TitleButtonPicture(glyph, dpr)));
  b->setIconSize(QSize(11, 11));
  b->setFixedSize(15, 15);
  return b;
}

}  // namespace

TForm1::TForm1(TCalcEngine& engine, TIndicatorDriver& driver, TFileState& fileState,
               TDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      engine_(engine),
      driver_(driver),
      fileState_(fileState),
      dialogs_(dialogs),
      pictures_(qApp->devicePixelRatio()) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("QV-27"));
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);
  QFont f = font();  // the platform's sans font, 8 points = 11 pixels
  f.setPixelSize(11);
  setFont(f);
  dumpPath_ = qEnvironmentVariable("QV27_STATE_DUMP");

  // 1. The run drivers: Timer1 for S > 0, the zero-interval timer for S = 0 (UpdateRunDrivers).
  Timer1.setInterval(10);
  connect(&Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  IdleTimer.setInterval(0);
  connect(&IdleTimer, &QTimer::timeout, this, &TForm1::IdleStep);
  FrameTimer.setInterval(16);
  connect(&FrameTimer, &QTimer::timeout, this, &TForm1::FlushHeldPaint);
  dumpTimer_.setSingleShot(true);
  dumpTimer_.setInterval(30);
  connect(&dumpTimer_, &QTimer::timeout, this, &TForm1::DumpState);

  // 2. The window starts with the menu hidden.
  setFixedSize(BaseWidth, WindowHeight);
  CreateTitleStrip();
  CreateMenuPanel();
  // 3. The keys with their legends, 4. the indicator cells.
  CreateCalculator();
  CreateIndicatorCells();
  WireFileAndHelpTabs();
  // 5. and 6.
  CreateRegisterFields();
  FillListingAndKeyList();
  // 7.
  EditFocused = 0;
  CreatePcKeyboard();
}

TForm1::~TForm1() {
  FormDestroy();
  delete DragOutline;
}

void TForm1::Start() {
  // 8. and 9.
  LoadDefaultFile();
  OpenHelpFile();
  if (!dumpPath_.isEmpty()) DumpState();
}

// --- Building ------------------------------------------------------------------------------

void TForm1::CreateTitleStrip() {
  UpPanel = new QFrame(this);
  UpPanel->setObjectName(QStringLiteral("UpPanel"));
  UpPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  UpPanel->setLineWidth(1);
  UpPanel->setGeometry(0, 0, width(), StripHeight);
  UpPanel->installEventFilter(this);

  const QPalette pal = palette();
  PRGLabel = new TClickLabel(QStringLiteral("АВТ"), UpPanel);
  PRGLabel->setObjectName(QStringLiteral("PRGLabel"));
  PRGLabel->setToolTip(QStringLiteral("Режим работы"));
  PRGLabel->move(4, 3);
  PRGLabel->adjustSize();
  SetTextColor(PRGLabel, GrayTextColor(pal));
  connect(PRGLabel, &TClickLabel::Clicked, this, &TForm1::PRGLabelClick);

  FKLabel = new QLabel(QStringLiteral("F"), UpPanel);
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

  const qreal dpr = pictures_.DevicePixelRatio();
  MinimizeButton = MakeTitleButton(UpPanel, "MinimizeButton", QStringLiteral("Свернуть"),
                                   TTitleGlyph::Minimize, dpr);
  MenuButton =
      MakeTitleButton(UpPanel, "MenuButton", QStringLiteral("Меню"), TTitleGlyph::Menu, dpr);
  MenuButton->setCheckable(true);
  CloseButton =
      MakeTitleButton(UpPanel, "CloseButton", QStringLiteral("Закрыть"), TTitleGlyph::Close, dpr);
  connect(MinimizeButton, &QToolButton::clicked, this, &TForm1::MinimizeButtonClick);
  connect(MenuButton, &QToolButton::clicked, this, &TForm1::MenuButtonClick);
  connect(CloseButton, &QToolButton::clicked, this, &TForm1::CloseButtonClick);
  LayOutTitleButtons();
}

void TForm1::LayOutTitleButtons() {
  // Right edges 42, 26 and 2 pixels from the strip's right end.
  const int w = UpPanel->width();
  MinimizeButton->move(w - 42 - 15, 2);
  MenuButton->move(w - 26 - 15, 2);
  CloseButton->move(w - 2 - 15, 2);
}

void TForm1::CreateCalculator() {
  BasePanel = new QFrame(this);
  BasePanel->setObjectName(QStringLiteral("BasePanel"));
  BasePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  BasePanel->setGeometry(0, StripHeight, BaseWidth, WindowHeight - StripHeight);

  IndiPanel = new QFrame(BasePanel);
  IndiPanel->setObjectName(QStringLiteral("IndiPanel"));
  IndiPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  IndiPanel->setGeometry(2, 2, 214, 46);

  MainPanel = new TCalculatorFace(pictures_, BasePanel);
  MainPanel->setGeometry(2, 48, 214, 341);
  connect(MainPanel, &TCalculatorFace::KeyClicked, this,
          [this](int tag) { engine_.DecodeKey(tag); });
  connect(MainPanel, &TCalculatorFace::MainPanelClick, this, &TForm1::MainPanelClick);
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
  driver_.Attach(cells);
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

  FileTab = new TFileTab(engine_, fileState_, dialogs_);
  FileTab->setObjectName(QStringLiteral("FileTab"));
  TMemoryTabHooks memoHooks;
  memoHooks.RefreshIndicator = [this] { driver_.Refresh(); };
  memoHooks.SetSaved = [this](int saved) { fileState_.Saved = saved ? 1 : 0; };
  MemoTab = new TMemoryTab(
      engine_,
      [this](listing::GlyphKind kind, int column, int row) {
        return kind == listing::GlyphKind::Face ? FacePicture(column, row)
                                                : LegendPicture(kind, column, row);
      },
      memoHooks, &Updating);
  connect(MemoTab, &TMemoryTab::ProgListChosen, this, &TForm1::ProgListClick);
  OpsTab = new TSettingsTab;
  HelpTab = new THelpTab;
  HelpTab->setObjectName(QStringLiteral("HelpTab"));
  MenuPages->addTab(FileTab, QStringLiteral("Файл"));
  MenuPages->addTab(MemoTab, QStringLiteral("Память"));
  MenuPages->addTab(OpsTab, QStringLiteral("Настройки"));
  MenuPages->addTab(HelpTab, QStringLiteral("Помощь"));
  MenuPages->setCurrentIndex(0);
  connect(OpsTab, &TSettingsTab::SpeedUpDownClick, this, &TForm1::SpeedUpDownClick);
  OpsTab->CreateKeyControls(
      KeyMap, [this](int tag) { return FacePicture(tag % 5, tag / 5); },
      [this](int saved) { fileState_.Saved = saved ? 1 : 0; });
  connect(OpsTab->KeysRadio, &TRadioGroup::Click, this, &TForm1::KeysRadioClick);
  connect(OpsTab->IndiRadio, &TRadioGroup::Click, this, &TForm1::IndiRadioClick);
  MenuPanel->hide();
}

// The memory tab creates its fifteen register fields (Tag = register) with itself.
void TForm1::CreateRegisterFields() {}

void TForm1::FillListingAndKeyList() {
  MemoTab->ProgList->SelectStep(0);
  OpsTab->KeysGroup->KeysComboBox->setCurrentIndex(0);
}

void TForm1::CreatePcKeyboard() {
  PcKeyboard = new TPcKeyboard(
      KeyMap, [this](int tag) -> QAbstractButton* { return Key(tag); }, &EditFocused, this);
  TrackEditFocus(FileTab->FocusControls());
  TrackEditFocus(MemoTab->FocusControls());
  TrackEditFocus(QList<QWidget*>{OpsTab->KeysRadio, OpsTab->IndiRadio,
                                 OpsTab->KeysGroup->KeysComboBox, OpsTab->SpeedUpDown});
  // The hot-key fields clear the flag in their own leave handler.
  PcKeyboard->TrackFocusInOnly(OpsTab->KeysGroup->KeysHotKey);
  PcKeyboard->TrackFocusInOnly(OpsTab->KeysGroup->KeysHotKey2);
  connect(OpsTab->KeysGroup, &TKeyMapEditor::HotKeyExited, this, &TForm1::ExitEdit);
  PcKeyboard->AttachTo(this);
}

void TForm1::TrackEditFocus(const QList<QWidget*>& controls) {
  for (QWidget* w : controls) PcKeyboard->TrackFocus(w);
}

void TForm1::EnterEdit() { EditFocused = 1; }
void TForm1::ExitEdit() { EditFocused = 0; }

void TForm1::WireFileAndHelpTabs() {
  FileTab->SetCurFileLabel(CurFile);
  TFileTabHooks& hooks = FileTab->Hooks;
  hooks.CurrentSettings = [this] { return CurrentSettings(); };
  hooks.ApplySettings = [this](const TSettings& s) { ApplySettings(s); };
  hooks.ProgDescrText = [this] { return MemoTab->ProgDescr->toPlainText(); };
  hooks.SetProgDescrText = [this](const QString& text) { MemoTab->ProgDescr->setPlainText(text); };
  hooks.AfterLoad = [this] {
    driver_.Refresh();
    RefreshView();
    RefreshListing();
    MenuPages->setCurrentWidget(MemoTab);
  };
  hooks.AfterSave = [this] { ScheduleDump(); };
  hooks.CloseWindow = [this] { close(); };
  connect(OpsTab->SaveOpsButton, &QPushButton::clicked, FileTab, &TFileTab::SaveOpsButtonClick);
  HelpTab->HookWindow(MainPanel, IndiPanel, MenuPages);
}

// 8. The settings file, loaded as the Open button would; tests may point the file tab at a
// folder of their own first.
void TForm1::LoadDefaultFile() {
  FileTab->StartUp(FileTab->SettingsFolder.isEmpty() ? TFileTab::DefaultSettingsFolder()
                                                     : FileTab->SettingsFolder);
}

// 9. The help file beside the executable (or in the installed data folder).
void TForm1::OpenHelpFile() {
  HelpTab->OpenHelpFile(FindHelpFile(QCoreApplication::applicationFilePath()));
}

// The fields, the listing's selection and, in programming mode, the listing's lines.
void TForm1::RefreshMemoryFields() { MemoTab->RefreshView(); }
// Repaints every line at once: after the power switch cleared the memory, or a file load.
void TForm1::RefreshListing() { MemoTab->ProgList->RepaintAll(); }
void TForm1::ClearDescriptions() {
  FileTab->SetFileDescrText(QString());
  MemoTab->ProgDescr->clear();
}

// --- Pictures, notation and settings ---------------------------------------------------------

QPixmap TForm1::FacePicture(int column, int row) const {
  if (!MainPanel || column < 0 || column >= 5 || row < 0 || row >= 6) return QPixmap();
  const TKeyButton* key = MainPanel->Keys[column][row];
  return key ? key->Picture() : QPixmap();
}

QPixmap TForm1::LegendPicture(listing::GlyphKind kind, int column, int row) const {
  if (!MainPanel || column < 0 || column >= 5 || row < 0 || row >= 6) return QPixmap();
  const QLabel* image = kind == listing::GlyphKind::FLegend ? MainPanel->YImages[column][row]
                                                            : MainPanel->BImages[column][row];
  return image ? image->pixmap() : QPixmap();
}

void TForm1::KeysRadioClick() {
  const int selection = OpsTab->KeysRadio->ItemIndex();
  for (const TNotationPicture& p : NotationPictures()) {
    const QPixmap picture = pictures_.Picture(NotationPictureName(p, selection));
    if (p.Kind == 'M') {
      if (TKeyButton* key = MainPanel->Keys[p.Column][p.Row]) key->SetPicture(picture);
    } else {
      QLabel* image =
          p.Kind == 'Y' ? MainPanel->YImages[p.Column][p.Row] : MainPanel->BImages[p.Column][p.Row];
      if (image) image->setPixmap(picture);
    }
  }
  fileState_.Saved = 0;
  // The listing and the key list draw the keys' current pictures.
  MemoTab->ProgList->RepaintAll();
  OpsTab->KeysGroup->KeysComboBox->update();
}

void TForm1::IndiRadioClick() {
  driver_.SetHexShapes(OpsTab->IndiRadio->ItemIndex());
  fileState_.Saved = 0;
}

void TForm1::ProgListClick(int step) {
  // The memory tab has set PC and refreshed the indicator; nothing else changes.
  Q_UNUSED(step);
}

TSettings TForm1::CurrentSettings() const {
  TSettings s;
  s.KeyNotation = OpsTab->KeysRadio->ItemIndex();
  s.HexDisplay = OpsTab->IndiRadio->ItemIndex();
  s.KeyMap = KeyMap;
  s.Speed = Speed();
  s.AngleUnit = DegRadTrackBar()->value();
  return s;
}

void TForm1::ApplySettings(const TSettings& s) {
  OpsTab->KeysRadio->SetItemIndex(s.KeyNotation);
  OpsTab->IndiRadio->SetItemIndex(s.HexDisplay);
  KeyMap = s.KeyMap;
  OpsTab->KeysGroup->RefillHotKeys();
  OpsTab->SetSpeed(s.Speed);
  ApplySpeed(OpsTab->Speed());
  DegRadTrackBar()->setValue(s.AngleUnit);
}

// --- The view ------------------------------------------------------------------------------

void TForm1::RefreshView() {
  Updating = 1;
  RefreshMemoryFields();
  if (engine_.ProgMode != shownProgMode_) {
    shownProgMode_ = engine_.ProgMode;
    PRGLabel->setText(engine_.ProgMode == 1 ? QStringLiteral("ПРГ") : QStringLiteral("АВТ"));
  }
  const int shift = engine_.FShift == 1 ? 1 : engine_.KShift == 1 ? 2 : 0;
  if (shift != shownShift_) {
    shownShift_ = shift;
    if (shift == 0) {
      FKLabel->hide();
    } else {
      FKLabel->setText(shift == 1 ? QStringLiteral("F") : QStringLiteral("K"));
      SetTextColor(FKLabel, shift == 1 ? QColor(0xFF, 0xFF, 0x00) : QColor(0x00, 0xFF, 0xFF));
      FKLabel->show();
    }
  }
  Updating = 0;
  UpdateRunDrivers();
  ScheduleDump();
}

void TForm1::SetCurFile(const QString& name) { FileTab->SetCurFileName(name); }

void TForm1::PRGLabelClick() {
  engine_.ProgMode = 1 - engine_.ProgMode;
  driver_.Refresh();
  RefreshView();
}

void TForm1::OnTrackBarChange() {
  QSlider* s = OnTrackBar();
  if (s->value() == 1) return;
  s->setValue(1);  // the switch never stays off; this runs the handler again, which stops above
  if (fileState_.Saved == 0 && !dialogs_.Ask(QStringLiteral("Очистить всю память калькулятора?"),
                                             QStringLiteral("Изменения не сохранены")))
    return;
  engine_.Reset();
  fileState_.Saved = 1;
  driver_.Refresh();
  RefreshView();
  RefreshListing();
  ClearDescriptions();
}

void TForm1::DegRadTrackBarChange() { fileState_.Saved = 0; }

void TForm1::MainPanelClick() {
  MainPanel->setFocus(Qt::MouseFocusReason);
  EditFocused = 0;
}

// --- Run loop ------------------------------------------------------------------------------

int TForm1::Speed() const { return OpsTab->Speed(); }

void TForm1::ApplySpeed(int ms) {
  if (ms != 0) Timer1.setInterval(ms);
  UpdateRunDrivers();
}

void TForm1::SpeedUpDownClick(int ms) {
  ApplySpeed(ms);
  fileState_.Saved = 0;
}

void TForm1::Timer1Timer() {
  engine_.RunStep();
  if (!engine_.Running) UpdateRunDrivers();
}

void TForm1::IdleStep() {
  engine_.RunStep();
  if (!engine_.Running) UpdateRunDrivers();
}

// Both drivers tick only while a program runs, so an idle calculator sleeps: a free-running
// 10 ms timer would wake the process a hundred times a second for steps that return at once.
// S > 0: Timer1 steps every S ms. S = 0: one step per pass of the event loop; repaints are held
// meanwhile and let through once a frame: every step still brings the widgets up to date, but
// painting each step would cost far more than the step.
void TForm1::UpdateRunDrivers() {
  const bool running = engine_.Running != 0;
  const int speed = OpsTab->Speed();
  const bool timer = running && speed != 0;
  if (timer != Timer1.isActive()) {
    if (timer) {
      Timer1.start();
    } else {
      Timer1.stop();
    }
  }
  const bool idle = running && speed == 0;
  if (idle == IdleTimer.isActive()) return;
  if (idle) {
    IdleTimer.start();
  } else {
    IdleTimer.stop();
  }
  HoldPaints(idle);
}

void TForm1::HoldPaints(bool hold) {
  holdPaints_ = hold;
  if (hold) {
    FrameTimer.start();
  } else {
    FrameTimer.stop();
    FlushHeldPaint();
  }
}

void TForm1::FlushHeldPaint() {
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
  return QWidget::event(e);
}

// --- Title strip ---------------------------------------------------------------------------

void TForm1::MenuButtonClick() {
  if (MenuButton->isChecked()) {
    setFixedSize(BaseWidth + MenuWidth, WindowHeight);
    MenuPanel->show();
  } else {
    MenuPanel->hide();
    setFixedSize(BaseWidth, WindowHeight);
  }
  ScheduleDump();
}

void TForm1::MinimizeButtonClick() { showMinimized(); }

void TForm1::CloseButtonClick() { close(); }

bool TForm1::FormClose() { return FileTab->FormClose(); }

void TForm1::FormDestroy() { HelpTab->CloseHelpFile(); }

void TForm1::closeEvent(QCloseEvent* e) {
  if (!FormClose()) {
    e->ignore();
    return;
  }
  if (!dumpPath_.isEmpty()) DumpState();
  e->accept();
}

void TForm1::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (centred_) return;
  centred_ = true;
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  DegRadTrackBar()->setFocus();  // the angle switch has the focus at start
}

void TForm1::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  UpPanel->resize(width(), StripHeight);
  LayOutTitleButtons();
  ScheduleDump();  // the controls have moved
}

bool TForm1::eventFilter(QObject* watched, QEvent* e) {
  if (watched == UpPanel || watched == CurFile) {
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
  const TCalcEngine& e = engine_;
  QString text;
  auto num = [](double v) { return QString::number(v, 'g', 15); };
  text += QStringLiteral("X=%1\nY=%2\nZ=%3\nT=%4\nX1=%5\n")
              .arg(num(e.X), num(e.Y), num(e.Z), num(e.T), num(e.X1));
  text += QStringLiteral("Error=%1\nPC=%2\nProgMode=%3\nRunning=%4\nFShift=%5\nKShift=%6\n")
              .arg(e.Error)
              .arg(e.PC)
              .arg(e.ProgMode)
              .arg(e.Running)
              .arg(e.FShift)
              .arg(e.KShift);
  text += QStringLiteral("Saved=%1\nIndicator=%2\nWidth=%3\nMenu=%4\nSpeed=%5\n")
              .arg(fileState_.Saved)
              .arg(QString::fromStdString(IndicatorText(driver_)))
              .arg(width())
              .arg(MenuPanel->isVisible() ? 1 : 0)
              .arg(Speed());
  text += QStringLiteral("CurFile=%1\nPage=%2\n")
              .arg(FileTab->CurFileName(), MenuPages->currentWidget()->objectName());
  // Where a test driving the real program finds the controls it clicks, in window coordinates.
  for (QWidget* w : std::initializer_list<QWidget*>{MenuButton, CloseButton, MainPanel,
                                                    FileTab->FileName, FileTab->OpenButt,
                                                    FileTab->SaveButt, OpsTab->SaveOpsButton}) {
    const QRect r(w->mapTo(this, QPoint(0, 0)), w->size());
    text += QStringLiteral("Geometry.%1=%2,%3,%4,%5\n")
                .arg(w->objectName())
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height());
  }
  QSaveFile out(dumpPath_);
  if (!out.open(QIODevice::WriteOnly)) return;
  out.write(text.toUtf8());
  out.commit();
}
