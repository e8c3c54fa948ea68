// The calculator's trace as rows of a table, oldest at the top, optionally only the steps run
// at one step number. The trace is a ring buffer that a run fills far faster than a view can
// follow, so the rows are brought up to date by Sync, which adds the new steps at the bottom
// and drops the overwritten ones at the top.
#pragma once

#include <QAbstractTableModel>
#include <QLocale>
#include <deque>

#include "key_table.h"
#include "trace.h"

class TTraceModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column {
    ColNumber,
    ColStep,
    ColCode,
    ColKeys,
    ColX,
    ColY,
    ColZ,
    ColT,
    ColX1,
    ColChanged,
    ColumnCount
  };

  explicit TTraceModel(const TTrace& trace, QObject* parent = nullptr);

  // The notation the keys column spells codes in (the legends' notation).
  void SetNotation(keys::Notation notation);
  // -1: every step; else only the steps run at this step number.
  void SetStepFilter(int step);
  int StepFilter() const { return filter_; }
  void Sync();
  // The trace number shown in this row (0 outside the rows).
  uint64_t NumberAt(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  void Rebuild();
  bool Matches(const TTraceStep& s) const { return filter_ < 0 || s.Step == filter_; }

  const TTrace& trace_;
  int filter_ = -1;
  keys::Notation notation_ = keys::Notation::Standard;
  uint64_t synced_ = 0;        // the trace's newest step when last synced
  std::deque<uint64_t> rows_;  // the numbers shown, oldest first
  QLocale locale_;
};
