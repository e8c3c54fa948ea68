/*
 * Holds trace numbers rather than steps: rows_ lists the numbers that pass the filter, and data
 * looks the step up in the trace whenever a cell is asked for. Sync carries the list forward from
 * synced_, removing at the top and adding at the bottom, while a new filter or a cleared trace
 * goes through Rebuild inside a model reset. A step can be overwritten between two syncs, so a row
 * may briefly name one that is gone; its cells are then empty.
 */
#include "trace_model.h"

#include <algorithm>

#include "listing_glyphs.h"
#include "listing_text.h"
#include "number_text.h"
#include "trace_csv.h"

TTraceModel::TTraceModel(const TTrace& trace, QObject* parent)
    : QAbstractTableModel(parent), trace_(trace) {
  Rebuild();
}

void TTraceModel::SetNotation(keys::Notation notation) {
  if (notation == notation_) return;
  notation_ = notation;
  // The notation changes only how codes are spelled, so the rows stay and one column is redrawn.
  // With no rows the last index would be row -1.
  if (!rows_.empty())
    emit dataChanged(index(0, ColKeys), index(int(rows_.size()) - 1, ColKeys), {Qt::DisplayRole});
}

void TTraceModel::SetStepFilter(int step) {
  // Every negative step means no filter, so going from -1 to -5 resets nothing.
  const int f = step < 0 ? -1 : step;
  if (f == filter_) return;
  filter_ = f;
  beginResetModel();
  Rebuild();
  endResetModel();
}

// Replaces rows_ without any row signals, so once a view is attached it must run between
// beginResetModel and endResetModel.
void TTraceModel::Rebuild() {
  rows_.clear();
  for (uint64_t n = trace_.First(); n <= trace_.Last(); ++n) {
    const TTraceStep* s = trace_.Find(n);
    if (s && Matches(*s)) rows_.push_back(n);
  }
  synced_ = trace_.Last();
}

void TTraceModel::Sync() {
  const uint64_t last = trace_.Last();
  if (last == synced_) return;
  if (last < synced_) {  // cleared
    beginResetModel();
    Rebuild();
    endResetModel();
    return;
  }
  // Rows whose steps have been overwritten leave at the top.
  const uint64_t first = trace_.First();
  // The numbers ascend, so the count can stop at the first survivor: with rows 5, 6, 9 and first
  // 7, two rows go.
  size_t dropped = 0;
  while (dropped < rows_.size() && rows_[dropped] < first) ++dropped;
  if (dropped > 0) {
    beginRemoveRows({}, 0, int(dropped) - 1);
    rows_.erase(rows_.begin(), rows_.begin() + std::ptrdiff_t(dropped));
    endRemoveRows();
  }
  // New steps join at the bottom; those already overwritten again are skipped.
  std::vector<uint64_t> added;
  // With synced_ 10, first 15 and last 20, steps 11 to 14 are already lost and the scan starts at
  // 15.
  for (uint64_t n = std::max(synced_ + 1, first); n <= last; ++n) {
    const TTraceStep* s = trace_.Find(n);
    if (s && Matches(*s)) added.push_back(n);
  }
  // Moved on before the early return, so steps the filter rejects are not scanned again next time.
  synced_ = last;
  if (added.empty()) return;
  const int at = int(rows_.size());
  beginInsertRows({}, at, at + int(added.size()) - 1);
  rows_.insert(rows_.end(), added.begin(), added.end());
  endInsertRows();
}

uint64_t TTraceModel::NumberAt(int row) const {
  return row >= 0 && size_t(row) < rows_.size() ? rows_[size_t(row)] : 0;
}

int TTraceModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(rows_.size());
}

int TTraceModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant TTraceModel::data(const QModelIndex& index, int role) const {
  if (role == Qt::TextAlignmentRole) {
    const bool left = index.column() == ColKeys || index.column() == ColChanged;
    return QVariant::fromValue(Qt::AlignVCenter | (left ? Qt::AlignLeft : Qt::AlignRight));
  }
  if (role != Qt::DisplayRole) return {};
  const TTraceStep* s = trace_.Find(NumberAt(index.row()));
  if (!s) return {};
  switch (index.column()) {
    case ColNumber:
      return QString::number(s->Number);
    case ColStep:
      return s->Step;
    case ColCode:
      return QString::fromStdString(listing::HexText(s->Code));
    case ColKeys:
      return QString::fromStdString(CodeSpelling(s->Code, s->AddressCell, notation_));
    case ColX:
      return FormatValue(s->X, locale_);
    case ColY:
      return FormatValue(s->Y, locale_);
    case ColZ:
      return FormatValue(s->Z, locale_);
    case ColT:
      return FormatValue(s->T, locale_);
    case ColX1:
      return FormatValue(s->X1, locale_);
    case ColChanged:
      return QString::fromStdString(TraceChangedText(*s));
    default:
      return {};
  }
}

QVariant TTraceModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const kHeaders[ColumnCount] = {
      QT_TR_NOOP("№"), QT_TR_NOOP("Шаг"), QT_TR_NOOP("Код"), QT_TR_NOOP("Клавиши"), "X", "Y", "Z",
      "T",             "X1",              QT_TR_NOOP("Изменено")};
  return tr(kHeaders[section]);
}
