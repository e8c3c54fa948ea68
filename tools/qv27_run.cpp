// qv27-run: the calculator without a window, for scripts and tests.
#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "file_names.h"
#include "headless_runner.h"
#include "run_args.h"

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
  std::string error;
  if (!ParseRunArgs(std::vector<std::string>(argv + 1, argv + argc), args, error)) {
    std::fprintf(stderr, "qv27-run: %s\nTry 'qv27-run --help'.\n", error.c_str());
    return 2;
  }
  if (args.Help) return WriteOutput(RunUsage()) ? 0 : 1;

  THeadlessRunner runner;  // seeds the generator with the time
  if (args.HasSeed) std::srand(args.Seed);
  if (!args.File.empty()) {
    QString why;
    switch (runner.Load(FileName(args.File), why)) {
      case TReadStatus::Ok:
        break;
      case TReadStatus::CannotOpen:
        std::fprintf(stderr, "qv27-run: cannot open program file '%s': %s\n", args.File.c_str(),
                     why.toLocal8Bit().constData());
        return 1;
      case TReadStatus::NotProgram:
        std::fprintf(stderr, "qv27-run: '%s' is not a program file: it has no section header\n",
                     args.File.c_str());
        return 1;
    }
  }
  if (args.Angle >= 0) runner.Settings.AngleUnit = args.Angle;

  for (int item : args.Items) {
    if (item == TRunArgs::RunItem) {
      runner.Run(args.MaxSteps);
    } else {
      runner.Press(item);
    }
  }

  if (!args.SaveTo.empty()) {
    QString why;
    if (!runner.Save(FileName(args.SaveTo), why)) {
      std::fprintf(stderr, "qv27-run: cannot save '%s': %s\n", args.SaveTo.c_str(),
                   why.toLocal8Bit().constData());
      return 1;
    }
  }
  const std::string out = args.Json ? runner.Json() : runner.IndicatorLine();
  return WriteOutput(out + "\n") ? 0 : 1;
}
