// Command line of the headless runner qv27-run.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "language.h"

class TRunControl;

struct TRunArgs {
  static constexpr int RunItem = -1;  // the item "run" in Items
  // The editing items: "undo", "redo", "ins:N" (K НОП before step N), "del:N" (step N).
  static constexpr int UndoItem = -2;
  static constexpr int RedoItem = -3;
  static constexpr int InsertItem = -1000;  // InsertItem - N
  static constexpr int DeleteItem = -2000;  // DeleteItem - N
  static bool IsInsert(int item) { return item <= InsertItem && item > DeleteItem; }
  static bool IsDelete(int item) { return item <= DeleteItem && item > DeleteItem - 1000; }
  static int StepOf(int item) { return IsInsert(item) ? InsertItem - item : DeleteItem - item; }

  bool Help = false;
  bool HasSeed = false;
  unsigned Seed = 0;
  int Angle = -1;  // -1: keep the angle switch as loaded
  int64_t MaxSteps = 1000000;
  std::vector<int> Items;  // key Tags 0..29, RunItem or an editing item
  bool Json = false;
  std::string SaveTo;            // empty: no save
  std::string File;              // empty: no file to load
  std::string Import;            // listing to load after File, before the keys; empty: none
  bool Listing = false;          // print the program as a listing at the end
  std::vector<int> Breakpoints;  // steps 0..104
  std::string TraceTo;           // empty: no trace
  std::string TapeTo;            // the result tape's lines: a file, "-" for the output; empty: none
  bool Report = false;           // one line per 'run' item: steps, time, why it stopped
  // The tape's lines: Russian unless --lang names another, never the environment's, so that
  // one command gives the same bytes everywhere and in both builds.
  TLanguage Language = TLanguage::Russian;
};

// Parses the arguments after the program name. On bad usage returns false with a message.
bool ParseRunArgs(const std::vector<std::string>& args, TRunArgs& out, std::string& error);

// The --help text.
const char* RunUsage();

// What both runners do first with main's arguments: parse them, or say what is wrong and how
// to get help, or write the usage with `write`. Returns main's exit status when there is
// nothing more to do (2 for bad usage; 0, or 1 when writing failed, after --help).
std::optional<int> TakeRunArgs(int argc, char** argv, TRunArgs& args,
                               const std::function<bool(const std::string&)>& write);

// The command line's items in order: `pressKey` for a key, `runToStop` for a run, whose budget
// is what the runs before it left of MaxSteps, `edit` for an editing item. Returns the report
// lines a --report asks for (RunReportLine), one per run item.
std::vector<std::string> PlayRunItems(const TRunArgs& args, const TRunControl& run,
                                      const std::function<void(int)>& pressKey,
                                      const std::function<int64_t(int64_t)>& runToStop,
                                      const std::function<void(int)>& edit = {});
