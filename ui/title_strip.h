// The title strip (UpPanel): the mode and shift badges, the current file name, the report of
// the last run and the minimize, menu and close buttons; the window is dragged by it.
#pragma once

#include <QFrame>
#include <QString>
#include <QTimer>

#include "run_report.h"

class QLabel;
class QMouseEvent;
class QRubberBand;
class QToolButton;
class TBadgeLabel;
class TCalculator;
class TKeyPictures;

class TTitleStrip : public QFrame {
  Q_OBJECT
 public:
  static constexpr int Height = 19;

  // A strip across the top of `window`, which it moves, minimizes and closes.
  TTitleStrip(TCalculator& calc, const TKeyPictures& pictures, QWidget* window);
  ~TTitleStrip() override;

  // The mode and shift badges and the running report; writes only what changed.
  void RefreshView();
  // The buttons' pictures at this zoom; then, once the window has its zoomed size, LayOut
  // places the strip across it and its controls at that zoom.
  void SetZoom(qreal zoom);
  void LayOut();
  // Whether the menu button is down.
  bool MenuShown() const;
  // Names of the strip's controls for assistive tools.
  void NameForAssistiveTools();

  // --- Handlers ------------------------------------------------------------------------------
  void CloseButtonClick();
  void MinimizeButtonClick();
  void PRGLabelClick();

  TBadgeLabel* PRGLabel() const { return prgLabel_; }
  TBadgeLabel* FKLabel() const { return fkLabel_; }
  QLabel* CurFile() const { return curFile_; }
  // «*» after the file name while there are unsaved changes.
  QLabel* UnsavedMark() const { return unsavedMark_; }
  QLabel* RunInfo() const { return runInfo_; }
  QToolButton* MinimizeButton() const { return minimizeButton_; }
  QToolButton* MenuButton() const { return menuButton_; }
  QToolButton* CloseButton() const { return closeButton_; }
  // The outline of a drag, none before the first one.
  QRubberBand* DragOutline() const { return dragOutline_; }
  int DblClicked() const { return dblClicked_; }

  // False where only the compositor places windows (Wayland): the strip then moves the window
  // through it instead of with an outline.
  static bool ClientPlacesWindows();

 signals:
  // The menu button was toggled, by a click or by a double-click on the strip.
  void MenuClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int Z(int length) const;
  void ShowTitleButtonPictures();
  void LayOutTitleButtons();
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

  TCalculator& calc_;
  const TKeyPictures& pictures_;
  qreal zoom_ = 1.0;

  TBadgeLabel* prgLabel_ = nullptr;
  TBadgeLabel* fkLabel_ = nullptr;
  QLabel* curFile_ = nullptr;
  QLabel* unsavedMark_ = nullptr;
  QLabel* runInfo_ = nullptr;  // what the last run did (the whole text in its hint)
  QToolButton* minimizeButton_ = nullptr;
  QToolButton* menuButton_ = nullptr;
  QToolButton* closeButton_ = nullptr;

  // What the strip shows now, so that it writes only changes.
  int shownProgMode_ = -1;
  int shownShift_ = -1;  // 0 none, 1 F, 2 K

  // The report: of the last run, or of the run going on.
  QString runInfoText_;
  QTimer runningTimer_;
  TRunReport runningSince_;
  bool runJustStopped_ = false;

  // The drag: DblClicked, where the press was, the outline's offset from the window.
  int dblClicked_ = 0;
  int pressX_ = 0, pressY_ = 0;
  int dragDX_ = 0, dragDY_ = 0;
  QRubberBand* dragOutline_ = nullptr;  // a top-level rubber band that follows the mouse
};
