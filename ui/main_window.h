// The main window: the title strip, the calculator (indicator and face) and the menu panel with
// its four tabs, all views of one TCalculator. The window is a frame: each part builds, lays
// out and names its own controls; the window wires them to the calculator and to each other.
#pragma once

#include <QWidget>
#include <array>

#include "key_pictures.h"
#include "settings.h"
#include "shown_pictures.h"
#include "zoom.h"

class QFrame;
class QSlider;
class QTabWidget;
class TCalculator;
class TCalculatorFace;
class TFileTab;
class THeldRepaints;
class THelpTab;
class TIndicatorPanel;
class TKeyButton;
class TMemoryTab;
class TPcKeyboard;
class TSegIndi;
class TSettingsTab;
class TStateDump;
class TTitleStrip;
struct TWindowFacts;

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  static constexpr int BaseWidth = 218;  // the calculator alone
  static constexpr int MenuWidth = 347;  // the menu panel beside it
  static constexpr int WindowHeight = 410;

  // Builds the window with the menu hidden: keys, legends, indicator cells (attached to the
  // calculator's driver) and the tabs. Start() then runs the rest of the start-up.
  explicit TForm1(TCalculator& calc, QWidget* parent = nullptr);
  ~TForm1() override;

  // The start-up steps that load files: the settings file and the help file. What could not be
  // read is noted in the calculator's StartupProblems; the program tells it once the window
  // shows (TCalculator::ReportStartupProblems).
  void Start();

  // Tooltips of the keys, the switches and the indicator from the help file's sections (the
  // title strip's controls carry their hints from the start), a key's ending with the PC keys
  // that press it. Runs at start-up.
  void ShowToolTips();

  // The window's part of the view: the title strip, the indicator's reading. Runs after every
  // program step.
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
  // A length of the 100 % layout at the current zoom.
  int Z(int length) const { return zoom::Scaled(length, zoom_); }

  // --- Handlers ------------------------------------------------------------------------------
  void MenuButtonClick();
  void MainPanelClick();
  void DegRadTrackBarChange();
  void OnTrackBarChange();
  // False keeps the window open.
  bool FormClose();
  void FormDestroy();

  // --- The parts of the window ---------------------------------------------------------------
  TTitleStrip* UpPanel() const { return upPanel_; }
  QFrame* BasePanel() const { return basePanel_; }
  TIndicatorPanel* IndiPanel() const { return indiPanel_; }  // the number as read aloud
  TSegIndi* Indi(int cell) const { return indi_[size_t(cell)]; }
  TCalculatorFace* MainPanel() const { return mainPanel_; }
  TKeyButton* Key(int tag) const;
  QSlider* OnTrackBar() const;
  QSlider* DegRadTrackBar() const;
  QFrame* MenuPanel() const { return menuPanel_; }
  QTabWidget* MenuPages() const { return menuPages_; }
  TFileTab* FileTab() const { return fileTab_; }    // "Файл": files and the file description
  TMemoryTab* MemoTab() const { return memoTab_; }  // "Память": stack, registers, listing
  TSettingsTab* OpsTab() const { return opsTab_; }  // "Настройки"
  THelpTab* HelpTab() const { return helpTab_; }  // "Помощь": help of what the mouse is over
  // Mapped PC keys press the calculator keys unless an input control has the focus.
  TPcKeyboard& PcKeyboard() const { return *pcKeyboard_; }
  int EditFocused() const;

  // The face and legend pictures in the notation the legends show now.
  const TShownPictures& Shown() const { return shown_; }
  const TKeyPictures& Pictures() const { return pictures_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateCalculator();
  void CreateIndicatorCells();
  void CreateMenuPanel();
  void CreatePcKeyboard();  // FormKeyDown / FormKeyUp and the EditFocused tracking
  void NameForAssistiveTools();
  void ShowChosenSettings();  // the legends of the chosen notation, the angle switch
  // Ctrl+O, Ctrl+S, Ctrl+Shift+S, Ctrl+Q and F1 (TFileKeys::TCommand).
  void FileCommand(int command);
  // Unfolds the menu if need be and brings `page` forward.
  void ShowMenuPage(QWidget* page);
  // The keys' tooltips: the help text, then the PC keys the key map gives each key.
  void ShowKeyTips();

  // The zoom without remembering it; the largest step up to `wanted` that fits the screen.
  void ApplyZoom(qreal zoom);
  qreal FittingZoom(qreal wanted) const;
  // Moves the window back onto its screen's available area.
  void KeepOnScreen();
  // Before a resize: the native window takes the place the window has.
  void KeepPlace();
  // The keyboard back to the face once the event under way is done: PC keys key the calculator.
  void ReturnKeysToFace();
  // Whether a control of the menu keeps the keyboard after a click: a text the user edits, the
  // file tab's lists.
  bool KeepsKeys(const QWidget* control) const;
  // What the state dump tells of the window beyond its size.
  TWindowFacts Facts() const;

  TCalculator& calc_;
  TKeyPictures pictures_;
  TShownPictures shown_;

  TTitleStrip* upPanel_ = nullptr;
  QFrame* basePanel_ = nullptr;
  TIndicatorPanel* indiPanel_ = nullptr;
  TCalculatorFace* mainPanel_ = nullptr;
  std::array<TSegIndi*, 12> indi_{};
  QFrame* menuPanel_ = nullptr;
  QTabWidget* menuPages_ = nullptr;
  TFileTab* fileTab_ = nullptr;
  TMemoryTab* memoTab_ = nullptr;
  TSettingsTab* opsTab_ = nullptr;
  THelpTab* helpTab_ = nullptr;
  TPcKeyboard* pcKeyboard_ = nullptr;
  THeldRepaints* heldRepaints_ = nullptr;
  TStateDump* stateDump_ = nullptr;

  int shownNotation_ = 0;                        // the legends' notation shown now
  std::array<QString, KeyMapKeys> keyHelpTips_;  // each key's tip from the help file
  TKeyMap tippedKeyMap_{};                       // the key map the tooltips name
  bool centred_ = false;

  qreal zoom_ = 1.0;
  TZoomer zoomer_;
  TZoomStyle* zoomStyle_ = nullptr;
};
