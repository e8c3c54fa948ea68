// qv27-run: the calculator without a window, for scripts and tests.
#include <QFile>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "headless_runner.h"
#include "listing_file.h"
#include "run_args.h"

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

  THeadlessRunner runner;  // seeds the generator with the time
  if (args.HasSeed) std::srand(args.Seed);
  if (!args.File.empty() && !runner.Load(QFile::decodeName(args.File.c_str()))) {
    std::fprintf(stderr, "qv27-run: cannot open program file '%s'\n", args.File.c_str());
    return 1;
  }
  if (args.Angle >= 0) runner.Settings.AngleUnit = args.Angle;
  if (!args.Import.empty()) {
    const std::optional<TListingImport> read =
        ReadListingFile(QFile::decodeName(args.Import.c_str()));
    if (!read || !read->Ok) {
      const std::string why = read ? ListingErrorText(read->Error) : "cannot open listing file";
      std::fprintf(stderr, "qv27-run: %s: %s\n", args.Import.c_str(), why.c_str());
      return 1;
    }
    std::copy(std::begin(read->Listing.Prog), std::end(read->Listing.Prog), runner.Engine.Prog);
    runner.ProgDescr = DescrFromListing(read->Listing.Descr);
    runner.Engine.NotifyRefresh();
  }

  for (int item : args.Items) {
    if (item == TRunArgs::RunItem) {
      runner.Run(args.MaxSteps);
    } else {
      runner.Press(item);
    }
  }

  if (!args.SaveTo.empty()) {
    QString why;
    if (!runner.Save(QFile::decodeName(args.SaveTo.c_str()), why)) {
      std::fprintf(stderr, "qv27-run: cannot save '%s': %s\n", args.SaveTo.c_str(),
                   why.toLocal8Bit().constData());
      return 1;
    }
  }
  const std::string out = args.Json ? runner.Json() : runner.IndicatorLine();
  std::printf("%s\n", out.c_str());
  if (args.Listing) {
    const auto notation =
        runner.Settings.KeyNotation == 1 ? keys::Notation::Alternative : keys::Notation::Standard;
    std::fputs(
        ExportListing(runner.Engine.Prog, DescrForListing(runner.ProgDescr), notation).c_str(),
        stdout);
  }
  return 0;
}
