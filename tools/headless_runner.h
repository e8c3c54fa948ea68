// The calculator without a window: the engine, the indicator driver over twelve cells that
// nobody paints, the settings and the descriptions, started as the program starts.
#pragma once

#include <QStringList>
#include <array>
#include <cstdint>
#include <string>

#include "calc_engine.h"
#include "indicator_driver.h"
#include "program_file.h"
#include "seg_cell.h"
#include "settings.h"

class THeadlessRunner {
 public:
  // Engine reset and random generator seeded with the time (the engine's construction),
  // settings at their start values, the indicator set up over its cells and wired.
  THeadlessRunner();
  THeadlessRunner(const THeadlessRunner&) = delete;
  THeadlessRunner& operator=(const THeadlessRunner&) = delete;

  // Reads a program file as the window's Open does: machine, descriptions and settings, the
  // angle switch included; then renders X and refreshes the indicator. Nothing changes unless
  // the file was read as a program file; `error` gets the system's reason when it could not
  // be opened.
  TReadStatus Load(const QString& path, QString& error);

  // Presses the calculator key with this Tag, as a click does.
  void Press(int tag) { Engine.DecodeKey(tag); }

  // Steps the running program until it stops or the step budget is spent; the run stays
  // running when the budget ends it.
  void Run(int64_t budget);

  bool Save(const QString& path, QString& error) const;

  // The indicator as a person reads it, one line.
  std::string IndicatorLine() const;
  // The machine, the cells and the step count as one line of JSON.
  std::string Json() const;

  TCalcEngine Engine;
  TSettings Settings;  // Settings.AngleUnit is the angle switch the engine reads
  QStringList FileDescr;
  QStringList ProgDescr;
  int64_t Steps = 0;  // RunStep calls that executed a code

 private:
  std::array<SegmentCell, TIndicatorDriver::CellCount> Cells;
  TIndicatorDriver Driver{Engine};
};
