// Importing the largest listings the reader accepts (MaxListingBytes), the forms that cost it
// most, and the refusal of a larger paste. Every one must stay far below 100 ms: the window does
// not paint while an import or a paste is read.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "listing_text.h"

namespace {

// A full program and as many description lines of 79 letters as the bound leaves room for.
std::string FullProgramLongDescription() {
  int16_t prog[TCalcEngine::ProgSize];
  for (int i = 0; i < TCalcEngine::ProgSize; ++i) prog[i] = int16_t(0x10 + i % 10);
  const std::string steps = ExportListing(prog, {}, keys::Notation::Standard);
  const size_t lines = (MaxListingBytes - steps.size()) / 82;  // "; " + 79 + "\n"
  return ExportListing(prog, std::vector<std::string>(lines, std::string(79, 'd')),
                       keys::Notation::Standard);
}

// Words that are all key names, one line: the reader keys them until memory is full.
std::string OneLineOfKeys() {
  std::string text;
  while (text.size() + 6 <= MaxListingBytes) text += "F x² ";
  return text;
}

void Import(benchmark::State& state, const std::string& text, bool ok) {
  for (auto _ : state) {
    const TListingImport r = ImportListing(text);
    if (r.Ok != ok) state.SkipWithError("unexpected result");
    benchmark::DoNotOptimize(r);
  }
  state.counters["bytes"] = double(text.size());
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_FullProgramLongDescription(benchmark::State& state) {
  Import(state, FullProgramLongDescription(), true);
}
void BM_OneWordAsLongAsTheBound(benchmark::State& state) {
  Import(state, std::string(MaxListingBytes, 'z'), false);
}
void BM_BlanksThenAStep(benchmark::State& state) {
  const std::string step = "\nС/П\n";
  std::string text(MaxListingBytes - step.size(), ' ');
  text += step;
  Import(state, text, true);
}
void BM_OneLineOfKeys(benchmark::State& state) { Import(state, OneLineOfKeys(), false); }
void BM_LinesOfComments(benchmark::State& state) {
  std::string text;
  while (text.size() + 3 <= MaxListingBytes) text += ";\n";
  Import(state, text, true);
}
void BM_TenMegabytePasteRefused(benchmark::State& state) {
  Import(state, std::string(10 * 1024 * 1024, 'z'), false);
}

}  // namespace

BENCHMARK(BM_FullProgramLongDescription)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneWordAsLongAsTheBound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlanksThenAStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneLineOfKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinesOfComments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenMegabytePasteRefused)->Unit(benchmark::kMillisecond);
