#include "main_window.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include "accessibility.h"
#include "calculator.h"
#include "calculator_face.h"
#include "config_check.h"
#include "face_table.h"
#include "file_keys.h"
#include "file_tab.h"
#include "held_repaints.h"
#include "help_file.h"
#include "help_tab.h"
#include "help_tips.h"
#include "indicator_text.h"
#include "key_map_editor.h"
#include "memory_tab.h"
#include "pc_keys.h"
#include "seg_indi.h"
#include "settings_tab.h"
#include "spoken_indicator.h"
#include "tape_keys.h"
#include "title_strip.h"
#include "undo_keys.h"
#include "window_state_dump.h"
#include "window_transfer.h"
#include "zoom_keys.h"

namespace {

QRect Rect(const face::TRect& r) { return QRect(r.X, r.Y, r.W, r.H); }

// clActiveCaption has no Qt counterpart; the highlight colour plays its part (the lit segments).
// clBtnFace is QPalette::Button.
QColor ActiveCaptionColor(const QPalette& pal) { return pal.color(QPalette::Highlight); }

uint32_t Rgb(const QColor& c) { return c.rgb() & 0xFFFFFFu; }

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

  // The window starts with the menu hidden.
  setFixedSize(BaseWidth, WindowHeight);
  upPanel_ = new TTitleStrip(calc_, pictures_, this);
  connect(upPanel_, &TTitleStrip::MenuClicked, this, &TForm1::MenuButtonClick);
  CreateMenuPanel();
  CreateCalculator();
  CreateIndicatorCells();
  helpTab_->HookWindow(mainPanel_, indiPanel_, menuPages_);
  memoTab_->ProgList()->SelectStep(0);
  CreatePcKeyboard();
  stateDump_ = new TStateDump(calc_, *this, [this] { return Facts(); });
  // What only the window shows changes with the focus, the file selection and the open file.
  connect(qApp, &QApplication::focusChanged, stateDump_, &TStateDump::Schedule);
  connect(fileTab_->FileListBox(), &QListWidget::itemSelectionChanged, stateDump_,
          &TStateDump::Schedule);
  connect(&calc_.Files(), &TFileSession::CurFileChanged, stateDump_, &TStateDump::Schedule);
  connect(menuPages_, &QTabWidget::currentChanged, stateDump_, &TStateDump::Schedule);
  new TWindowTransfer(calc_, *memoTab_, this);  // clipboard keys and dropped files
  new TTapeKeys(calc_, *memoTab_->TapeView(), this);  // «На ленту» and the tape's window

  // The window follows the calculator: the view after every key and step, repaints held while
  // a program runs at speed 0, the legends and the angle switch after a change of settings.
  heldRepaints_ = new THeldRepaints(*this);
  connect(&calc_, &TCalculator::ViewChanged, this, &TForm1::RefreshView);
  connect(&calc_.Runs(), &TRunLoop::RepaintsHeld, heldRepaints_, &THeldRepaints::Hold);
  connect(&calc_, &TCalculator::SettingsChanged, this, &TForm1::ShowChosenSettings);
  connect(&calc_, &TCalculator::Loaded, this, [this] { menuPages_->setCurrentWidget(memoTab_); });
  // After Open, Import or a pasted listing the user keys the calculator, not the field the
  // focus would fall on; after a click on the menu's controls (but a text being edited or the
  // file tab's lists), and after a choice in a drop-down list, too.
  connect(&calc_, &TCalculator::MachineReplaced, this, &TForm1::ReturnKeysToFace);
  for (QComboBox* box : menuPanel_->findChildren<QComboBox*>())
    connect(box, &QComboBox::activated, this, &TForm1::ReturnKeysToFace);
  qApp->installEventFilter(this);
  ShowChosenSettings();

