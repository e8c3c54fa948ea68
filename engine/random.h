// The generator K СЧ draws from: the C library's rand() as glibc computes it (the additive
// feedback generator of degree 31), written out so that every build, the WebAssembly page
// too, draws the same numbers after the same seed. One sequence for the program, like the C
// library's.
#pragma once

namespace calcrandom {

constexpr int Max = 2147483647;  // RAND_MAX

// As srand(seed).
void Seed(unsigned seed);

// As rand(): 0 .. Max.
int Next();

}  // namespace calcrandom
