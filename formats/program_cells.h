// How the cells of program memory read as instructions: which hold codes and which the address
// bytes of the jumps, calls, conditions and loops before them (OperandOf says which codes take
// one), and the step an address byte names. The editor, the listing's labels and their reader
// share it.
#pragma once

#include <bitset>
#include <cstdint>

#include "calc_engine.h"

namespace program_cells {

using TMarks = std::bitset<TCalcEngine::ProgSize>;

// The cells holding codes, read from step 00 on as a run does: the cell after a code whose
// operand is an address is that code's address byte.
TMarks CodeCells(const int16_t* prog);

// Whether step `step` holds the address byte of a code (by CodeCells).
bool IsAddressByte(const int16_t* prog, const TMarks& codes, int step);

// The step an address byte names (its hex digits as tens and units: 0x25 is 25, 0xA3 is 103);
// -1 when that is no step of program memory.
int AddressStep(int byte);

// The address byte of a step 0..159 (25 → 0x25, 103 → 0xA3).
int16_t AddressByte(int step);

}  // namespace program_cells
