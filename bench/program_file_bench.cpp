// Reading and writing program files of 16 MiB in the forms that cost the most: the bound's
// measure, the parse into the machine's descriptions, and the save's text. Start-up reads the
// settings file before the window paints, so the three together must stay well under 100 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "program_text.h"

namespace {

std::string Filled(const std::string& head, const std::string& line) {
  std::string out = head;
  while (out.size() + line.size() <= AlwaysReadBytes) out += line;
  return out;
}

const std::string& File(int kind) {
  static const std::string files[] = {
      Filled("[PROG_DESCR]\r\n", "\r\n"),
      Filled("[PROG_DESCR]\n", "\n"),
      "[FILE_DESCR]\r\n" + std::string(AlwaysReadBytes - 14, 'w'),
      Filled("[PROG_DESCR]\r\n", std::string(70, '\xe0') + "\r\n"),  // Cyrillic: 2 bytes in UTF-8
  };
  return files[kind];
}
const char* const Kinds[] = {"CR LF empty lines", "LF empty lines", "one long line",
                             "Cyrillic lines"};

void BM_Measure(benchmark::State& state) {
  const std::string& file = File(int(state.range(0)));
  state.SetLabel(Kinds[state.range(0)]);
  for (auto _ : state) benchmark::DoNotOptimize(WithinProgramBound(file));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}

void BM_Parse(benchmark::State& state) {
  const std::string& file = File(int(state.range(0)));
  state.SetLabel(Kinds[state.range(0)]);
  for (auto _ : state) {
    const TProgramContents f = ParseProgramText(file.data(), file.size());
    benchmark::DoNotOptimize(f.ProgDescr.Text().data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}

void BM_Format(benchmark::State& state) {
  const std::string& file = File(int(state.range(0)));
  state.SetLabel(Kinds[state.range(0)]);
  const TProgramContents f = ParseProgramText(file.data(), file.size());
  for (auto _ : state)
    benchmark::DoNotOptimize(FormatProgramText(TCalcEngine{}, f.FileDescr, f.ProgDescr, TSettings{}));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}

}  // namespace

BENCHMARK(BM_Measure)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parse)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Format)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
