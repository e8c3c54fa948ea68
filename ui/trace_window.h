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
  // Asks for a file name and writes the shown steps (all, or the filtered step's) as CSV.
  void ExportClick();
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

  TCalculator& calc_;
  QTimer syncTimer_;
};
