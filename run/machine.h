// The calculator without any toolkit: the machine with its indicator cells, the run control,
// the settings and the two descriptions, and what a user does to them that needs no file
// system (keys, runs, loading a program file's contents or a listing, writing them). The
// WebAssembly runner and the page work on this; the desktop's TCalculator calls the same
// plain pieces (TRunControl, program_text, listing_text) under its Qt session.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calc_engine.h"
#include "indicator_driver.h"
#include "listing_text.h"
#include "program_text.h"
#include "run_control.h"
#include "seg_cell.h"
#include "settings.h"

class TMachine {
 public:
  // Resets the machine and seeds the C library generator with the time, as the program does
  // at start; a runner reseeds it after this for a repeatable run.
  TMachine();
  TMachine(const TMachine&) = delete;
  TMachine& operator=(const TMachine&) = delete;

  // One calculator key (Tag 0..29); С/П after a breakpoint stop resumes the run.
  void PressKey(int tag);
  // Steps the running program until it stops or `budget` steps have run, then shows the state
  // reached. Returns the steps executed; they are added to Steps.
  int64_t RunToStop(int64_t budget);
  // The same within a time slice (sliceNs > 0), for a run that goes on between events.
  int64_t RunSlice(int64_t budget, int64_t sliceNs);

  // A program file's contents, as Open loads them: program, stack, registers, descriptions and
  // (when the file held them) the settings; breakpoints are cleared.
  void Load(const TProgramContents& file);
  // A listing's program and description; the rest of the machine stays.
  void LoadListing(const TListing& listing);
  // The power switch: a cleared machine without breakpoints or descriptions.
  void PowerReset();

  void ApplySettings(const TSettings& settings);
  void SetAngleUnit(int unit);
  // The notation the legends show: the last one chosen (a file may choose none).
  keys::Notation LegendNotation() const;

  // The program file's text, the listing (in the legends' notation), the state as JSON.
  std::string ProgramText() const;
  std::string Listing() const;
  std::string StateJson() const;

  TCalcEngine Engine;
  TIndicatorDriver Driver{Engine};
  TRunControl Run{Engine, Driver};
  TSettings Settings;
  TDescrLines FileDescr;
  TDescrLines ProgDescr;
  int64_t StepsRunToStop =
      0;  // all the steps RunToStop executed (a runner's budget is for all its runs)

 private:
  std::array<SegmentCell, TIndicatorDriver::CellCount> cells_;
  int legendNotation_ = 0;
};
