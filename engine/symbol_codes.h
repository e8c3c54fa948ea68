// The symbol codes of the indicator cells: indexes into the symbol list every cell carries
// (the indicator driver builds it). The engine's display register holds them and the driver
// selects them, so each is named here once.
#pragma once

#include <cstdint>

namespace symbols {

// 0..15 are the hex digits' shapes, 0..9 the digits themselves.
constexpr int8_t E = 14;  // hex digit E, also the first letter of the error word
constexpr int8_t F = 15;  // hex digit F, shown in every cell while a step runs

// Nothing lit. (The list ends in two blanks, 16 and 17; only this one is selected.)
constexpr int8_t Blank = 16;

// A sign cell (the first, and the exponent's) has only the middle bar, so a code shows the
// minus or nothing there.
constexpr int8_t Minus = 8;   // the digit 8, whose middle bar is the minus
constexpr int8_t NoSign = 0;  // the digit 0, which has no middle bar

}  // namespace symbols
