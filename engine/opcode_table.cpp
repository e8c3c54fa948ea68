/*
 * Maps a code to the handler that carries it out and to the kind of operand it takes. A short list
 * of ranges is unrolled at compile time into a table of 256 entries, which HandlerFor and
 * OperandOf index after a bounds check. Both answers come from the same row, so an operation is
 * described in one place.
 */
#include <array>

#include "opcodes.h"

namespace ops {
namespace {

constexpr TOperand kReg = TOperand::Register;
constexpr TOperand kAddr = TOperand::Address;

// Both ends count. The codes of a range share one handler, which can tell them apart by the code
// it is passed, as Digit does.
struct Range {
  int first;
  int last;
  Handler handler;
  TOperand operand = TOperand::None;
};

// Codes not listed here are ignored: 0x1F, 0x27..0x29, 0x2B..0x2F, 0x37..0x3A (K ∧ ∨ ⊕ ИНВ),
// 0x3C..0x3F, 0x4F, 0x54 (K НОП), 0x55, 0x56, 0x5F, 0x6F, 0x7F ... 0xDF and 0xEF..0xFF.
constexpr Range kRanges[] = {
    {0x00, 0x09, Digit},          {0x0A, 0x0A, Point},
    {0x0B, 0x0B, ChangeSign},     {0x0C, 0x0C, EnterExponent},
    {0x0D, 0x0D, ClearX},         {0x0E, 0x0E, Enter},
    {0x0F, 0x0F, LastX},          {0x10, 0x10, Add},
    {0x11, 0x11, Subtract},       {0x12, 0x12, Multiply},
    {0x13, 0x13, Divide},         {0x14, 0x14, Swap},
    {0x15, 0x15, Pow10},          {0x16, 0x16, Exp},
    {0x17, 0x17, Lg},             {0x18, 0x18, Ln},
    {0x19, 0x19, ArcSin},         {0x1A, 0x1A, ArcCos},
    {0x1B, 0x1B, ArcTan},         {0x1C, 0x1C, Sin},
    {0x1D, 0x1D, Cos},            {0x1E, 0x1E, Tan},
    {0x20, 0x20, Pi},             {0x21, 0x21, Sqrt},
    {0x22, 0x22, Square},         {0x23, 0x23, Reciprocal},
    {0x24, 0x24, Power},          {0x25, 0x25, Rotate},
    {0x26, 0x26, DegMinToDeg},    {0x2A, 0x2A, DegToDegMinSec},
    {0x30, 0x30, DegMinSecToDeg}, {0x31, 0x31, Abs},
    {0x32, 0x32, Signum},         {0x33, 0x33, DegToDegMin},
    {0x34, 0x34, IntPart},        {0x35, 0x35, FracPart},
    {0x36, 0x36, Max},            {0x3B, 0x3B, Random},
    {0x40, 0x4E, Store, kReg},
    {0x50, 0x50, RunStop},
    {0x51, 0x51, PendingJump, kAddr},
    {0x52, 0x52, Return},
    {0x53, 0x53, PendingJump, kAddr},
    {0x57, 0x5E, PendingJump, kAddr},
    {0x60, 0x6E, Recall, kReg},
    {0x70, 0x7E, IndirectJumpIfNotZero, kReg},
    {0x80, 0x8E, IndirectGoto, kReg},
    {0x90, 0x9E, IndirectJumpIfGE, kReg},
    {0xA0, 0xAE, IndirectCall, kReg},
    {0xB0, 0xBE, IndirectStore, kReg},
    {0xC0, 0xCE, IndirectJumpIfLT, kReg},
    {0xD0, 0xDE, IndirectRecall, kReg},
    {0xE0, 0xEE, IndirectJumpIfZero, kReg},
};

// A register range spans registers 0..14 (a low nibble of F names none). That only the pending
// jumps take an address is checked by running every code (tests/engine/operand_test.cpp).
constexpr bool RegisterRangesWhole() {
  // Compares low hex digits, as in 0x60 and 0x6E. The key decoder builds RegOp * 16 + reg with reg
  // up to 14, so a shorter range would leave some registers without a handler.
  for (const Range& r : kRanges)
    if (r.operand == kReg && ((r.first & 0xF) != 0x0 || (r.last & 0xF) != 0xE)) return false;
  return true;
}
static_assert(RegisterRangesWhole(), "a register range spans registers 0..14");

struct TCodeInfo {
  Handler handler = nullptr;
  TOperand operand = TOperand::None;
};

// Entries start out empty and rows fill them in order, so a later overlapping row would win. A row
// reaching past 0xFF would not compile, since the index is evaluated in a constant expression.
constexpr std::array<TCodeInfo, 256> BuildTable() {
  std::array<TCodeInfo, 256> table{};
  for (const Range& r : kRanges)
    for (int code = r.first; code <= r.last; ++code) table[code] = {r.handler, r.operand};
  return table;
}

constexpr std::array<TCodeInfo, 256> kTable = BuildTable();

}  // namespace

Handler HandlerFor(int code) {
  // An unlisted code gives nullptr as well, so the two cases look alike to the caller.
  if (code < 0 || code > 0xFF) return nullptr;
  return kTable[code].handler;
}

}  // namespace ops

TOperand OperandOf(int code) {
  // The listing passes signed cells as they are, so a negative one has to be caught before it
  // becomes an index.
  if (code < 0 || code > 0xFF) return TOperand::None;
  return ops::kTable[code].operand;
}
