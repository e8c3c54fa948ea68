/*
 * Fills a table of 31 words from the seed, then draws each number as the sum of two table words,
 * written back over one of them, so every draw feeds later ones.
 */
#include "random.h"

void TRandom::Seed(unsigned seed) {
  // A zero word would stay zero through the recurrence below and fill the table with zeros.
  if (seed == 0) seed = 1;
  int32_t word = static_cast<int32_t>(seed);
  r_[0] = word;
  for (int i = 1; i < Degree; ++i) {
    // 16807 * word % (2^31 - 1) without overflow (Schrage), as glibc computes it.
    const long hi = word / 127773;
    const long lo = word % 127773;
    long next = 16807 * lo - 2836 * hi;
    if (next < 0) next += 2147483647;
    word = static_cast<int32_t>(next);
    r_[i] = word;
  }
  front_ = Separation;
  rear_ = 0;
  for (int i = 0; i < 10 * Degree; ++i) Next();
}

int TRandom::Next() {
  const uint32_t value = uint32_t(r_[front_]) + uint32_t(r_[rear_]);
  r_[front_] = static_cast<int32_t>(value);
  if (++front_ >= Degree) {
    front_ = 0;
    ++rear_;
  } else if (++rear_ >= Degree) {
    rear_ = 0;
  }
  return static_cast<int32_t>(value >> 1);
}
