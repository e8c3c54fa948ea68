// The key decoder: one press of a calculator key, by its Tag (column + 5 * row), becomes an
// opcode for Execute or a direct action on the machine. It keeps the state that spans presses:
// F and K shifts, a register operation awaiting its register, a two-digit address. Which of
// them a code waits for is the code's operand in the opcode table.
#include <cstdint>

#include "calc_engine.h"
#include "key_table.h"
#include "opcodes.h"

namespace {

enum class Act : uint8_t {
  None,         // nothing (F CF)
  Code,         // the code `value`, and then the keys of its operand (KeyCode)
  ShiftF,       // FShift := 1 (also: F or K pressed while F is pending)
  ShiftK,       // KShift := 1 (also: keys without a K legend pressed while K is pending)
  StepForward,  // ШГ→
  StepBack,     // ШГ←
  ReturnKey,    // В/О: stored in programming mode, PC := 0 in automatic mode
  CallKey,      // ПП: stored with its address in programming mode, single step in automatic
  SetAuto,      // F АВТ
  SetProgram,   // F ПРГ
};

struct KeyAction {
  Act act;
  int value;
};

using KeyTable = KeyAction[keys::Count];

// A register operation stands as its code for register 0.
constexpr KeyAction C(int code) { return {Act::Code, code}; }
constexpr KeyAction Do(Act act) { return {act, 0}; }

// Rows top to bottom, five keys each, left to right.
// clang-format off
constexpr KeyTable kUnshifted = {
    Do(Act::ShiftF), Do(Act::StepForward), Do(Act::StepBack), Do(Act::ReturnKey), C(0x50),
    Do(Act::ShiftK), C(0x60),              C(0x40),           C(0x51),            Do(Act::CallKey),
    C(0x07),         C(0x08),              C(0x09),           C(0x11),            C(0x13),
    C(0x04),         C(0x05),              C(0x06),           C(0x10),            C(0x12),
    C(0x01),         C(0x02),              C(0x03),           C(0x14),            C(0x0E),
    C(0x00),         C(0x0A),              C(0x0B),           C(0x0C),            C(0x0D),
};

// Yellow legends: conditions and loops, functions, the mode keys.
constexpr KeyTable kShiftF = {
    Do(Act::ShiftF), C(0x5C), C(0x5E),          C(0x59),             C(0x57),
    Do(Act::ShiftF), C(0x5D), C(0x5B),          C(0x58),             C(0x5A),
    C(0x1C),         C(0x1D), C(0x1E),          C(0x21),             C(0x23),
    C(0x19),         C(0x1A), C(0x1B),          C(0x20),             C(0x22),
    C(0x16),         C(0x17), C(0x18),          C(0x24),             C(0x0F),
    C(0x15),         C(0x25), Do(Act::SetAuto), Do(Act::SetProgram), Do(Act::None),
};

// Cyan legends; rows 0 and 1 give the indirect register operations.
constexpr KeyTable kShiftK = {
    Do(Act::ShiftK), C(0xC0),         C(0xE0), C(0x90),         C(0x70),
    Do(Act::ShiftK), C(0xD0),         C(0xB0), C(0x80),         C(0xA0),
    C(0x34),         C(0x35),         C(0x36), Do(Act::ShiftK), Do(Act::ShiftK),
    C(0x31),         C(0x32),         C(0x33), C(0x26),         Do(Act::ShiftK),
    Do(Act::ShiftK), Do(Act::ShiftK), C(0x2A), C(0x30),         C(0x3B),
    C(0x54),         C(0x37),         C(0x38), C(0x39),         C(0x3A),
};

// clang-format on

// Value of a digit key 0..9, or -1.
int DigitOfKey(int tag) {
  const int digit = keys::Key(tag).AddressDigit;
  return digit <= 9 ? digit : -1;
}

constexpr int LastStep = TCalcEngine::ProgSize - 1;

// The step keys move PC by one and bring it back into the program memory, so stepping never
// leaves it: ШГ← at 0 stays at 0, ШГ→ at 104 stays at 104, and a PC outside (run past the end,
// jumped out) comes back to the nearest end. Computed wide so no PC value can overflow.
int StepClamped(int pc, int delta) {
  const long long next = static_cast<long long>(pc) + delta;
  if (next < 0) return 0;
  if (next > LastStep) return LastStep;
  return static_cast<int>(next);
}

// A code from the key tables. A register operation waits for its register key and an address
// code is stored or executed with the two address digits still to come; anything else is
// keyed at once.
void KeyCode(TCalcEngine& e, int code) {
  switch (OperandOf(code)) {
    case TOperand::Register:
      e.RegOp = code >> 4;
      break;
    case TOperand::Address:
      e.AddrDigits = 2;
      e.Execute(code);
      break;
    case TOperand::None:
      e.ExecuteKeyed(code);
      break;
  }
}

}  // namespace

void TCalcEngine::DecodeKey(int tag) {
  if (tag < 0 || tag >= keys::Count) return;

  NotifySaved(0);
  Error = 0;
  const bool idle = AddrDigits == 0 && RegOp == 0 && !FShift && !KShift;
  if (Running && idle && tag == keys::RunStop) {
    // С/П during a run only stops it: PC stays on the next step, so a further С/П goes on from
    // there. Were 0x50 executed, it would start the run again.
    Running = 0;
    NotifyRefresh();
    return;
  }
  if (tag != keys::Clear) Running = 0;  // СХ alone leaves a run going

  if (AddrDigits == 2) {
    // First address digit; the point stands for the hex digit A (steps 100..104). Any other
    // key uses up the position and leaves Addr as the last address assembled.
    AddrDigits = 1;
    const int digit = keys::Key(tag).AddressDigit;
    if (digit >= 0) Addr = digit * 16;
  } else if (AddrDigits == 1) {
    AddrDigits = 0;
    const int digit = DigitOfKey(tag);
    if (digit > 0) Addr += digit;
    // In automatic mode a jump taken lands on its address: after БП 2 3 PC stands at 23.
    ExecuteKeyed(Addr);
  } else if (RegOp != 0) {
    // Only a register key completes the operation; every other key is ignored.
    const int reg = keys::Key(tag).Register;
    if (reg >= 0) {
      ExecuteKeyed(RegOp * 16 + reg);
      RegOp = 0;
    }
  } else {
    const KeyAction* table = kUnshifted;
    if (FShift) {
      FShift = 0;
      NotifyFillAll();
      table = kShiftF;
    } else if (KShift) {
      KShift = 0;
      table = kShiftK;
    }
    const KeyAction& action = table[tag];
    switch (action.act) {
      case Act::None:
        break;
      case Act::Code:
        KeyCode(*this, action.value);
        break;
      case Act::ShiftF:
        FShift = 1;
        break;
      case Act::ShiftK:
        KShift = 1;
        break;
      case Act::StepForward:
        PC = StepClamped(PC, +1);
        break;
      case Act::StepBack:
        PC = StepClamped(PC, -1);
        break;
      case Act::ReturnKey:
        if (ProgMode)
          KeyCode(*this, 0x52);
        else
          PC = 0;
        break;
      case Act::CallKey:
        if (ProgMode) {
          KeyCode(*this, 0x53);
        } else {
          // The single step: one whole instruction, a jump with its address byte, so that the
          // next key is never taken for the address. Nothing runs while PC lies outside the
          // program memory (PC stays there); a stepped С/П never starts a run.
          StepInstruction();
          Running = 0;
        }
        break;
      case Act::SetAuto:
        ProgMode = 0;
        break;
      case Act::SetProgram:
        ProgMode = 1;
        break;
    }
  }

  NotifyRefresh();
}
