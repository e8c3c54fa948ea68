// The result tape's PC keys on the calculator window: Ctrl+L puts the indicator's value on the
// tape («На ленту»), Ctrl+Shift+L opens the tape's window. By the key's place, so a Russian
// layout's Ctrl+Д does the same; a combination the PC key map gives a calculator key stays the
// map's.
#pragma once

#include <QObject>

class QWidget;
class TCalculator;
class TTapeWindow;

class TTapeKeys : public QObject {
  Q_OBJECT
 public:
  // Watches `window` (installs itself as its event filter).
  TTapeKeys(TCalculator& calc, TTapeWindow& tape, QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TCalculator& calc_;
  TTapeWindow& tape_;
};
