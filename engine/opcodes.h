// The operations behind the opcodes, one function per operation, and the table that maps every
// code 0x00..0xFF to one of them (or to nothing: an ignored code) and to its operand. Execute
// looks codes up here; the key decoder, the listing, its reader and writer and the breakpoints
// ask OperandOf, so that what follows a code is written down once, beside the code.
#pragma once

class TCalcEngine;

// What a code takes besides itself.
enum class TOperand {
  // Nothing (ignored codes and anything outside 0x00..0xFF too).
  None,
  // A register 0..14 named by the code's low nibble: X→П n, П→X n and the indirect K codes.
  // Keying presses the operation's keys, then the register's key, and stores one cell.
  Register,
  // An address byte in the next cell: БП, ПП and the F conditions and loops. Keying stores the
  // code, then the two address digits typed after it as the next cell.
  Address,
};

// The operand of any int; None outside 0x00..0xFF.
TOperand OperandOf(int code);

namespace ops {

// Every handler receives the whole code, so that one handler serves a range (digits,
// register codes) by its low nibble.
using Handler = void (*)(TCalcEngine& e, int code);

// Number entry, 0x00..0x0D (number_entry.cpp).
void Digit(TCalcEngine& e, int code);        // 0x00..0x09
void Point(TCalcEngine& e, int code);        // 0x0A
void ChangeSign(TCalcEngine& e, int code);   // 0x0B  /−/
void EnterExponent(TCalcEngine& e, int code);// 0x0C  ВП
void ClearX(TCalcEngine& e, int code);       // 0x0D  СХ

// Stack, arithmetic and functions, 0x0E..0x3B (arithmetic.cpp, functions.cpp).
void Enter(TCalcEngine& e, int code);        // 0x0E  В↑
void LastX(TCalcEngine& e, int code);        // 0x0F  F Bx
void Add(TCalcEngine& e, int code);          // 0x10
void Subtract(TCalcEngine& e, int code);     // 0x11
void Multiply(TCalcEngine& e, int code);     // 0x12
void Divide(TCalcEngine& e, int code);       // 0x13
void Swap(TCalcEngine& e, int code);         // 0x14  ↔
void Pow10(TCalcEngine& e, int code);        // 0x15
void Exp(TCalcEngine& e, int code);          // 0x16
void Lg(TCalcEngine& e, int code);           // 0x17
void Ln(TCalcEngine& e, int code);           // 0x18
void ArcSin(TCalcEngine& e, int code);       // 0x19
void ArcCos(TCalcEngine& e, int code);       // 0x1A
void ArcTan(TCalcEngine& e, int code);       // 0x1B
void Sin(TCalcEngine& e, int code);          // 0x1C
void Cos(TCalcEngine& e, int code);          // 0x1D
void Tan(TCalcEngine& e, int code);          // 0x1E
void Pi(TCalcEngine& e, int code);           // 0x20
void Sqrt(TCalcEngine& e, int code);         // 0x21
void Square(TCalcEngine& e, int code);       // 0x22
void Reciprocal(TCalcEngine& e, int code);   // 0x23
void Power(TCalcEngine& e, int code);        // 0x24  F xʸ
void Rotate(TCalcEngine& e, int code);       // 0x25  F ⟳
void DegMinToDeg(TCalcEngine& e, int code);  // 0x26  K →°′
void DegToDegMinSec(TCalcEngine& e, int code); // 0x2A K ←°′″
void DegMinSecToDeg(TCalcEngine& e, int code); // 0x30 K →°′″
void Abs(TCalcEngine& e, int code);          // 0x31
void Signum(TCalcEngine& e, int code);       // 0x32  K ЗН
void DegToDegMin(TCalcEngine& e, int code);  // 0x33  K ←°′
void IntPart(TCalcEngine& e, int code);      // 0x34  K [x]
void FracPart(TCalcEngine& e, int code);     // 0x35  K {x}
void Max(TCalcEngine& e, int code);          // 0x36
void Random(TCalcEngine& e, int code);       // 0x3B  K СЧ

// Registers, jumps and subroutines, 0x40..0xEE (registers.cpp, jumps.cpp).
void Store(TCalcEngine& e, int code);        // 0x40..0x4E  X→П n
void RunStop(TCalcEngine& e, int code);      // 0x50  С/П
void Return(TCalcEngine& e, int code);       // 0x52  В/О
void PendingJump(TCalcEngine& e, int code);  // 0x51, 0x53, 0x57..0x5E: await the address byte
void Recall(TCalcEngine& e, int code);       // 0x60..0x6E  П→X n
void IndirectJumpIfNotZero(TCalcEngine& e, int code);  // 0x70..0x7E
void IndirectGoto(TCalcEngine& e, int code);           // 0x80..0x8E
void IndirectJumpIfGE(TCalcEngine& e, int code);       // 0x90..0x9E
void IndirectCall(TCalcEngine& e, int code);           // 0xA0..0xAE
void IndirectStore(TCalcEngine& e, int code);          // 0xB0..0xBE
void IndirectJumpIfLT(TCalcEngine& e, int code);       // 0xC0..0xCE
void IndirectRecall(TCalcEngine& e, int code);         // 0xD0..0xDE
void IndirectJumpIfZero(TCalcEngine& e, int code);     // 0xE0..0xEE

// The address byte that completes a pending jump, call or loop (any code while JumpState != 0).
void AddressByte(TCalcEngine& e, int code);

// The handler of each code 0x00..0xFF; nullptr marks an ignored code.
Handler HandlerFor(int code);

// The register a code with a Register operand names.
inline int RegisterOf(int code) { return code & 0xF; }

}  // namespace ops