  // Zoom: the keys on the window (their filter, installed last, runs before the PC keyboard's
  // and leaves it every key of its map), Ctrl+wheel over the face, the settings page's choice.
  auto* zoomKeys =
      new TZoomKeys(*this, *mainPanel_, [this](int hotKey) { return pcKeyboard_->Maps(hotKey); });
  connect(zoomKeys, &TZoomKeys::ZoomIn, this, &TForm1::ZoomIn);
  connect(zoomKeys, &TZoomKeys::ZoomOut, this, &TForm1::ZoomOut);
  connect(zoomKeys, &TZoomKeys::ZoomReset, this, &TForm1::ZoomReset);
  connect(opsTab_, &TSettingsTab::ZoomChosen, this, &TForm1::SetZoom);
  auto* undoKeys =
      new TUndoKeys(*this, [this](int hotKey) { return pcKeyboard_->Maps(hotKey); });
  connect(undoKeys, &TUndoKeys::Undo, this, [this] { calc_.Core().Undo(); });
  connect(undoKeys, &TUndoKeys::Redo, this, [this] { calc_.Core().Redo(); });
  auto* fileKeys =
      new TFileKeys(*this, [this](int hotKey) { return pcKeyboard_->Maps(hotKey); });
  connect(fileKeys, &TFileKeys::Command, this, &TForm1::FileCommand);

  // A screen reader reads the indicator as a number and hears of every change of it; while a
  // program runs at full speed, once a frame.
  indiPanel_->Reading = [this] {
    return QString::fromStdString(SpokenIndicator(IndicatorText(calc_.Core().Driver())));
  };
  for (auto signal :
       {&TCalculator::ProgramReplaced, &TCalculator::SettingsChanged, &TCalculator::Loaded})
    connect(&calc_, signal, indiPanel_, &TIndicatorPanel::ReadingMayHaveChanged);
  connect(memoTab_, &TMemoryTab::ProgListChosen, indiPanel_,
          &TIndicatorPanel::ReadingMayHaveChanged);
  connect(heldRepaints_, &THeldRepaints::Framed, indiPanel_,
          &TIndicatorPanel::ReadingMayHaveChanged);
  NameForAssistiveTools();

