// Any bytes given to the program-file reader: no crash, no undefined behaviour, results within
// their bounds, and what the writer makes of the result reads back to the same file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "program_file.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "program_file_fuzz: %s\n", what);
    std::abort();
  }
}

void CheckBounds(const TFileContents& f) {
  Check(f.ProgCount >= 0 && f.ProgCount <= TCalcEngine::ProgSize, "program count");
  Check(f.StackCount >= 0 && f.StackCount <= StackValues, "stack count");
  Check(f.RegCount >= 0 && f.RegCount <= TCalcEngine::RegCount, "register count");
  Check(f.OptionsCount >= 0 && f.OptionsCount <= OptionValues, "options count");
  for (const TDescrLines* d : {&f.FileDescr, &f.ProgDescr}) {
    for (std::string_view line : *d)
      Check(QString::fromUtf8(line.data(), qsizetype(line.size())).size() <= LinePiece,
            "description line length");
  }
}

// The file the writer makes of what was read, on a fresh machine and the start settings.
QByteArray Rewrite(const TFileContents& f) {
  TCalcEngine engine;
  TSettings settings;
  ApplyToEngine(f, engine);
  ApplyOptions(f, settings);
  Check(settings.Speed >= MinSpeed && settings.Speed <= MaxSpeed, "speed");
  Check(settings.AngleUnit >= 0 && settings.AngleUnit <= 2, "angle unit");
  Check(settings.KeyNotation >= -1 && settings.KeyNotation <= 1, "key notation");
  Check(settings.HexDisplay >= -1 && settings.HexDisplay <= 1, "hex display");
  return QByteArray::fromStdString(FormatProgramText(engine, f.FileDescr, f.ProgDescr, settings));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  const TFileContents first = ParseProgramFile(bytes, qsizetype(size));
  CheckBounds(first);
  (void)ExtractFileDescr(bytes, qsizetype(size));

  // A written file holds all six sections in full, and every value to the last digit: the
  // first rewrite only settles the form (clamped settings, values as the writer spells them),
  // and from then on the file must not change.
  const QByteArray once = Rewrite(first);
  const TFileContents second = ParseProgramFile(once);
  CheckBounds(second);
  for (bool held : second.Held) Check(held, "written section missing");
  Check(second.ProgCount == TCalcEngine::ProgSize && second.StackCount == StackValues &&
            second.RegCount == TCalcEngine::RegCount && second.OptionsCount == OptionValues,
        "written section short");
  Check(second.FileDescr == first.FileDescr && second.ProgDescr == first.ProgDescr,
        "descriptions changed on the way back");
  Check(Rewrite(second) == once, "rewritten file differs");
  return 0;
}
