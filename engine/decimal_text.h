// Doubles to decimal text and back, both correctly rounded and independent of the locale.
// The display register renders X with eight significant digits and reads a keyed number back
// through these two calls, so every build shows the same digits for the same double.
//
// Where the C++ library has the floating-point std::to_chars/from_chars (libstdc++), they are
// used. Elsewhere (the libc++ of the WebAssembly build) a quick path in double arithmetic
// decides whenever its few roundings cannot change the result, and the C library's printf
// and strtod decide the rest: they are correctly rounded too (glibc and musl convert exactly,
// ties to even) and there never run under a locale other than "C".
#pragma once

#include <cstddef>

namespace decimal {

// Text long enough for any result of Scientific8 with its terminating zero.
constexpr size_t Scientific8Size = 16;

// |v| in the form "d.ddddddde±xx" (three exponent digits when needed), rounded to eight
// significant digits, ties to even; `out` receives at least Scientific8Size characters.
// Returns the length. v must be finite.
size_t Scientific8(double v, char* out);

// The double nearest to the decimal text `text` of length n ("12.5", "1.2345678e-05"), ties
// to even. Text that is no number gives 0.
double Read(const char* text, size_t n);

// Text long enough for any result of Shortest with its terminating zero.
constexpr size_t ShortestSize = 32;

// The shortest text that reads back as v, as std::to_chars(first, last, v) writes it: fixed
// or scientific, whichever is shorter (fixed on a tie), e.g. "12.5", "1e+20", "-0.001".
// v must be finite.
size_t Shortest(double v, char* out);

// The other paths, for comparing them on a build that has all: the quick ones (which fall
// back on the C library's where they cannot be sure) and the C library's alone.
size_t Scientific8Quick(double v, char* out);
double ReadQuick(const char* text, size_t n);
size_t ShortestByPrintf(double v, char* out);
size_t Scientific8ByPrintf(double v, char* out);
double ReadByStrtod(const char* text, size_t n);

}  // namespace decimal
