// The main window: title strip, the calculator (indicator and face) and the menu panel with
// its four tabs, all views of one TCalculator. Widget pointers are grouped by the part of the
// window they belong to.
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>

#include "accessibility.h"
#include "calculator_face.h"
#include "file_tab.h"
#include "help_tab.h"
#include "key_pictures.h"
#include "memory_tab.h"
#include "run_report.h"
#include "shown_pictures.h"
#include "zoom.h"

class QFrame;
class QLabel;
class QRubberBand;
class QSlider;
class QTabWidget;
class QToolButton;
class TCalculator;
class TSegIndi;
class TPcKeyboard;
class TSettingsTab;

// A label that reports clicks and can show as a badge (the mode and shift labels).
class TBadgeLabel;

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  static constexpr int BaseWidth = 218;  // the calculator alone
  static constexpr int MenuWidth = 347;  // the menu panel beside it
  static constexpr int WindowHeight = 410;
  static constexpr int StripHeight = 19;

  // Builds the window with the menu hidden: keys, legends, indicator cells (attached to the
  // calculator's driver) and the tabs. Start() then runs the rest of the start-up.
  explicit TForm1(TCalculator& calc, QWidget* parent = nullptr);
  ~TForm1() override;

  // The start-up steps that load files: the settings file and the help file. What could not be
  // read is noted in the calculator's StartupProblems; the program tells it once the window
  // shows (TCalculator::ReportStartupProblems).
  void Start();
  // The window's own configuration file (the zoom): noted when it is there but unreadable,
  // too large or no settings file. Its bound, in bytes.
  static constexpr qint64 ConfigMaxBytes = 64 * 1024;
  void NoteConfigProblem(const QString& path);

  // Tooltips of the keys, the switches and the indicator from the help file's sections (the
  // title strip's controls carry their hints from the start). Runs at start-up.
  void ShowToolTips();

  // The title strip's part of the view: the mode and shift labels. Writes only what changed;
  // runs after every program step.
  void RefreshView();

  // --- Zoom ----------------------------------------------------------------------------------
  // 1 to 3 in steps of 0.25; takes effect at once, keeps the machine, the window's place and
  // the open page, and is remembered for the next start. A zoom too large for the screen is
  // reduced to the largest step that fits, and the window stays on the screen.
  qreal Zoom() const { return zoom_; }
  void SetZoom(qreal zoom);
  void ZoomIn() { SetZoom(zoom_ + zoom::Step); }
  void ZoomOut() { SetZoom(zoom_ - zoom::Step); }
  void ZoomReset() { SetZoom(zoom::Min); }
  // False where only the compositor places windows (Wayland): the title strip then moves the
  // window through it instead of with an outline.
  static bool ClientPlacesWindows();
  // A length of the 100 % layout at the current zoom.
  int Z(int length) const { return zoom::Scaled(length, zoom_); }

  // --- Handlers ------------------------------------------------------------------------------
  void CloseButtonClick();
  void MinimizeButtonClick();
  void MenuButtonClick();
  void MainPanelClick();
  void DegRadTrackBarChange();
  void OnTrackBarChange();
  void PRGLabelClick();
  void EnterEdit();
  void ExitEdit();
  // False keeps the window open.
  bool FormClose();
  void FormDestroy();

  // --- Title strip ---------------------------------------------------------------------------
  QFrame* UpPanel = nullptr;
  TBadgeLabel* PRGLabel = nullptr;
  TBadgeLabel* FKLabel = nullptr;
  QLabel* CurFile = nullptr;
  // What the last run did, between the file name and the buttons (the whole text in its hint).
  QLabel* RunInfo = nullptr;
  QToolButton* MinimizeButton = nullptr;
  QToolButton* MenuButton = nullptr;
  QToolButton* CloseButton = nullptr;

  // --- Calculator ----------------------------------------------------------------------------
  QFrame* BasePanel = nullptr;
  TIndicatorPanel* IndiPanel = nullptr;  // to assistive tools: the number as read aloud
  TCalculatorFace* MainPanel = nullptr;
  std::array<TSegIndi*, 12> Indi{};
  TKeyButton* Key(int tag) const { return MainPanel->Key(tag); }
  QSlider* OnTrackBar() const { return MainPanel->OnTrackBar; }
  QSlider* DegRadTrackBar() const { return MainPanel->DegRadTrackBar; }

  // --- Menu panel ----------------------------------------------------------------------------
  QFrame* MenuPanel = nullptr;
  QTabWidget* MenuPages = nullptr;
  TFileTab* FileTab = nullptr;    // "Файл": files and the file description
  TMemoryTab* MemoTab = nullptr;  // "Память": stack, registers, listing, description
  TSettingsTab* OpsTab = nullptr;
  THelpTab* HelpTab = nullptr;  // "Помощь": the help of whatever the mouse moved over

  // Mapped PC keys press the calculator keys unless an input control has the focus.
  TPcKeyboard* PcKeyboard = nullptr;

  // The face and legend pictures in the notation the legends show now.
  const TShownPictures& Shown() const { return shown_; }
  const TKeyPictures& Pictures() const { return pictures_; }
  TCalculator& Calc() const { return calc_; }

  // --- State ---------------------------------------------------------------------------------
  int EditFocused = 0;
  int DblClicked = 0;
  int PressX = 0, PressY = 0;
  int DragDX = 0, DragDY = 0;
  // The drag outline: a top-level rubber band that follows the mouse.
  QRubberBand* DragOutline = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateTitleStrip();
  void CreateCalculator();
  void CreateIndicatorCells();
  void CreateMenuPanel();
  void LayOutTitleButtons();
  void CreatePcKeyboard();    // FormKeyDown / FormKeyUp and the EditFocused tracking
  void ShowChosenSettings();  // the legends of the chosen notation, the angle switch
  void ShowCurFile(const QString& name);
  void ShowRunInfo();
  void ClearRunInfo();
  void ShowRunning();
  void LayOutRunInfo();

  void UpPanelMouseDown(QMouseEvent* e);
  void UpPanelMouseMove(QMouseEvent* e);
  void UpPanelMouseUp(QMouseEvent* e);
  void UpPanelDblClick();
  void MoveOutline(int dx, int dy);
  // Ctrl with =, +, - or 0 zooms unless the PC key map has that key; Ctrl+wheel over the face.
  bool ZoomKey(QKeyEvent* e);
  // The zoom without remembering it; the largest step up to `wanted` that fits the screen.
  void ApplyZoom(qreal zoom);
  qreal FittingZoom(qreal wanted) const;
  // Moves the window back onto its screen's available area.
  void KeepOnScreen();
  void ShowTitleButtonPictures();

  void HoldPaints(bool hold);
  // The state dump for the tests that drive the real program: written shortly after a view
  // refresh, a save, a resize (when QV27_STATE_DUMP names a file).
  void ScheduleDump();
  void DumpState();
  void FlushHeldPaint();

  TCalculator& calc_;
  TKeyPictures pictures_;
  TShownPictures shown_;

  // What the view shows now, so that it writes only changes.
  int shownProgMode_ = -1;
  int shownShift_ = -1;  // 0 none, 1 F, 2 K
  int shownNotation_ = 0;

  bool holdPaints_ = false;
  bool paintPending_ = false;
  bool centred_ = false;

  qreal zoom_ = 1.0;
  TZoomer zoomer_;
  TZoomStyle* zoomStyle_ = nullptr;

  // The title strip's report: of the last run, or of the run going on.
  QString runInfoText_;
  QTimer runningTimer_;
  TRunReport runningSince_;
  bool runJustStopped_ = false;

  QString dumpPath_;  // QV27_STATE_DUMP: where the state dump goes, empty for none
  QTimer dumpTimer_;
};
