// Any command line for the runner (arguments split at NUL bytes): what is accepted lies within
// its bounds, written out again as a command line it reads back the same, and --help answers
// with the usage; what is refused says why.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "run_args.h"

namespace {

// An item as the command line writes it.
std::string ItemText(int item) {
  // The named items and the step edits are tested first; what remains is a key tag, written as its
  // number. An insertion at step 12 becomes "ins:12".
  if (item == TRunArgs::RunItem) return "run";
  if (item == TRunArgs::UndoItem) return "undo";
  if (item == TRunArgs::RedoItem) return "redo";
  if (TRunArgs::IsInsert(item)) return "ins:" + std::to_string(TRunArgs::StepOf(item));
  if (TRunArgs::IsDelete(item)) return "del:" + std::to_string(TRunArgs::StepOf(item));
  return std::to_string(item);
}

std::string Joined(const std::vector<int>& items) {
  std::string out;
  for (int item : items) {
    // An empty out marks the first item, which works because ItemText never returns an empty text.
    if (!out.empty()) out += ',';
    out += ItemText(item);
  }
  return out;
}

// The arguments as one way of writing them.
std::vector<std::string> Written(const TRunArgs& a) {
  std::vector<std::string> out;
  if (a.Help) out.push_back("--help");
  // The flag decides, not the number, so a seed of 0 is written as well when it was given.
  if (a.HasSeed) out.insert(out.end(), {"--seed", std::to_string(a.Seed)});
  // -1 stands for no angle given, so the option is left out.
  if (a.Angle >= 0) out.insert(out.end(), {"--angle", std::to_string(a.Angle)});
  out.insert(out.end(), {"--max-steps", std::to_string(a.MaxSteps)});
  if (!a.Items.empty()) out.insert(out.end(), {"--tags", Joined(a.Items)});
  if (a.Json) out.push_back("--json");
  if (!a.SaveTo.empty()) out.insert(out.end(), {"--save", a.SaveTo});
  if (!a.Import.empty()) out.insert(out.end(), {"--import", a.Import});
  if (a.Listing) out.push_back("--listing");
  if (!a.Breakpoints.empty()) out.insert(out.end(), {"--break", Joined(a.Breakpoints)});
  if (!a.TraceTo.empty()) out.insert(out.end(), {"--trace", a.TraceTo});
  if (a.Report) out.push_back("--report");
  // The file goes last, behind "--", so that a name starting with a dash is not taken for an
  // option.
  if (!a.File.empty()) out.insert(out.end(), {"--", a.File});
  return out;
}

// Compares field by field, with Seed counted only when it was given. A new field in TRunArgs has
// to be added both here and in Written, or the round trip will not cover it.
bool Same(const TRunArgs& a, const TRunArgs& b) {
  return a.Help == b.Help && a.HasSeed == b.HasSeed && (!a.HasSeed || a.Seed == b.Seed) &&
         a.Angle == b.Angle && a.MaxSteps == b.MaxSteps && a.Items == b.Items &&
         a.Json == b.Json && a.SaveTo == b.SaveTo && a.File == b.File && a.Import == b.Import &&
         a.Listing == b.Listing && a.Breakpoints == b.Breakpoints && a.TraceTo == b.TraceTo &&
         a.Report == b.Report;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  const char* p = reinterpret_cast<const char*>(data);
  // Empty arguments are kept: "a", NUL, "b" gives two arguments, and "a", NUL gives "a" and an
  // empty one. Input of size 0 gives no arguments at all.
  for (const char* end = p + size; p <= end && size;) {
    const char* nul = static_cast<const char*>(std::memchr(p, 0, size_t(end - p)));
    const char* stop = nul ? nul : end;
    args.emplace_back(p, stop);
    p = stop + 1;
    if (!nul) break;
  }

  TRunArgs a;
  std::string error;
  if (!ParseRunArgs(args, a, error)) {
    FuzzCheck(!error.empty(), "refused without a reason");
    return 0;
  }
  FuzzCheck(error.empty(), "accepted with a reason");
  FuzzCheck(a.Angle >= -1 && a.Angle <= 2, "angle");
  FuzzCheck(a.MaxSteps >= 0, "max steps");
  // Steps run from 0 to 104 and key tags from 0 to 29.
  for (int item : a.Items)
    FuzzCheck(item == TRunArgs::RunItem || item == TRunArgs::UndoItem ||
                  item == TRunArgs::RedoItem ||
                  ((TRunArgs::IsInsert(item) || TRunArgs::IsDelete(item)) &&
                   TRunArgs::StepOf(item) >= 0 && TRunArgs::StepOf(item) <= 104) ||
                  (item >= 0 && item <= 29),
              "item");
  for (int step : a.Breakpoints) FuzzCheck(step >= 0 && step <= 104, "breakpoint");

  TRunArgs again;
  FuzzCheck(ParseRunArgs(Written(a), again, error), "own writing refused");
  FuzzCheck(Same(a, again), "read back differently");

  // The runners' first step over the same arguments: --help writes the usage, else nothing.
  std::vector<char*> argv{const_cast<char*>("qv27-run")};
  // argv points into the strings of args, so args must not change while argv is in use.
  for (std::string& s : args) argv.push_back(s.data());
  // Ends the array with a null pointer as main's argv does; it is not counted, hence the size less
  // one below.
  argv.push_back(nullptr);
  std::string written;
  const std::optional<int> status =
      TakeRunArgs(int(argv.size() - 1), argv.data(), again, [&](const std::string& text) {
        written += text;
        return true;
      });
  FuzzCheck(status.has_value() == a.Help, "--help ends the run, nothing else does here");
  // The status is read only with Help set, where the check above has already made sure that it
  // holds a value.
  FuzzCheck(!a.Help || (*status == 0 && written == RunUsage()), "--help writes the usage");
  FuzzCheck(a.Help || written.empty(), "usage written unasked");
  return 0;
}
