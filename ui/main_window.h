// The main window: title strip, the calculator (indicator and face) and the menu panel with
// its four tabs. Widget pointers are grouped by the part of the window they belong to.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>

#include "calculator_face.h"
#include "file_tab.h"
#include "help_tab.h"
#include "key_pictures.h"
#include "memory_tab.h"
#include "settings.h"

class QFrame;
class QLabel;
class QRubberBand;
class QSlider;
class QTabWidget;
class QToolButton;
class TCalcEngine;
class TDialogs;
class TIndicatorDriver;
class TSegIndi;
class TPcKeyboard;
class TSettingsTab;
struct TFileState;

// A label that reports clicks (the mode label).
class TClickLabel;

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  static constexpr int BaseWidth = 218;  // the calculator alone
  static constexpr int MenuWidth = 347;  // the menu panel beside it
  static constexpr int WindowHeight = 410;
  static constexpr int StripHeight = 19;

  // Builds the window with the menu hidden: keys, legends, indicator cells (set up by the
  // driver) and the tabs. The engine hooks are wired by the caller; Start() then runs the
  // rest of the start-up, which needs them.
  TForm1(TCalcEngine& engine, TIndicatorDriver& driver, TFileState& fileState, TDialogs& dialogs,
         QWidget* parent = nullptr);
  ~TForm1() override;

  // The start-up steps that load files: the default program file and the help file.
  void Start();

  // Copies the machine state into the window: mode and shift labels now, the memory fields and
  // the listing once they exist. Writes only what changed; called after every program step.
  void RefreshView();
  // Repaints every line of the program listing at once (after the memory was cleared or a
  // file loaded; RefreshView repaints it only in programming mode).
  void RefreshListing();

  // The current file name in the title strip (the file tab's); the label's width follows the
  // text.
  void SetCurFile(const QString& name);

  // Applies a speed: S > 0 steps on Timer1 every S ms, S = 0 one step per pass of the event loop.
  void ApplySpeed(int ms);
  int Speed() const;

  // --- Handlers ------------------------------------------------------------------------------
  void CloseButtonClick();
  void MinimizeButtonClick();
  void MenuButtonClick();
  void MainPanelClick();
  void DegRadTrackBarChange();
  void OnTrackBarChange();
  void PRGLabelClick();
  void SpeedUpDownClick(int ms);
  void Timer1Timer();
  void KeysRadioClick();
  void IndiRadioClick();
  void ProgListClick(int step);
  void EnterEdit();
  void ExitEdit();
  // False keeps the window open.
  bool FormClose();
  void FormDestroy();

  // --- Title strip ---------------------------------------------------------------------------
  QFrame* UpPanel = nullptr;
  TClickLabel* PRGLabel = nullptr;
  QLabel* FKLabel = nullptr;
  QLabel* CurFile = nullptr;
  QToolButton* MinimizeButton = nullptr;
  QToolButton* MenuButton = nullptr;
  QToolButton* CloseButton = nullptr;

  // --- Calculator ----------------------------------------------------------------------------
  QFrame* BasePanel = nullptr;
  QFrame* IndiPanel = nullptr;
  TCalculatorFace* MainPanel = nullptr;
  std::array<TSegIndi*, 12> Indi{};
  TKeyButton* Key(int tag) const { return MainPanel->Key(tag); }
  QSlider* OnTrackBar() const { return MainPanel->OnTrackBar; }
  QSlider* DegRadTrackBar() const { return MainPanel->DegRadTrackBar; }

  // --- Menu panel ----------------------------------------------------------------------------
  QFrame* MenuPanel = nullptr;
  QTabWidget* MenuPages = nullptr;
  TFileTab* FileTab = nullptr;    // "Файл": files, the current file name, the settings file
  TMemoryTab* MemoTab = nullptr;  // "Память": stack, registers, listing, description
  TSettingsTab* OpsTab = nullptr;
  THelpTab* HelpTab = nullptr;  // "Помощь": the help of whatever the mouse moved over

  // --- Settings ----------------------------------------------------------------------------
  // The PC key map, edited on the settings tab and saved with every file.
  TKeyMap KeyMap = DefaultKeyMap();
  // Mapped PC keys press the calculator keys unless an input control has the focus.
  TPcKeyboard* PcKeyboard = nullptr;

  // The settings as the controls hold them (written into every file).
  TSettings CurrentSettings() const;
  // A loaded file's settings: the notation groups chosen as if clicked (a negative value
  // leaves neither chosen and the legends as they are), the key map with its hot-key fields
  // refilled, the speed applied at once, the angle switch moved.
  void ApplySettings(const TSettings& settings);
  // Controls of other tabs that keep PC keys for themselves while they have the focus.
  void TrackEditFocus(const QList<QWidget*>& controls);
  // The face and legend pictures the face shows now (the listing and the key list draw them).
  QPixmap FacePicture(int column, int row) const;
  QPixmap LegendPicture(listing::GlyphKind kind, int column, int row) const;

  // --- Run loop ------------------------------------------------------------------------------
  QTimer Timer1;      // S > 0: one step per tick, runs only while a program runs
  QTimer IdleTimer;   // S = 0: zero-interval, runs only while a program runs
  QTimer FrameTimer;  // S = 0: lets held repaints through once a frame

  // --- State ---------------------------------------------------------------------------------
  int EditFocused = 0;
  int DblClicked = 0;
  int Updating = 0;
  int PressX = 0, PressY = 0;
  int DragDX = 0, DragDY = 0;
  // The drag outline: a top-level rubber band that follows the mouse.
  QRubberBand* DragOutline = nullptr;

  const TKeyPictures& Pictures() const { return pictures_; }
  TCalcEngine& Engine() const { return engine_; }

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
  // The file tab's reach into the other tabs, and the help hooks on the face.
  void WireFileAndHelpTabs();

  // Start-up steps that other tabs fill in.
  void CreateRegisterFields();   // the memory tab's fifteen register fields
  void CreatePcKeyboard();       // FormKeyDown / FormKeyUp and the EditFocused tracking
  void FillListingAndKeyList();  // the listing's 105 lines, the key list's first entry
  void LoadDefaultFile();        // QV27.qv beside the executable, as Open would
  void OpenHelpFile();           // the help file beside the executable

  // RefreshView's place for the memory tab.
  void RefreshMemoryFields();
  // The power switch's reset empties the two descriptions.
  void ClearDescriptions();

  void UpPanelMouseDown(QMouseEvent* e);
  void UpPanelMouseMove(QMouseEvent* e);
  void UpPanelMouseUp(QMouseEvent* e);
  void UpPanelDblClick();
  void MoveOutline(int dx, int dy);

  void IdleStep();
  void UpdateRunDrivers();
  void HoldPaints(bool hold);
  void FlushHeldPaint();
  void DumpState();
  // Writes the state dump shortly (when there is one): after a view refresh, a save, a resize.
  void ScheduleDump();

  TCalcEngine& engine_;
  TIndicatorDriver& driver_;
  TFileState& fileState_;
  TDialogs& dialogs_;
  TKeyPictures pictures_;

  // What RefreshView wrote last, so that it writes only changes.
  int shownProgMode_ = -1;
  int shownShift_ = -1;  // 0 none, 1 F, 2 K

  bool holdPaints_ = false;
  bool paintPending_ = false;
  bool centred_ = false;

  QString dumpPath_;  // QV27_STATE_DUMP: where the state dump goes, empty for none
  QTimer dumpTimer_;
};
