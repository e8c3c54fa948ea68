// The result tape's cost: program steps (cells) per second of the plain calculator at speed 0
// (RunSlice, as the window's run loop calls it) with the tape on and off. The tape records only
// when a run stops, so a run that never stops must run as fast with it as without it, and a
// program that stops on every pass shows what one line costs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>

#include "calculator_core.h"

namespace {

// R1 <- R1 + R2, F L0 back to the start: a long loop that never stops.
constexpr const char* kLoop =
    "00  61  П→X 1\n01  62  П→X 2\n02  10  +\n03  41  X→П 1\n04  5D  F L0\n05  00  00\n";
// R1 counted up, С/П, БП 00: a stop every seven steps.
constexpr const char* kStopEveryPass =
    "00  61  П→X 1\n01  01  1\n02  10  +\n03  41  X→П 1\n04  50  С/П\n05  51  БП\n06  00  00\n";

void Prepare(TCalculatorCore& core, const char* listing, bool tape) {
  core.SetTapeRecording(tape);
  core.ImportListingText(listing);
  core.SetRegister(0, 1e15);  // the loop never runs out within a benchmark
  core.SetRegister(2, 1.25);
}

// Slices of at most 10,000 steps of a run that goes on and on.
void BM_Speed0Run(benchmark::State& state) {
  TCalculatorCore core;
  Prepare(core, kLoop, state.range(0) != 0);
  core.PressKey(keys::RunStop);
  int64_t steps = 0;
  for (auto _ : state) {
    steps += core.RunSlice(10'000, 5'000'000);
    if (!core.Running()) state.SkipWithError("the loop stopped");
  }
  state.SetItemsProcessed(steps);
  state.counters["tape_lines"] = double(core.Tape().Added());
}
BENCHMARK(BM_Speed0Run)->ArgName("tape")->Arg(0)->Arg(1);

// С/П and the run to its stop: a line on the tape each time, the ring full after 10,000.
void BM_Speed0StopEveryPass(benchmark::State& state) {
  TCalculatorCore core;
  Prepare(core, kStopEveryPass, state.range(0) != 0);
  int64_t steps = 0;
  for (auto _ : state) {
    core.PressKey(keys::RunStop);
    steps += core.RunSlice(std::numeric_limits<int64_t>::max(), 5'000'000);
  }
  state.SetItemsProcessed(steps);
  state.counters["tape_lines"] = double(core.Tape().Added());
}
BENCHMARK(BM_Speed0StopEveryPass)->ArgName("tape")->Arg(0)->Arg(1);

}  // namespace
