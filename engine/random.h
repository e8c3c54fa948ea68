// The generator K СЧ draws from: the C library's rand() as glibc computes it (the additive
// feedback generator of degree 31), written out so that every build, the WebAssembly page
// too, draws the same numbers after the same seed. Each engine holds its own.
#pragma once

#include <cstdint>

class TRandom {
 public:
  static constexpr int Max = 2147483647;  // RAND_MAX

  // As the C library starts: as after srand(1).
  TRandom() { Seed(1); }

  // As srand(seed).
  void Seed(unsigned seed);

  // As rand(): 0 .. Max.
  int Next();

 private:
  static constexpr int Degree = 31, Separation = 3;

  int32_t r_[Degree];
  int front_ = Separation;  // the two taps, as glibc's fptr and rptr
  int rear_ = 0;
};
