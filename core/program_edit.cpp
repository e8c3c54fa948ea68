/*
 * Inserts and deletes steps by rebuilding the program from a copy of the old one. Two maps drive
 * each rebuild: one says where a step's cell and breakpoint go, the other what an address naming
 * that step names afterwards. Ranges are first widened to whole instructions, because the maps
 * rely on a code and its address byte moving together. Indirect transfers cannot be renumbered, so
 * their steps are listed in the result.
 */
#include "program_edit.h"

#include <algorithm>
#include <functional>

#include "opcodes.h"

namespace program_edit {

namespace {

// Where every step of the old program goes, and what an address naming it names afterwards.
using TStepMap = std::function<int(int)>;

// The old program's cells placed by `place` (a step that leaves memory or is deleted maps to -1),
// each address byte renumbered by `target`.
void Move(const TProgram& old, TProgram& out, const TStepMap& place, const TStepMap& target) {
  // Codes and address bytes are told apart in the old program, before anything moves.
  const TMarks codes = CodeCells(old.Cells.data());
  for (int step = 0; step < Steps; ++step) {
    const int to = place(step);
    if (to < 0 || to >= Steps) continue;
    int16_t cell = old.Cells[size_t(step)];
    if (program_cells::IsAddressByte(old.Cells.data(), codes, step)) {
      const int named = AddressStep(cell);
      // A target past the end is cut to 105. With two steps inserted at 10, a jump to 30 becomes
      // 32, one to 5 stays, and one to 104 would be 106 and becomes 105.
      if (named >= 0 && target(named) != named) cell = AddressByte(std::min(target(named), Steps));
    }
    out.Cells[size_t(to)] = cell;
    out.Breakpoints[size_t(to)] = old.Breakpoints[size_t(step)];
  }
}

}  // namespace

int InstructionStart(const int16_t* prog, int step) {
  // Step 0 has no cell before it, so it begins its own instruction. Steps outside memory are
  // clamped: -3 gives 0 and 200 gives 104.
  if (step <= 0 || step >= Steps) return std::clamp(step, 0, Steps - 1);
  return CodeCells(prog)[size_t(step)] ? step : step - 1;
}

bool IsIndirectTransfer(int code) {
  const ops::Handler h = ops::HandlerFor(code);
  return h != nullptr &&
         (h == ops::IndirectGoto || h == ops::IndirectCall || h == ops::IndirectJumpIfNotZero ||
          h == ops::IndirectJumpIfGE || h == ops::IndirectJumpIfLT || h == ops::IndirectJumpIfZero);
}

std::vector<int> IndirectSteps(const int16_t* prog) {
  const TMarks codes = CodeCells(prog);
  std::vector<int> steps;
  for (int step = 0; step < Steps; ++step)
    if (codes[size_t(step)] && IsIndirectTransfer(prog[step])) steps.push_back(step);
  return steps;
}

bool InsertLoses(const int16_t* prog, int count) {
  count = std::clamp(count, 0, Steps);
  return std::any_of(prog + Steps - count, prog + Steps, [](int16_t c) { return c != 0; });
}

TEditResult InsertSteps(TProgram& program, int at, const int16_t* cells, int count,
                        int sourceFirst) {
  TEditResult result;
  // The start is settled before the count, since the room left depends on it: at step 104 a count
  // of 5 becomes 1.
  at = InstructionStart(program.Cells.data(), at);
  count = std::clamp(count, 0, Steps - at);
  result.First = at;
  result.Count = count;
  result.Lost = InsertLoses(program.Cells.data(), count);

  const TProgram old = program;
  program = TProgram{};
  // One map serves both cells and addresses, so a jump to the insertion point follows the old
  // instruction: with one step inserted at 10, a jump to 10 becomes 11 and passes over the new
  // step.
  const auto shifted = [at, count](int step) { return step < at ? step : step + count; };
  Move(old, program, shifted, shifted);

  // The inserted cells: K НОП, or a copy whose jumps inside itself stay inside the copy.
  TCells block{};
  for (int i = 0; i < count; ++i) block[size_t(i)] = cells ? cells[i] : NopCode;
  // The block is decoded by itself from its first cell, so a copy should begin on a code, not on
  // an address byte.
  const TMarks blockCodes = CodeCells(block.data());
  for (int i = 0; i < count; ++i) {
    int16_t cell = block[size_t(i)];
    if (program_cells::IsAddressByte(block.data(), blockCodes, i)) {
      const int named = AddressStep(cell);
      if (named >= 0) {
        // For steps 20..24 inserted at 50, an address of 22 becomes 52, while 60 lies outside the
        // copy and moves to 65 with the rest.
        const bool inside = sourceFirst >= 0 && named >= sourceFirst && named < sourceFirst + count;
        const int now = inside ? at + (named - sourceFirst) : shifted(named);
        if (now != named) cell = AddressByte(std::min(now, Steps));
      }
    }
    program.Cells[size_t(at + i)] = cell;
  }
  result.Indirect = IndirectSteps(program.Cells.data());
  return result;
}

TEditResult DeleteSteps(TProgram& program, int first, int last) {
  TEditResult result;
  if (first > last) std::swap(first, last);
  first = InstructionStart(program.Cells.data(), first);
  last = std::clamp(last, first, Steps - 1);
  const TMarks codes = CodeCells(program.Cells.data());
  if (last + 1 < Steps && codes[size_t(last)] &&
      OperandOf(program.Cells[size_t(last)]) == TOperand::Address)
    ++last;  // the jump's address byte goes with it
  const int count = last - first + 1;
  result.First = first;
  result.Count = count;

  const TProgram old = program;
  program = TProgram{};
  // Deleting 10..12 drops those cells and their breakpoints; a jump to 11 then names 10 and a jump
  // to 20 names 17.
  Move(
      old, program,
      [=](int step) { return step < first ? step : step <= last ? -1 : step - count; },
      [=](int step) { return step < first ? step : step <= last ? first : step - count; });
  result.Indirect = IndirectSteps(program.Cells.data());
  return result;
}

std::string IndirectReportText(const std::vector<int>& steps) {
  std::string text;
  for (int step : steps) {
    if (!text.empty()) text += '\n';
    text += "шаг " + std::string(step < 10 ? "0" : "") + std::to_string(step) +
            ": косвенный переход, адрес не изменён";
  }
  return text;
}

}  // namespace program_edit
