// The keys every desktop program has: Ctrl+O opens (a dialog), Ctrl+S saves the open file,
// Ctrl+Shift+S saves under a name chosen in a dialog, Ctrl+Q closes the window (with the
// unsaved-changes question), F1 shows the help tab. Like the zoom keys they yield to the very
// combination the PC key map records, and to a hot-key field, which records it.
#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

class TFileKeys : public QObject {
  Q_OBJECT
 public:
  enum TCommand { None, Open, Save, SaveAs, Quit, Help };

  TFileKeys(QWidget& window, std::function<bool(int hotKey)> mapped);

  // The command a key press stands for, None for any other key.
  static TCommand Which(const QKeyEvent& e);

 signals:
  void Command(TFileKeys::TCommand command);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QObject* handle_;
  std::function<bool(int hotKey)> mapped_;
};
