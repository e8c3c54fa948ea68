/*
 * Runs one additive feedback generator for the whole program. Seeding fills a ring of 31 words,
 * and each draw overwrites one of them, so all callers advance the same sequence.
 */
#include "random.h"

#include <cstdint>

namespace calcrandom {

namespace {

constexpr int Degree = 31, Separation = 3;

struct TState {
  int32_t r[Degree];
  int front = Separation;  // the two taps, as glibc's fptr and rptr
  int rear = 0;
  TState() { SeedState(1); }
  void SeedState(unsigned seed);
  int32_t Draw();
};

void TState::SeedState(unsigned seed) {
  // A zero word would make every later word zero, so seed 0 gives the sequence of seed 1.
  if (seed == 0) seed = 1;
  int32_t word = static_cast<int32_t>(seed);
  r[0] = word;
  for (int i = 1; i < Degree; ++i) {
    // 16807 * word % (2^31 - 1) without overflow (Schrage), as glibc computes it.
    const long hi = word / 127773;
    const long lo = word % 127773;
    long next = 16807 * lo - 2836 * hi;
    if (next < 0) next += 2147483647;
    word = static_cast<int32_t>(next);
    r[i] = word;
  }
  front = Separation;
  rear = 0;
  for (int i = 0; i < 10 * Degree; ++i) Draw();
}

int32_t TState::Draw() {
  const uint32_t value = uint32_t(r[front]) + uint32_t(r[rear]);
  r[front] = static_cast<int32_t>(value);
  // The taps stay 3 apart: when front wraps from 30, rear only moves from 27 to 28 and needs no
  // check.
  if (++front >= Degree) {
    front = 0;
    ++rear;
  } else if (++rear >= Degree) {
    rear = 0;
  }
  return static_cast<int32_t>(value >> 1);
}

TState& State() {
  static TState state;
  return state;
}

}  // namespace

void Seed(unsigned seed) { State().SeedState(seed); }

int Next() { return State().Draw(); }

}  // namespace calcrandom