  // Everything as built is the 100 % layout.
  zoomStyle_ = new TZoomStyle;
  zoomStyle_->setParent(this);
  zoomer_.Record(this);
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::Start() {
  // The settings file, loaded as the Open button would; then the help file beside the
  // executable (or in the installed data folder).
  fileTab_->StartUp();
  // The configuration file is read once, within its bound; a file that cannot be used is told
  // and the zoom stays at 100 %.
  const TConfigRead conf = ReadConfigFile(zoom::ConfigPath());
  if (!conf.Problem.isEmpty()) calc_.Files().NoteStartupProblem(zoom::ConfigPath(), conf.Problem);
  // Without a remembered zoom the window takes a size that suits the screen.
  if (const std::optional<qreal> remembered = zoom::RememberedIn(conf))
    SetZoom(*remembered);
  else if (const QScreen* s = screen(); s && conf.Problem.isEmpty())
    ApplyZoom(FittingZoom(zoom::ForFirstStart(WindowHeight, s->availableGeometry().height())));
  const QString help = FindHelpFile(QCoreApplication::applicationFilePath());
  QString why;
  if (!helpTab_->OpenHelpFile(help, why)) calc_.Files().NoteStartupProblem(help, why);
  ShowToolTips();
  stateDump_->DumpNow();
}

TKeyButton* TForm1::Key(int tag) const { return mainPanel_->Key(tag); }
QSlider* TForm1::OnTrackBar() const { return mainPanel_->OnTrackBar(); }
QSlider* TForm1::DegRadTrackBar() const { return mainPanel_->DegRadTrackBar(); }
int TForm1::EditFocused() const { return pcKeyboard_->EditFocused(); }

void TForm1::ShowToolTips() {
  TCalculatorFace* face = mainPanel_;
  for (int tag = 0; tag < TCalculatorFace::Columns * TCalculatorFace::Rows; ++tag) {
    const QString tip = helptips::KeyTip(helpTab_->Section(THelpTab::KeySection(tag)));
    keyHelpTips_[size_t(tag)] = tip;
    // A screen reader tells the key's meanings; without help, its F and K legends.
    QStringList legends;
    for (QLabel* legend : {face->YImages()[tag % 5][tag / 5], face->BImages()[tag % 5][tag / 5]})
      if (legend) legends << legend->accessibleName();
    Key(tag)->setAccessibleDescription(tip.isEmpty() ? legends.join(QStringLiteral("; ")) : tip);
  }
  const QString power =
      helptips::ControlTip(helpTab_->Section(QString::fromLatin1(face::help::Power)));
  const QString angle =
      helptips::ControlTip(helpTab_->Section(QString::fromLatin1(face::help::Angle)));
  for (QWidget* w : {static_cast<QWidget*>(OnTrackBar()), static_cast<QWidget*>(face->Label2())})
    w->setToolTip(power);
  for (QWidget* w : {static_cast<QWidget*>(DegRadTrackBar()), static_cast<QWidget*>(face->Label3()),
                     static_cast<QWidget*>(face->Label4()), static_cast<QWidget*>(face->Label5())})
    w->setToolTip(angle);
  const QString indicator =
      helptips::ControlTip(helpTab_->Section(QString::fromLatin1(face::help::Indicator)));
  indiPanel_->setToolTip(indicator);
  for (QWidget* w : {static_cast<QWidget*>(OnTrackBar()), static_cast<QWidget*>(DegRadTrackBar())})
    w->setAccessibleDescription(w->toolTip());
  for (TSegIndi* cell : indi_) cell->setToolTip(indicator);
  ShowKeyTips();
}

void TForm1::ShowKeyTips() {
  tippedKeyMap_ = calc_.Core().Settings().KeyMap;
  for (int tag = 0; tag < KeyMapKeys; ++tag) {
    QStringList pcKeys;
    for (const uint16_t code : tippedKeyMap_[size_t(tag)])
      if (code != 0) pcKeys << pckeys::HotKeyText(code);
    QStringList lines;
    if (!keyHelpTips_[size_t(tag)].isEmpty()) lines << keyHelpTips_[size_t(tag)];
    if (!pcKeys.isEmpty()) lines << msg::PcKeysOfKey(pcKeys.join(QStringLiteral(", ")));
    Key(tag)->setToolTip(lines.join(QLatin1Char('\n')));
  }
}

// --- Building ------------------------------------------------------------------------------

void TForm1::CreateCalculator() {
  basePanel_ = new QFrame(this);
  basePanel_->setObjectName(QStringLiteral("BasePanel"));
  basePanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  basePanel_->setGeometry(0, TTitleStrip::Height, BaseWidth, WindowHeight - TTitleStrip::Height);

  indiPanel_ = new TIndicatorPanel(basePanel_);
  indiPanel_->setObjectName(QStringLiteral("IndiPanel"));
  indiPanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  indiPanel_->setGeometry(Rect(face::IndicatorPanel));

  mainPanel_ = new TCalculatorFace(pictures_, basePanel_);
  mainPanel_->setGeometry(Rect(face::KeyPanel));
  connect(mainPanel_, &TCalculatorFace::KeyClicked, this, [this](int tag) { calc_.Core().PressKey(tag); });
  connect(mainPanel_, &TCalculatorFace::BareFaceClicked, this, &TForm1::MainPanelClick);
  connect(OnTrackBar(), &QSlider::valueChanged, this, &TForm1::OnTrackBarChange);
  connect(DegRadTrackBar(), &QSlider::valueChanged, this, &TForm1::DegRadTrackBarChange);
}

void TForm1::CreateIndicatorCells() {
  // Colours fixed once from the palette of this moment.
  const QPalette pal = palette();
  const uint32_t face = Rgb(pal.color(QPalette::Button));
  const uint32_t caption = Rgb(ActiveCaptionColor(pal));
  TIndicatorDriver::Cells cells{};
  for (int i = 0; i < face::CellCount; ++i) {
    auto* cell = new TSegIndi(indiPanel_);
    cell->setObjectName(QStringLiteral("Indi%1").arg(i));
    cell->setGeometry(Rect(face::Cell(i)));
    SegmentCell& c = cell->Cell();
    c.SetOffPenColor(face);
    c.SetOffBrushColor(face | 0x0F0F0F);
    c.SetOnPenColor(caption & 0xF0F0F0);
    c.SetOnBrushColor(caption);
    indi_[i] = cell;
    cells[i] = &c;
  }
  calc_.Core().AttachCells(cells);
}

void TForm1::CreateMenuPanel() {
  menuPanel_ = new QFrame(this);
  menuPanel_->setObjectName(QStringLiteral("MenuPanel"));
  menuPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  menuPanel_->setGeometry(BaseWidth, TTitleStrip::Height, MenuWidth,
                          WindowHeight - TTitleStrip::Height);
  auto* layout = new QVBoxLayout(menuPanel_);
  layout->setContentsMargins(2, 2, 2, 2);
  menuPages_ = new TMenuPages(menuPanel_);
  menuPages_->setObjectName(QStringLiteral("MenuPages"));
  layout->addWidget(menuPages_);

  fileTab_ = new TFileTab(calc_);
  fileTab_->setObjectName(QStringLiteral("FileTab"));
  memoTab_ = new TMemoryTab(calc_, shown_);
  opsTab_ = new TSettingsTab(calc_, shown_);
  helpTab_ = new THelpTab;
  helpTab_->setObjectName(QStringLiteral("HelpTab"));
  menuPages_->addTab(fileTab_, tr("Файл"));
  menuPages_->addTab(memoTab_, tr("Память"));
  menuPages_->addTab(opsTab_, tr("Настройки"));
  menuPages_->addTab(helpTab_, tr("Помощь"));
  menuPages_->setCurrentIndex(0);
  menuPanel_->hide();
}

void TForm1::CreatePcKeyboard() {
  pcKeyboard_ = new TPcKeyboard(
      calc_.Core().Settings().KeyMap, [this](int tag) -> QAbstractButton* { return Key(tag); }, this);
  for (const QList<QWidget*>& controls :
       {fileTab_->FocusControls(), memoTab_->FocusControls(), opsTab_->FocusControls()}) {
    for (QWidget* w : controls) pcKeyboard_->TrackFocus(w);
  }
  // The hot-key fields clear the flag in their own leave handler.
  pcKeyboard_->TrackFocusInOnly(opsTab_->KeysGroup()->KeysHotKey);
  pcKeyboard_->TrackFocusInOnly(opsTab_->KeysGroup()->KeysHotKey2);
  connect(opsTab_->KeysGroup(), &TKeyMapEditor::HotKeyExited, pcKeyboard_, &TPcKeyboard::ExitEdit);
  pcKeyboard_->AttachTo(this);
}

void TForm1::NameForAssistiveTools() {
  setAccessibleName(windowTitle());
  mainPanel_->NameForAssistiveTools();
  upPanel_->NameForAssistiveTools();
  basePanel_->setAccessibleName(tr("Калькулятор"));
  menuPanel_->setAccessibleName(tr("Меню"));
  menuPages_->setAccessibleName(tr("Вкладки меню"));
  indiPanel_->setAccessibleName(tr("Индикатор"));
  for (TSegIndi* cell : indi_) cell->setAccessibleName(tr("Разряд индикатора"));
  // Tab pages by their headers; each page names its own fields.
  for (int i = 0; i < menuPages_->count(); ++i)
    menuPages_->widget(i)->setAccessibleName(menuPages_->tabText(i));
  fileTab_->NameForAssistiveTools();
  memoTab_->NameForAssistiveTools();
  opsTab_->NameForAssistiveTools();
  helpTab_->NameForAssistiveTools();
  NameByHints(this);
}

// --- The view ------------------------------------------------------------------------------

void TForm1::RefreshView() {
  upPanel_->RefreshView();
  // A program running at full speed tells a screen reader once a frame, not every step.
  if (!heldRepaints_->Holding()) indiPanel_->ReadingMayHaveChanged();
  stateDump_->Schedule();
}

void TForm1::ShowChosenSettings() {
  // KeysRadioClick's part on the face: the legends of the chosen notation.
  if (calc_.Core().LegendNotation() != shownNotation_) {
    shownNotation_ = calc_.Core().LegendNotation();
    mainPanel_->ShowPictures(shown_);
  }
  if (calc_.Core().Settings().KeyMap != tippedKeyMap_) ShowKeyTips();
  QSlider* angle = DegRadTrackBar();
  if (angle->value() != calc_.Core().Settings().AngleUnit) {
    const QSignalBlocker quiet(angle);  // showing the setting is no change of it
    angle->setValue(calc_.Core().Settings().AngleUnit);
  }
  stateDump_->Schedule();
}

void TForm1::OnTrackBarChange() {
  QSlider* s = OnTrackBar();
  if (s->value() == 1) return;
  s->setValue(1);  // the switch never stays off; this runs the handler again, which stops above
  calc_.PowerSwitchReset();
}

void TForm1::DegRadTrackBarChange() { calc_.Core().SetAngleUnit(DegRadTrackBar()->value()); }

void TForm1::MainPanelClick() {
  mainPanel_->setFocus(Qt::MouseFocusReason);
  pcKeyboard_->ExitEdit();
}

bool TForm1::event(QEvent* e) {
  // The window's dialogs (questions, errors, file dialogs) are shown at its zoom.
  if (e->type() == QEvent::ChildPolished) {
    auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child());
    if (child && child->isWindow() && zoomStyle_) zoomer_.ApplyToDialog(child, this, zoomStyle_);
    // A dialog is placed over the window by where the native window thinks it is.
    if (child && child->isWindow()) KeepPlace();
  }
  return QWidget::event(e);
}

