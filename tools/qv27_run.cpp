// qv27-run: the calculator without a window, for scripts and tests. A thin command line over
// the same calculator object the window shows.
#include <QCoreApplication>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "calculator.h"
#include "console_dialogs.h"
#include "file_names.h"
#include "indicator_text.h"
#include "listing_file.h"
#include "run_args.h"
#include "state_json.h"

namespace {

// Names from the command line are bytes; they must name the same file again.
QString FileName(const std::string& arg) { return DecodeFileName(QByteArray::fromStdString(arg)); }

// Writes the whole output; a failure (a full disk, a closed pipe) is the run's failure.
bool WriteOutput(const std::string& text) {
  errno = 0;
  if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 && !std::ferror(stdout))
    return true;
  std::fprintf(stderr, "qv27-run: cannot write the output: %s\n",
               std::strerror(errno ? errno : EIO));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  TRunArgs args;
  if (const std::optional<int> status = TakeRunArgs(argc, argv, args, WriteOutput)) return *status;

  QCoreApplication app(argc, argv);  // the run loop's timers want one; it never runs
  TConsoleDialogs dialogs;
  TCalculator calc(dialogs);  // seeds the generator with the time
  if (args.HasSeed) calc.SeedRandom(args.Seed);
  if (!args.File.empty()) {
    // A fresh machine has nothing unsaved, so nothing is asked and the open always goes on.
    switch (calc.Files().Open(FileName(args.File)).value_or(TReadStatus::CannotOpen)) {
      case TReadStatus::Ok:
        break;
      case TReadStatus::CannotOpen:
        std::fprintf(stderr, "qv27-run: cannot open program file '%s': %s\n", args.File.c_str(),
                     calc.Files().LoadError().toLocal8Bit().constData());
        return 1;
      case TReadStatus::NotProgram:
        std::fprintf(stderr, "qv27-run: '%s' is not a program file: it has no section header\n",
                     args.File.c_str());
        return 1;
    }
  }
  if (args.Angle >= 0) calc.SetAngleUnit(args.Angle);
  if (!args.Import.empty()) {
    const std::optional<TListingImport> read = ReadListingFile(FileName(args.Import));
    if (!read || !read->Ok) {
      const std::string why = read ? ListingErrorText(read->Error) : "cannot open listing file";
      std::fprintf(stderr, "qv27-run: %s: %s\n", args.Import.c_str(), why.c_str());
      return 1;
    }
    calc.ImportListing(read->Listing);
  }
  // After the import, which clears breakpoints as a load does.
  for (int step : args.Breakpoints) {
    if (!calc.Runs().SetBreakpoint(step, true)) {
      std::fprintf(
          stderr, "qv27-run: step %d holds the address of a jump: a run never stops there\n", step);
      return 1;
    }
  }
  if (!args.TraceTo.empty()) calc.Runs().SetTraceRecording(true);

  const std::vector<std::string> reports = PlayRunItems(
      args, calc.Runs().Run(), [&](int tag) { calc.PressKey(tag); },
      [&](int64_t budget) { return calc.Runs().RunToStop(budget); });

  if (!args.TraceTo.empty()) {
    const TSaveResult traced = calc.Runs().ExportTrace(FileName(args.TraceTo));
    if (!traced.Ok) {
      std::fprintf(stderr, "qv27-run: cannot write the trace '%s': %s\n", args.TraceTo.c_str(),
                   traced.Error.toLocal8Bit().constData());
      return 1;
    }
  }

  if (!args.SaveTo.empty()) {
    const TSaveResult saved = calc.Files().SaveTo(FileName(args.SaveTo));
    if (!saved.Ok) {
      std::fprintf(stderr, "qv27-run: cannot save '%s': %s\n", args.SaveTo.c_str(),
                   saved.Error.toLocal8Bit().constData());
      return 1;
    }
  }
  std::string out = (args.Json ? MachineStateJson(calc) : IndicatorText(calc.Driver())) + "\n";
  if (args.Listing) out += calc.ExportListing();
  for (const std::string& line : reports) out += line + "\n";
  return WriteOutput(out) ? 0 : 1;
}
