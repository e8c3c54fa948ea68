// The window's state for the tests that drive the real program: when QV27_STATE_DUMP names a
// file, the calculator's state as the command-line runner prints it, and what only the window
// has (the indicator's text, size, zoom, page, breakpoints, and where the controls a test clicks
// stand), written as one JSON line shortly after every change.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class TForm1;

class TWindowStateDump : public QObject {
  Q_OBJECT
 public:
  explicit TWindowStateDump(TForm1& form);

  bool Enabled() const { return !path_.isEmpty(); }
  // Writes the dump shortly: after a view refresh, a save, a resize.
  void Schedule();
  // Writes it now.
  void Write();

 private:
  TForm1& form_;
  QString path_;
  QTimer timer_;
};