void TForm1::ReturnKeysToFace() {
  QTimer::singleShot(0, this, [this] {
    if (QApplication::activePopupWidget()) return;  // a menu or a drop-down list is open
    mainPanel_->setFocus(Qt::OtherFocusReason);
    pcKeyboard_->ExitEdit();
  });
}

bool TForm1::KeepsKeys(const QWidget* control) const {
  for (const QWidget* w = control; w && w != menuPanel_; w = w->parentWidget()) {
    if (w == fileTab_->FileListBox() || w == fileTab_->DirListBox()) return true;
    if (auto* line = qobject_cast<const QLineEdit*>(w)) return !line->isReadOnly();
    if (qobject_cast<const QAbstractSpinBox*>(w)) return true;
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return !plain->isReadOnly();
    if (auto* rich = qobject_cast<const QTextEdit*>(w)) return !rich->isReadOnly();
  }
  return false;
}

bool TForm1::eventFilter(QObject* watched, QEvent* e) {
  const QEvent::Type type = e->type();
  if (type != QEvent::MouseButtonRelease && type != QEvent::KeyPress)
    return QWidget::eventFilter(watched, e);
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || w->window() != this || !menuPanel_->isAncestorOf(w))
    return QWidget::eventFilter(watched, e);
  if (type == QEvent::MouseButtonRelease && !KeepsKeys(w)) ReturnKeysToFace();
  // Escape ends an edit: the keys go back to the calculator (the file list keeps its own).
  if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape &&
      KeepsKeys(w) && !fileTab_->FileListBox()->isAncestorOf(w) &&
      w != fileTab_->FileListBox() && w != fileTab_->DirListBox() &&
      !fileTab_->DirListBox()->isAncestorOf(w)) {
    ReturnKeysToFace();
    return true;
  }
  return QWidget::eventFilter(watched, e);
}

