/*
 * Reads the runner's command line into a TRunArgs and then plays the items it lists. TakeRunArgs
 * calls ParseRunArgs and settles bad usage and help itself; ParseRunArgs hands the comma lists to
 * ParseItems and ParseSteps, and numbers go through ParseCount. PlayRunItems later walks the
 * parsed items in order and leaves key presses, runs and edits to the caller's callbacks, so it
 * holds no machine of its own. The item codes made in ParseItems are what PlayRunItems sorts by,
 * so the two must agree.
 */
#include "run_args.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "run_control.h"

namespace {

// A decimal number of digits only (no sign, no spaces) not above `max`.
bool ParseCount(const std::string& s, uint64_t max, uint64_t& value) {
  // Twenty digits are enough for the largest uint64_t; longer input is refused even if the extra
  // digits are leading zeros. On failure `value` is left as it was.
  if (s.empty() || s.size() > 20) return false;
  uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    const uint64_t d = uint64_t(c - '0');
    // Tested before multiplying, so v cannot overflow. With max 104 and v 10, the digit 4 passes
    // (100 / 10 = 10) and the digit 5 fails (99 / 10 = 9). The d > max test comes first because
    // max - d would wrap for a small max such as 2.
    if (d > max || v > (max - d) / 10) return false;
    v = v * 10 + d;
  }
  value = v;
  return true;
}

