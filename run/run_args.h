// Command line of the headless runner qv27-run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TRunArgs {
  static constexpr int RunItem = -1;  // the item "run" in Items

  bool Help = false;
  bool HasSeed = false;
  unsigned Seed = 0;
  int Angle = -1;  // -1: keep the angle switch as loaded
  int64_t MaxSteps = 1000000;
  std::vector<int> Items;  // key Tags 0..29, or RunItem
  bool Json = false;
  std::string SaveTo;            // empty: no save
  std::string File;              // empty: no file to load
  std::string Import;            // listing to load after File, before the keys; empty: none
  bool Listing = false;          // print the program as a listing at the end
  std::vector<int> Breakpoints;  // steps 0..104
  std::string TraceTo;           // empty: no trace
  bool Report = false;           // one line per 'run' item: steps, time, why it stopped
};

// Parses the arguments after the program name. On bad usage returns false with a message.
bool ParseRunArgs(const std::vector<std::string>& args, TRunArgs& out, std::string& error);

// The --help text.
const char* RunUsage();