// --- Menu and zoom -------------------------------------------------------------------------

void TForm1::FileCommand(int command) {
  switch (command) {
    case TFileKeys::Open:
      calc_.Files().OpenAsked(fileTab_->Folder());
      break;
    case TFileKeys::Save:
      calc_.Files().SaveChanges();
      break;
    case TFileKeys::SaveAs:
      calc_.Files().SaveAsAsked();
      break;
    case TFileKeys::Quit:
      close();  // the close asks about unsaved changes
      break;
    case TFileKeys::Help:
      ShowMenuPage(helpTab_);
      break;
    default:
      break;
  }
}

void TForm1::ShowMenuPage(QWidget* page) {
  if (!upPanel_->MenuShown()) {
    upPanel_->MenuButton()->setChecked(true);
    MenuButtonClick();
  }
  menuPages_->setCurrentWidget(page);
}

void TForm1::MenuButtonClick() {
  KeepPlace();
  if (upPanel_->MenuShown()) {
    // The wider window may need a smaller zoom to fit the screen.
    if (FittingZoom(zoom_) != zoom_) SetZoom(zoom_);
    setFixedSize(Z(BaseWidth + MenuWidth), Z(WindowHeight));
    menuPanel_->show();
  } else {
    menuPanel_->hide();
    setFixedSize(Z(BaseWidth), Z(WindowHeight));
  }
  KeepOnScreen();
  stateDump_->Schedule();
}

void TForm1::SetZoom(qreal zoom) {
  ApplyZoom(FittingZoom(zoom));
  zoom::Remember(zoom_);
}

qreal TForm1::FittingZoom(qreal wanted) const {
  const QScreen* s = screen();
  if (!s) return zoom::Snapped(wanted);
  const QSize base(upPanel_->MenuShown() ? BaseWidth + MenuWidth : BaseWidth, WindowHeight);
  return zoom::Fitting(wanted, base, s->availableGeometry().size());
}

