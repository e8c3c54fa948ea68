// qv27-run: the calculator without a window, for scripts and tests. One main over the plain
// calculator, built natively and in WebAssembly (run by node with direct access to the file
// system): the same arguments, output, messages and exit status in both.
#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "calculator_core.h"
#include "disk_file.h"
#include "indicator_text.h"
#include "listing_text.h"
#include "run_args.h"
#include "trace_csv.h"

namespace {

void Fail(const std::string& message) { std::fprintf(stderr, "qv27-run: %s\n", message.c_str()); }

// Control characters a description may hold (an ESC would reach the terminal as a command)
// are written as \xHH; line breaks and tabs stay.
std::string Printable(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if ((u < 0x20 && c != '\n' && c != '\t') || u == 0x7F) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

// Writes the whole output; a failure (a full disk, a closed pipe, a file-size limit) is the
// run's failure.
bool WriteOutput(const std::string& text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
      std::fflush(stdout) == 0 && !std::ferror(stdout))
    return true;
  Fail(std::string("cannot write the output: ") + std::strerror(errno ? errno : EIO));
  return false;
}

// The name the tape's load line gives a file: its last component, as the window shows it.
std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The program file named on the command line into the calculator; false when it is reported.
std::string TooLarge() {
  return std::string(std::strerror(EFBIG)) + " (more than " + std::to_string(MaxProgramBytes) +
         " bytes, or so many when saved)";
}

bool LoadProgramFile(TCalculatorCore& calc, const std::string& path) {
  const TBoundedRead read = ReadFileWithin(path, MaxProgramBytes);
  const TCalculatorCore::TLoadStatus status =
      read.Ok && !read.TooLarge ? calc.LoadProgramText(read.Bytes, BaseName(path))
                                : TCalculatorCore::TLoadStatus::TooLarge;
  if (!read.Ok || status == TCalculatorCore::TLoadStatus::TooLarge) {
    Fail("cannot open program file '" + path + "': " + (read.Ok ? TooLarge() : read.Error));
    return false;
  }
  if (status == TCalculatorCore::TLoadStatus::NotProgram) {
    Fail("'" + path + "' is not a program file: it has no section header");
    return false;
  }
  return true;
}

bool ImportListingFile(TCalculatorCore& calc, const std::string& path) {
  // One byte past the bound is enough for the import to refuse a longer file as a whole.
  const TBoundedRead read = ReadFileWithin(path, MaxListingBytes + 1);
  if (!read.Ok) {
    Fail(path + ": cannot open listing file: " + read.Error);
    return false;
  }
  const TListingImport imported = calc.ImportListingText(read.Bytes, BaseName(path));
  if (!imported.Ok) {
    Fail(path + ": " + ListingErrorText(imported.Error));
    return false;
  }
  return true;
}

int Run(int argc, char** argv) {
  // Past a file-size limit (ulimit -f) the output fails with "File too large" and exit 1,
  // instead of the signal ending the runner.
  ::signal(SIGXFSZ, SIG_IGN);
  TRunArgs args;
  if (const std::optional<int> status = TakeRunArgs(argc, argv, args, WriteOutput)) return *status;

  SetLanguage(args.Language);
  TCalculatorCore calc;  // seeds the generator with the time
  if (args.HasSeed) calc.SeedRandom(args.Seed);
  if (!args.File.empty() && !LoadProgramFile(calc, args.File)) return 1;
  if (args.Angle >= 0) calc.SetAngleUnit(args.Angle);
  if (!args.Import.empty() && !ImportListingFile(calc, args.Import)) return 1;
  // After the import, which clears breakpoints as a load does.
  for (int step : args.Breakpoints) {
    if (!calc.SetBreakpoint(step, true)) {
      Fail("step " + std::to_string(step) + " holds the address of a jump: a run never stops there");
      return 1;
    }
  }
  if (!args.TraceTo.empty()) calc.SetTraceRecording(true);

  const auto edit = [&](int item) {
    if (item == TRunArgs::UndoItem) {
      calc.Undo();
    } else if (item == TRunArgs::RedoItem) {
      calc.Redo();
    } else {
      const int step = TRunArgs::StepOf(item);
      const TCalculatorCore::TEditResult done = TRunArgs::IsInsert(item)
                                                    ? calc.InsertStep(step)
                                                    : calc.DeleteSteps(step, step);
      // Indirect jumps nothing could follow are said on stderr, as the window says them.
      for (const int indirect : done.Indirect) Fail(program_edit::IndirectReportText({indirect}));
    }
  };
  const std::vector<std::string> reports = PlayRunItems(
      args, calc.Run(), [&](int tag) { calc.PressKey(tag); },
      [&](int64_t budget) { return calc.RunToStop(budget); }, edit);

  if (!args.TraceTo.empty()) {
    const TWriteResult traced = WriteFileSafely(args.TraceTo, TraceCsv(calc.Trace(), -1));
    if (!traced.Ok) {
      Fail("cannot write the trace '" + args.TraceTo + "': " + traced.Error);
      return 1;
    }
  }
  const bool tapeOut = args.TapeTo == "-";
  if (!args.TapeTo.empty() && !tapeOut) {
    const TWriteResult taped = WriteFileSafely(args.TapeTo, calc.TapeText());
    if (!taped.Ok) {
      Fail("cannot write the tape '" + args.TapeTo + "': " + taped.Error);
      return 1;
    }
  }
  if (!args.SaveTo.empty()) {
    const std::string text = calc.ProgramText();
    const TWriteResult saved = WithinProgramBound(text) ? WriteFileSafely(args.SaveTo, text)
                                                        : TWriteResult{false, false, TooLarge()};
    if (!saved.Ok) {
      Fail("cannot save '" + args.SaveTo + "': " + saved.Error);
      return 1;
    }
  }
  std::string out = (args.Json ? calc.StateJson() : IndicatorText(calc.Driver())) + "\n";
  if (args.Listing) out += Printable(calc.Listing());
  for (const std::string& line : reports) out += line + "\n";
  if (tapeOut) out += Printable(calc.TapeText());
  return WriteOutput(out) ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    Fail("out of memory");
    return 1;
  }
}