// Appends to items, so a repeated --tags continues the list, and the items before a bad one stay
// in it. An empty item, as in "1,,2" or after a last comma, matches nothing and is an error.
bool ParseItems(const std::string& list, std::vector<int>& items, std::string& error) {
  size_t start = 0;
  for (;;) {
    const size_t comma = list.find(',', start);
    // Without a further comma the length is npos, which takes the rest of the string.
    const std::string item = list.substr(start, comma == std::string::npos ? comma : comma - start);
    uint64_t tag = 0;
    const bool insert = item.compare(0, 4, "ins:") == 0;
    const bool remove = item.compare(0, 4, "del:") == 0;
    if (item == "run") {
      items.push_back(TRunArgs::RunItem);
    } else if (item == "undo" || item == "redo") {
      items.push_back(item == "undo" ? TRunArgs::UndoItem : TRunArgs::RedoItem);
    } else if (insert || remove) {
      if (!ParseCount(item.substr(4), 104, tag)) {
        error = "bad item '" + item + "' in --tags: expected a step number 0-104 after " +
                item.substr(0, 4);
        return false;
      }
      // The step number is packed into the item by subtracting it from a base: ins:7 becomes
      // InsertItem - 7. The two bases must lie at least 105 apart, or an insert and a delete could
      // share a code.
      items.push_back((insert ? TRunArgs::InsertItem : TRunArgs::DeleteItem) - int(tag));
    } else if (ParseCount(item, 29, tag)) {
      items.push_back(int(tag));
    } else {
      error = "bad item '" + item +
              "' in --tags: expected a key number 0-29, run, ins:N, del:N, undo or redo";
      return false;
    }
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

// Works as ParseItems does: steps add up over several --break options, and an empty entry is an
// error. Only the range is tested here, not whether the step can hold a breakpoint.
bool ParseSteps(const std::string& list, std::vector<int>& steps, std::string& error) {
  size_t start = 0;
  for (;;) {
    const size_t comma = list.find(',', start);
    const std::string item = list.substr(start, comma == std::string::npos ? comma : comma - start);
    uint64_t step = 0;
    if (!ParseCount(item, 104, step)) {
      error = "bad step '" + item + "' in --break: expected a step number 0-104";
      return false;
    }
    steps.push_back(int(step));
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

}  // namespace

// Resets out first and stops at the first error, so after false out holds only what was read
// before it and error says why. Options may stand before or after the file name; a repeated option
// with a single value keeps the last one.
bool ParseRunArgs(const std::vector<std::string>& args, TRunArgs& out, std::string& error) {
  out = TRunArgs{};
  bool options_end = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "-" counts as a file name, and after "--" everything does.
    const bool is_option = !options_end && a.size() > 1 && a[0] == '-';
    if (!is_option) {
      if (!out.File.empty()) {
        error = "more than one program file: '" + out.File + "' and '" + a + "'";
        return false;
      }
      if (a.empty()) {
        error = "empty program file name";
        return false;
      }
      out.File = a;
      continue;
    }
    if (a == "--") {
      options_end = true;
      continue;
    }
    if (a == "--help" || a == "-h") {
      out.Help = true;
      continue;
    }
    if (a == "--json") {
      out.Json = true;
      continue;
    }
    if (a == "--listing") {
      out.Listing = true;
      continue;
    }
    if (a == "--report") {
      out.Report = true;
      continue;
    }
    // A new option with a value needs its name here and its own branch before the last else, which
    // takes whatever is left as --save.
    const bool takes_value = a == "--seed" || a == "--angle" || a == "--max-steps" ||
                             a == "--tags" || a == "--save" || a == "--import" || a == "--break" ||
                             a == "--trace" || a == "--tape" || a == "--lang";
    if (!takes_value) {
      error = "unknown option '" + a + "'";
      return false;
    }
    if (i + 1 >= args.size()) {
      error = "option " + a + " needs a value";
      return false;
    }
    // The next argument is the value even if it starts with a dash, as "--tape -" needs; i moves
    // on so that it is not read again as an option.
    const std::string& v = args[++i];
    uint64_t n = 0;
    if (a == "--seed") {
      if (!ParseCount(v, std::numeric_limits<unsigned>::max(), n)) {
        error = "bad --seed '" + v + "': expected a number 0-" +
                std::to_string(std::numeric_limits<unsigned>::max());
        return false;
      }
      out.HasSeed = true;
      out.Seed = unsigned(n);
    } else if (a == "--angle") {
      if (!ParseCount(v, 2, n)) {
        error = "bad --angle '" + v + "': expected 0 (radians), 1 (grads) or 2 (degrees)";
        return false;
      }
      out.Angle = int(n);
    } else if (a == "--max-steps") {
      // This limit makes the cast to int64_t below keep the value.
      if (!ParseCount(v, uint64_t(std::numeric_limits<int64_t>::max()), n)) {
        error = "bad --max-steps '" + v + "': expected a number of steps";
        return false;
      }
      out.MaxSteps = int64_t(n);
    } else if (a == "--tags") {
      if (!ParseItems(v, out.Items, error)) return false;
    } else if (a == "--import") {
      if (v.empty()) {
        error = "empty file name for --import";
        return false;
      }
      out.Import = v;
    } else if (a == "--break") {
      if (!ParseSteps(v, out.Breakpoints, error)) return false;
    } else if (a == "--trace") {
      if (v.empty()) {
        error = "empty file name for --trace";
        return false;
      }
      out.TraceTo = v;
    } else if (a == "--lang") {
      if (v != "ru" && v != "en") {
        error = "bad --lang '" + v + "': expected ru or en";
        return false;
      }
      LanguageOfCode(v, out.Language);
    } else if (a == "--tape") {
      if (v.empty()) {
        error = "empty file name for --tape";
        return false;
      }
      out.TapeTo = v;
    } else {  // --save
      if (v.empty()) {
        error = "empty file name for --save";
        return false;
      }
      out.SaveTo = v;
    }
  }
  return true;
}

// The ranges in this text repeat the parsers' limits by hand, so change both together.
const char* RunUsage() {
  return "Usage: qv27-run [--seed N] [--angle 0|1|2] [--max-steps N] [--tags LIST] [--json]\n"
         "                [--save OUT.qv] [--import LISTING.txt] [--listing]\n"
         "                [--break N[,N...]] [--trace OUT.csv] [--tape OUT|-] [--report]\n"
         "                [--lang ru|en]\n"
         "                [FILE.qv]\n"
         "Runs the QV-27 calculator without a window and prints its indicator.\n"
         "\n"
         "  FILE.qv          program file to load first (machine, descriptions, settings);\n"
         "                   it must hold at least one section header\n"
         "  --import LISTING.txt\n"
         "                   listing to load next: replaces program memory and the program\n"
         "                   description, keeps everything else; labels ('loop: ...',\n"
         "                   'БП loop') are resolved to steps\n"
         "  --seed N         seed of the random numbers (default: the time)\n"
         "  --angle 0|1|2    angle switch after loading: radians, grads, degrees\n"
         "  --tags LIST      comma-separated items in order: a key number 0-29\n"
         "                   (column + 5 * row) presses that key; 'run' runs the program\n"
         "                   while it is running; 'ins:N' inserts K НОП before step N\n"
         "                   and 'del:N' deletes step N, every jump following its\n"
         "                   target; 'undo' and 'redo' take back or redo the last change\n"
         "  --max-steps N    program steps all 'run' items may take together (1000000);\n"
         "                   a jump's address byte always runs with it, so one more\n"
         "                   step may be taken\n"
         "  --break N[,N...] breakpoints: a run stops before executing these steps (0-104,\n"
         "                   not the address of a jump); a later С/П (key 4) goes on\n"
         "                   from there\n"
         "  --trace OUT.csv  record the executed steps (the last 100000) and write them as CSV\n"
         "  --tape OUT|-     write the result tape after the run, one line for each load,\n"
         "                   each С/П the program executed and each breakpoint stop (the\n"
         "                   step, the indicator as shown, X in full); '-' writes it to the\n"
         "                   output after everything else\n"
         "  --lang ru|en     the language of the tape's lines (ru, the default: «С/П, шаг\n"
         "                   07: 0,5  X = 0,5»; en: \"R/S, step 07: 0.5  X = 0.5\")\n"
         "  --report         after the output, one line per 'run' item: steps executed,\n"
         "                   seconds taken and why it stopped\n"
         "  --json           print the machine state as one JSON object instead\n"
         "  --save OUT.qv    write the final state as a program file; a failed save\n"
         "                   leaves an existing OUT.qv as it was\n"
         "  --listing        then print program memory as a listing (in the key notation\n"
         "                   of the settings)\n"
         "  --help           this text\n"
         "\n"
         "Exit status: 0 done; 1 the program file could not be opened or is not a program\n"
         "file, a listing has an error (its line and column on stderr), a breakpoint is\n"
         "on the address of a jump, the save, the trace or the tape could not be written,\n"
         "or the output could not be written; 2 bad usage.\n";
}

// Returns an exit status when the program should end now, or nullopt when args are ready for a
// run. Help is looked at only after the whole line has parsed, so "--help --bad" gives 2 and not
// the help text.
std::optional<int> TakeRunArgs(int argc, char** argv, TRunArgs& args,
                               const std::function<bool(const std::string&)>& write) {
  std::string error;
  if (!ParseRunArgs(std::vector<std::string>(argv + 1, argv + argc), args, error)) {
    std::fprintf(stderr, "qv27-run: %s\nTry 'qv27-run --help'.\n", error.c_str());
    return 2;
  }
  if (args.Help) return write(RunUsage()) ? 0 : 1;
  return std::nullopt;
}

// An empty edit callback means edit items are skipped; pressKey and runToStop are called without a
// test and must be set. The result stays empty unless args.Report is on.
std::vector<std::string> PlayRunItems(const TRunArgs& args, const TRunControl& run,
                                      const std::function<void(int)>& pressKey,
                                      const std::function<int64_t(int64_t)>& runToStop,
                                      const std::function<void(int)>& edit) {
  std::vector<std::string> reports;
  int64_t used = 0;  // the budget is for the whole command line
  for (int item : args.Items) {
    if (item < TRunArgs::RunItem) {
      if (edit) edit(item);
      continue;
    }
    if (item != TRunArgs::RunItem) {
      pressKey(item);
      continue;
    }
    // Noted before the run, which can change both answers; the report line needs the state from
    // before.
    const bool wasRunning = run.Active() || run.MachineRunning();
    // Later runs get what is left: of 1000 steps, a first run of 300 leaves 700. The rest may be
    // zero or less and is passed on as it is.
    used += runToStop(args.MaxSteps - used);
    // Reports are numbered from 1 by 'run' item; key presses and edits take no number.
    if (args.Report) reports.push_back(RunReportLine(run, wasRunning, reports.size() + 1));
  }
  return reports;
}
