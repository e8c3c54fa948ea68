// Program steps (cells) per second of the engine alone: RunStep, the run's own step of one whole
// instruction, with no display or view hooks wired.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <new>

#include "calc_engine.h"

// Every heap allocation in the process is counted, so that the steps can report theirs.
static std::atomic<long> g_allocations{0};

// Kept out of line so that the compiler never pairs an inlined malloc with a delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void Load(TCalcEngine& e, std::initializer_list<int> codes, int start = 0) {
  int step = start;
  for (int code : codes) e.Prog[step++] = static_cast<int16_t>(code);
}

// Runs `state` iterations of one RunStep (one instruction) each, restarting the run if it ever
// stops. Items are cells, as a run counts its steps.
void RunSteps(benchmark::State& state, TCalcEngine& e) {
  e.PC = 0;
  e.Running = 1;
  const long allocations_before = g_allocations;
  int64_t cells = 0;
  for (auto _ : state) {
    cells += e.RunStep();
    if (!e.Running) {
      e.PC = 0;
      e.Running = 1;
    }
  }
  const long allocations = g_allocations - allocations_before;
  benchmark::DoNotOptimize(e.X);
  state.SetItemsProcessed(cells);
  state.counters["allocs_per_step"] =
      static_cast<double>(allocations) / static_cast<double>(cells > 0 ? cells : 1);
}

// A counted loop of register arithmetic: R1 <- R1 + R2, F L0 back to the start.
void BM_CountedRegisterLoop(benchmark::State& state) {
  TCalcEngine e;
  // 0: П→X 1, 1: П→X 2, 2: +, 3: X→П 1, 4: F L0 00
  Load(e, {0x61, 0x62, 0x10, 0x41, 0x5D, 0x00});
  e.Reg[0] = 1e15;  // never runs out within a benchmark
  e.Reg[2] = 1.25;
  RunSteps(state, e);
}
BENCHMARK(BM_CountedRegisterLoop);

// Trigonometry in degrees, indirect store and recall, direct and indirect calls.
void BM_MixedProgram(benchmark::State& state) {
  TCalcEngine e;
  e.Hooks.AngleUnit = [] { return 2; };
  // 0: П→X 1, 1: F sin, 2: K П→X 7, 3: ПП 20, 5: K X→П 8, 6: F L0 00
  Load(e, {0x61, 0x1C, 0xD7, 0x53, 0x20, 0xB8, 0x5D, 0x00});
  // 20: F cos, 21: +, 22: K ПП 9, 23: В/О
  Load(e, {0x1D, 0x10, 0xA9, 0x52}, 20);
  // 30: F tg⁻¹, 31: П→X 3, 32: ×, 33: В/О
  Load(e, {0x1B, 0x63, 0x12, 0x52}, 30);
  e.Reg[0] = 1e15;
  e.Reg[1] = 30;
  e.Reg[2] = 0.5;
  e.Reg[3] = 1.5;
  e.Reg[7] = 2;   // K П→X 7 recalls register 2
  e.Reg[8] = 3;   // K X→П 8 stores into register 3
  e.Reg[9] = 30;  // K ПП 9 calls step 30
  RunSteps(state, e);
}
BENCHMARK(BM_MixedProgram);

}  // namespace
