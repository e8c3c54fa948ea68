// The result tape's window «Лента», opened from the memory tab (or with Ctrl+Shift+L): every
// line the calculator put on its tape (tape.h), newest at the bottom, following runs as they
// stop. A line or all of them go to the clipboard, the tape is cleared, saved as text or CSV
// through the safe writer, and «На ленту» puts the indicator's value on it.
#pragma once

#include <QAbstractListModel>
#include <QWidget>

class QListView;
class QPushButton;
class TCalculator;
class TTape;

// The tape's lines as text, read from the tape when shown: a reset costs nothing however many
// lines it holds.
class TTapeModel : public QAbstractListModel {
  Q_OBJECT
 public:
  explicit TTapeModel(const TTape& tape, QObject* parent = nullptr)
      : QAbstractListModel(parent), tape_(tape) {}
  // After the tape changed.
  void Sync();
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  const TTape& tape_;
};

class TTapeWindow : public QWidget {
  Q_OBJECT
 public:
  explicit TTapeWindow(TCalculator& calc, QWidget* parent = nullptr);

  // Shown and brought to the front.
  void Open();
  // The selected lines (the current one when none is selected), or every line, as text with
  // LF after each; the clipboard gets the same.
  QString SelectedText() const;
  void CopySelected();
  void CopyAll();
  // Asks for a name (text, or CSV for a name ending in .csv) and writes the tape there.
  void SaveClick();
  // Writes the tape into `path`: CSV when the name ends in .csv, else text. Asks before
  // replacing a file; false (with a message) when it was not written.
  bool SaveTo(const QString& path);

  QListView* List = nullptr;
  TTapeModel* Model = nullptr;
  QPushButton* PutButton = nullptr;  // «На ленту»
  QPushButton* CopyButton = nullptr;
  QPushButton* CopyAllButton = nullptr;
  QPushButton* ClearButton = nullptr;
  QPushButton* SaveButton = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Sync();
  // The calculator window's zoom: its font and style.
  void FollowZoom();
  QString ProposedName() const;

  TCalculator& calc_;
};
