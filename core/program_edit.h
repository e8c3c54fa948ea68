// Editing program memory beyond what the keys do: steps inserted and deleted with every direct
// jump, call, condition and loop still reaching the same instruction, and breakpoints moving
// with their steps. Pure functions over the 105 cells; the calculator applies them.
//
// Edits keep instructions whole: an edit that starts on an address byte starts on its jump's
// code instead, and a deletion that ends on a jump's code takes its address byte too, so no
// address byte is ever cut from its code (the cell after a code is read as its address only
// when the program reaches that code by running from step 00).
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "calc_engine.h"
#include "program_cells.h"

namespace program_edit {

constexpr int Steps = TCalcEngine::ProgSize;
constexpr int16_t NopCode = 0x54;  // K НОП: a step that does nothing

using TCells = std::array<int16_t, Steps>;
using TMarks = program_cells::TMarks;

struct TProgram {
  TCells Cells{};
  TMarks Breakpoints;
};

struct TEditResult {
  int First = 0;   // the first step inserted or deleted, after keeping instructions whole
  int Count = 0;   // steps inserted or deleted
  bool Lost = false;  // an insertion pushed a step holding anything but 00 off the end
  // Steps (as numbered after the edit) whose indirect jump, call or condition goes where a
  // register says: nothing could follow those.
  std::vector<int> Indirect;
};

using program_cells::AddressByte;
using program_cells::AddressStep;
using program_cells::CodeCells;
// The step where the instruction holding `step` begins.
int InstructionStart(const int16_t* prog, int step);
// Whether a code goes where a register says (K БП n, K ПП n and the indirect conditions).
bool IsIndirectTransfer(int code);
// The steps holding indirect transfers.
std::vector<int> IndirectSteps(const int16_t* prog);

// Whether inserting `count` steps would push a step holding anything but 00 off the end.
bool InsertLoses(const int16_t* prog, int count);

// `count` cells inserted before step `at` (0..104); nullptr inserts K НОП. Cells pushed past
// step 104 are lost, and so are breakpoints on them; a jump to a lost step names step 105
// (0xA5), where a run ends as it would have after the lost step. The inserted cells'
// own address bytes that name a step of `sourceFirst`..`sourceFirst + count - 1` (where they
// were copied from) name the same step of the inserted copy; every other address byte naming a
// step at or after `at` moves with it.
TEditResult InsertSteps(TProgram& program, int at, const int16_t* cells = nullptr, int count = 1,
                        int sourceFirst = -1);
// Steps `first`..`last` deleted; later steps move up, the end fills with 00. An address byte
// that named a deleted step names the step that took its place.
TEditResult DeleteSteps(TProgram& program, int first, int last);

// «шаг 40: косвенный переход, адрес не изменён», one line each; empty when there are none.
std::string IndirectReportText(const std::vector<int>& steps);

}  // namespace program_edit
