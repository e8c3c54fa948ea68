// qv27-run: the calculator without a window, for scripts and tests. A thin command line over
// the same calculator object the window shows.
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calculator.h"
#include "console_dialogs.h"
#include "indicator_text.h"
#include "run_args.h"
#include "state_json.h"

int main(int argc, char** argv) {
  TRunArgs args;
  std::string error;
  if (!ParseRunArgs(std::vector<std::string>(argv + 1, argv + argc), args, error)) {
    std::fprintf(stderr, "qv27-run: %s\nTry 'qv27-run --help'.\n", error.c_str());
    return 2;
  }
  if (args.Help) {
    std::fputs(RunUsage(), stdout);
    return 0;
  }

  QCoreApplication app(argc, argv);  // the run loop's timers want one; it never runs
  TConsoleDialogs dialogs;
  TCalculator calc(dialogs);  // seeds the generator with the time
  if (args.HasSeed) std::srand(args.Seed);
  if (!args.File.empty() && calc.Open(QFile::decodeName(args.File.c_str())) != TLoadStatus::Loaded) {
    std::fprintf(stderr, "qv27-run: cannot open program file '%s'\n", args.File.c_str());
    return 1;
  }
  if (args.Angle >= 0) calc.SetAngleUnit(args.Angle);

  for (int item : args.Items) {
    if (item == TRunArgs::RunItem) {
      calc.RunToStop(args.MaxSteps - calc.Steps);  // the budget is for the whole command line
    } else {
      calc.PressKey(item);
    }
  }

  if (!args.SaveTo.empty()) {
    const TSaveResult saved = calc.SaveTo(QFile::decodeName(args.SaveTo.c_str()));
    if (!saved.Ok) {
      std::fprintf(stderr, "qv27-run: cannot save '%s': %s\n", args.SaveTo.c_str(),
                   saved.Error.toLocal8Bit().constData());
      return 1;
    }
  }
  const std::string out = args.Json ? MachineStateJson(calc) : IndicatorText(calc.Driver);
  std::printf("%s\n", out.c_str());
  return 0;
}
