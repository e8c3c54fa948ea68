// The undo keys: Ctrl+Z takes back the last change to the machine, Ctrl+Shift+Z and Ctrl+Y
// redo it, anywhere in the window. Like the zoom keys they yield to the very combination the
// PC key map records, and to a text field, which undoes its own typing.
#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

class TUndoKeys : public QObject {
  Q_OBJECT
 public:
  TUndoKeys(QWidget& window, std::function<bool(int hotKey)> mapped);

  // Whether a key press is one of the undo keys: 1 undo, 2 redo, 0 neither.
  static int Which(const QKeyEvent& e);

 signals:
  void Undo();
  void Redo();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QObject* handle_;
  std::function<bool(int hotKey)> mapped_;
};