void TForm1::KeepPlace() {
  // A window manager that frames the window (Openbox) reports the frame's corner (0, 0) to the
  // native window: the next resize would send the window there, and a dialog centred over it
  // would open at the screen's corner. The native window is told the place the window has
  // before it grows or shrinks and before a dialog shows.
  QWindow* handle = windowHandle();
  if (handle && centred_ && handle->position() != pos()) handle->setPosition(pos());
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
  KeepPlace();
  // Pictures painted anew at this size, then every placed control at its place and size.
  pictures_.Repaint(pictures_.DevicePixelRatio(), zoom_);
  mainPanel_->ShowPictures(shown_);
  upPanel_->SetZoom(zoom_);
  zoomer_.Apply(this, zoom_, zoomStyle_);
  menuPanel_->layout()->setContentsMargins(Z(2), Z(2), Z(2), Z(2));
  // The window keeps its top left corner and its open page; its size follows the menu.
  setFixedSize(Z(upPanel_->MenuShown() ? BaseWidth + MenuWidth : BaseWidth), Z(WindowHeight));
  upPanel_->LayOut();
  RefreshView();
  memoTab_->ProgList()->doItemsLayout();
  opsTab_->ShowZoom(zoom_);
  KeepOnScreen();
  update();
  stateDump_->Schedule();
}

// --- Closing and showing -------------------------------------------------------------------

bool TForm1::FormClose() { return calc_.Files().CanClose(); }

void TForm1::FormDestroy() { helpTab_->CloseHelpFile(); }

void TForm1::closeEvent(QCloseEvent* e) {
  if (!FormClose()) {
    e->ignore();
    return;
  }
  stateDump_->DumpNow();
  zoom::RememberPlace(pos());
  e->accept();
}

void TForm1::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (centred_) return;
  centred_ = true;
  // Where it was when it last closed, if that is on a screen now; else in the middle.
  const std::optional<QPoint> place = zoom::RememberedPlace();
  QScreen* on = place ? QGuiApplication::screenAt(*place) : nullptr;
  if (on)
    move(zoom::OnScreen(QRect(*place, frameGeometry().size()), on->availableGeometry()).topLeft());
  else if (QScreen* s = screen())
    move(s->availableGeometry().center() - rect().center());
  mainPanel_->setFocus(Qt::OtherFocusReason);  // the face, not a switch, has the focus at start
}

void TForm1::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  upPanel_->resize(width(), Z(TTitleStrip::Height));
  stateDump_->Schedule();  // the controls have moved
}

// --- State dump for end-to-end tests -------------------------------------------------------

TWindowFacts TForm1::Facts() const {
  TWindowFacts facts;
  facts.Zoom = zoom_;
  facts.Menu = menuPanel_->isVisible();
  facts.Page = menuPages_->currentWidget()->objectName().toStdString();
  for (QWidget* w : std::initializer_list<QWidget*>{
           upPanel_->MenuButton(), upPanel_->CloseButton(), mainPanel_, fileTab_->FileName(),
           fileTab_->OpenButt(), fileTab_->SaveButt(), opsTab_->SaveOpsButton(),
           memoTab_->ProgList(), memoTab_->EditT()}) {
    facts.Controls.emplace_back(w->objectName().toStdString(),
                                QRect(w->mapTo(this, QPoint(0, 0)), w->size()));
  }
  // The tab headers by their pages' names.
  for (int i = 0; i < menuPages_->count(); ++i) {
    const QRect r = menuPages_->tabBar()->tabRect(i);
    facts.Controls.emplace_back("Tab:" + menuPages_->widget(i)->objectName().toStdString(),
                                QRect(menuPages_->tabBar()->mapTo(this, r.topLeft()), r.size()));
  }
  // Each listed file by its name, where a click selects it.
  QListWidget* files = fileTab_->FileListBox();
  for (int i = 0; i < files->count(); ++i) {
    const QRect r = files->visualItemRect(files->item(i));
    if (r.isEmpty()) continue;
    facts.Controls.emplace_back(
        "File:" + files->item(i)->text().toStdString(),
        QRect(files->viewport()->mapTo(this, r.topLeft()), r.size()));
  }
  const QWidget* focus = QApplication::focusWidget();
  facts.Texts = {
      {"FileDescrShown", fileTab_->FileDescr()->toPlainText().toStdString()},
      {"FileDescrReadOnly", fileTab_->FileDescr()->isReadOnly() ? "1" : "0"},
      {"FileDescrLabel", fileTab_->FileDescrLabel()->text().toStdString()},
      {"Focus", focus ? focus->objectName().toStdString() : std::string()},
      {"EditTText", memoTab_->EditT()->text().toStdString()},
  };
  return facts;
}
