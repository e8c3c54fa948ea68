// The window's state for the tests that drive the real program: the calculator's state as the
// command-line runner prints it, and what only the window knows, as one JSON line in a file.
#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <QTimer>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QWidget;
class TCalculator;

// What only the window knows: its size, zoom and page, and where the controls a test clicks
// stand, in window coordinates.
struct TWindowFacts {
  int Width = 0;
  int Height = 0;
  bool Shown = false;
  std::string Platform;
  double Zoom = 1;
  bool Menu = false;
  std::string Page;
  std::vector<std::pair<std::string, QRect>> Controls;
  // Texts only the window shows (the description memo and its heading, the focused control).
  std::vector<std::pair<std::string, std::string>> Texts;
  std::string StartupProblems;  // the files start-up could not read, one a line
};

// Replaces the file at `path` with the state; a file that cannot be written is passed over.
void WriteWindowState(const QString& path, const TCalculator& calc, const TWindowFacts& window);

// Writes the state into the file that QV27_STATE_DUMP names, shortly after the window asks
// (after a view refresh, a resize, a save) and whenever the window is exposed; nothing when the
// variable is not set.
class TStateDump : public QObject {
  Q_OBJECT
 public:
  // `facts` gives what the window knows beyond its size, visibility and platform.
  TStateDump(const TCalculator& calc, QWidget& window, std::function<TWindowFacts()> facts);

  void Schedule();
  void DumpNow();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const TCalculator& calc_;
  QWidget& window_;
  std::function<TWindowFacts()> facts_;
  QString path_;
  QTimer timer_;
  // What start-up noted, taken at the first dump (the end of start-up): the notice that tells
  // it clears the list.
  std::string startupProblems_;
  bool problemsTaken_ = false;
};
