// The trace view: a window of its own, opened from the memory tab, listing the steps the
// program executed with the stack after each and what else each changed, newest at the bottom.
// While it is shown the calculator records the trace; it follows a run at the display's rate,
// can show only the steps run at one step number, and exports what it holds as CSV.
#pragma once

#include <QTimer>
#include <QWidget>

#include "trace_model.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;
class TCalculator;

class TTraceWindow : public QWidget {
  Q_OBJECT
 public:
  explicit TTraceWindow(TCalculator& calc, QWidget* parent = nullptr);

  // Brings the rows up to date with the trace (the view does this itself shortly after every
  // change of the machine).
  void Sync();
  // Asks for a file name (in a save dialog over the calculator's window) and writes the shown
  // steps (all, or the filtered step's) as CSV, after asking before it replaces a file.
  void ExportClick();
  // Shows the window at the calculator's zoom, on the screen beside the calculator the first
  // time, and brings it forward.
  void Open();
  // Writes the shown steps into `path`; false (with a message) when that fails.
  bool ExportTo(const QString& path);

  QSpinBox* StepFilter = nullptr;  // -1 shows "все"
  QPushButton* ClearButton = nullptr;
  QPushButton* ExportButton = nullptr;
  QTableView* Table = nullptr;
  QLabel* RunInfo = nullptr;
  TTraceModel* Model = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void ScheduleSync();
  void ShowRunInfo();
  // The calculator window's font and style, as its dialogs take them.
  void FollowZoom();
  // Beside the calculator (below it, or above where there is no room) and on its screen,
  // with `frame` the window manager's frame around the window.
  void PlaceOnScreen(QSize frame);

  TCalculator& calc_;
  QTimer syncTimer_;
  bool placed_ = false;
};
