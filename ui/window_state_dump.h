// The window's state for the tests that drive the real program: the calculator's state as the
// command-line runner prints it, and what only the window knows, as one JSON line in a file.
#pragma once

#include <QRect>
#include <QString>
#include <string>
#include <utility>
#include <vector>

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
};

// Replaces the file at `path` with the state; a file that cannot be written is passed over.
void WriteWindowState(const QString& path, const TCalculator& calc, const TWindowFacts& window);
