/*
 * Walks program memory to tell codes from address bytes, and converts between steps and address
 * bytes.
 */
#include "program_cells.h"

#include "opcodes.h"

namespace program_cells {

TMarks CodeCells(const int16_t* prog) {
  TMarks codes;
  for (int step = 0; step < TCalcEngine::ProgSize; ++step) {
    codes[size_t(step)] = true;
    // The skipped cell stays unmarked whatever it holds; after the last step this only ends the
    // loop.
    if (OperandOf(prog[step]) == TOperand::Address) ++step;  // its address byte
  }
  return codes;
}

bool IsAddressByte(const int16_t* prog, const TMarks& codes, int step) {
  return step > 0 && step < TCalcEngine::ProgSize && codes[size_t(step - 1)] &&
         OperandOf(prog[step - 1]) == TOperand::Address;
}

int AddressStep(int byte) {
  if (byte < 0 || byte > 0xFF) return -1;
  // The low digit may pass 9: 0x1F gives 25, as 0x25 does.
  const int step = 10 * (byte >> 4) + (byte & 0xF);
  return step < TCalcEngine::ProgSize ? step : -1;
}

int16_t AddressByte(int step) { return int16_t(((step / 10) << 4) | (step % 10)); }

}  // namespace program_cells
