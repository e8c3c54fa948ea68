// qv27-run in WebAssembly: the headless runner over the plain machine, run by node with direct
// access to the file system. Same arguments, same standard output and exit status as the
// native runner.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "indicator_text.h"
#include "listing_text.h"
#include "machine.h"
#include "program_text.h"
#include "run_args.h"
#include "trace_csv.h"

namespace {

// The whole of a file of at most `limit` bytes; nothing when it cannot be read or, unless
// `cut` (then its first `limit` bytes are read), when it is longer.
std::optional<std::string> ReadFile(const std::string& path, size_t limit, bool cut,
                                    std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  std::string bytes;
  char buf[65536];
  size_t n;
  // One byte past the bound tells a file that is too large from one that just fits.
  while (bytes.size() <= limit && (n = std::fread(buf, 1, sizeof buf, f)) > 0)
    bytes.append(buf, std::min(n, limit + 1 - bytes.size()));
  const bool failed = std::ferror(f);
  std::fclose(f);
  if (failed) {
    error = "read error";
    return std::nullopt;
  }
  if (cut && bytes.size() > limit) bytes.resize(limit);
  if (bytes.size() > limit) {
    error = std::string(std::strerror(EFBIG)) + " (more than " + std::to_string(limit) + " bytes)";
    return std::nullopt;
  }
  return bytes;
}

// Writes through a temporary file beside the target that replaces it only once complete.
bool WriteFileSafely(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".qv27-tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (std::fclose(f) != 0 || !written || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

bool WriteOutput(const std::string& text) {
  if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 && !std::ferror(stdout))
    return true;
  std::fprintf(stderr, "qv27-run: cannot write the output\n");
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  TRunArgs args;
  if (const std::optional<int> status = TakeRunArgs(argc, argv, args, WriteOutput)) return *status;

  TMachine m;  // seeds the generator with the time
  std::string error;
  if (args.HasSeed) m.Engine.SeedRandom(args.Seed);
  if (!args.File.empty()) {
    const std::optional<std::string> bytes = ReadFile(args.File, MaxProgramBytes, false, error);
    if (!bytes) {
      std::fprintf(stderr, "qv27-run: cannot open program file '%s': %s\n", args.File.c_str(),
                   error.c_str());
      return 1;
    }
    const TProgramContents file = ParseProgramText(bytes->data(), bytes->size());
    if (!file.IsProgramFile()) {
      std::fprintf(stderr, "qv27-run: '%s' is not a program file: it has no section header\n",
                   args.File.c_str());
      return 1;
    }
    m.Load(file);
  }
  if (args.Angle >= 0) m.SetAngleUnit(args.Angle);
  if (!args.Import.empty()) {
    const std::optional<std::string> bytes =
        ReadFile(args.Import, MaxListingBytes + 1, true, error);
    const TListingImport read = bytes ? ImportListing(*bytes) : TListingImport{};
    if (!bytes || !read.Ok) {
      const std::string why = bytes ? ListingErrorText(read.Error) : "cannot open listing file";
      std::fprintf(stderr, "qv27-run: %s: %s\n", args.Import.c_str(), why.c_str());
      return 1;
    }
    m.LoadListing(read.Listing);
  }
  for (int step : args.Breakpoints) {
    if (!m.Run.Set(step, true)) {
      std::fprintf(
          stderr, "qv27-run: step %d holds the address of a jump: a run never stops there\n", step);
      return 1;
    }
  }
  if (!args.TraceTo.empty()) m.Run.SetTracing(true);

  const std::vector<std::string> reports = PlayRunItems(
      args, m.Run, [&](int tag) { m.PressKey(tag); },
      [&](int64_t budget) { return m.RunToStop(budget); });

  if (!args.TraceTo.empty() && !WriteFileSafely(args.TraceTo, TraceCsv(m.Run.Trace(), -1))) {
    std::fprintf(stderr, "qv27-run: cannot write the trace '%s'\n", args.TraceTo.c_str());
    return 1;
  }
  if (!args.SaveTo.empty()) {
    const std::string text = m.ProgramText();
    if (text.size() > MaxProgramBytes || !WriteFileSafely(args.SaveTo, text)) {
      std::fprintf(stderr, "qv27-run: cannot save '%s': %s\n", args.SaveTo.c_str(),
                   std::strerror(text.size() > MaxProgramBytes ? EFBIG : errno));
      return 1;
    }
  }
  std::string out = (args.Json ? m.StateJson() : IndicatorText(m.Driver)) + "\n";
  if (args.Listing) out += m.Listing();
  for (const std::string& line : reports) out += line + "\n";
  return WriteOutput(out) ? 0 : 1;
}
