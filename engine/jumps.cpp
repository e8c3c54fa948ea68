// С/П, В/О, the two-byte jumps, calls and loops completed by their address byte, and the
// one-byte indirect jumps and call.
#include <cmath>

#include "calc_engine.h"
#include "opcodes.h"

namespace {

enum PendingKind {
  kNone = 0,
  kGoto = 1,
  kIfNotZero = 2,
  kIfGreaterOrEqual = 3,
  kIfLess = 4,
  kIfZero = 5,
  kCall = 6,
  kLoop0 = 10,
  kLoop3 = 13,
};

// JumpState set by each pending-jump code.
int PendingKindOf(int code) {
  switch (code) {
    case 0x51:
      return kGoto;
    case 0x57:
      return kIfNotZero;
    case 0x59:
      return kIfGreaterOrEqual;
    case 0x5C:
      return kIfLess;
    case 0x5E:
      return kIfZero;
    case 0x53:
      return kCall;
    case 0x5D:
      return kLoop0;
    case 0x5B:
      return kLoop0 + 1;
    case 0x58:
      return kLoop0 + 2;
    case 0x5A:
      return kLoop3;
    default:
      return kNone;
  }
}

void PushReturn(TCalcEngine& e) {
  for (int i = TCalcEngine::RetDepth - 1; i > 0; --i) e.RetStack[i] = e.RetStack[i - 1];
  e.RetStack[0] = e.PC;
}

// Targets are stored less one: the run step advances PC after every code.
void TransferTo(TCalcEngine& e, int step) {
  e.PC = step - 1;
  e.Jumped = 1;
}

// PC for an indirect transfer: Reg[n] - 1 truncated toward zero. Beyond ±2e9 (and for
// infinities) the PC is held at ±2e9, NaN gives -2e9: all far outside the program memory, so a
// run stops, and with room left for the counter to be stepped without overflow.
int IndirectTarget(double reg) {
  constexpr double kLimit = 2e9;
  const double v = reg - 1;
  if (std::isnan(v) || v <= -kLimit) return -static_cast<int>(kLimit);
  if (v >= kLimit) return static_cast<int>(kLimit);
  return static_cast<int>(v);
}

void JumpThrough(TCalcEngine& e, int n) {
  e.PreModify(n);
  e.PC = IndirectTarget(e.Reg[n]);
  e.Jumped = 1;
}

// Shared by the four conditional indirect codes: the register is modified only on a jump.
void ConditionalJumpThrough(TCalcEngine& e, int code, bool jump) {
  if (jump) JumpThrough(e, ops::RegisterOf(code));
  e.EntryState = -1;
}

}  // namespace

namespace ops {

void RunStop(TCalcEngine& e, int) {
  e.Running = !e.Running;
  e.JumpState = kNone;
  e.AddrDigits = 0;
  e.EntryState = -1;
}

// A pop leaves the oldest element in place, so surplus returns keep yielding it.
void Return(TCalcEngine& e, int) {
  e.PC = e.RetStack[0];
  for (int i = 0; i < TCalcEngine::RetDepth - 1; ++i) e.RetStack[i] = e.RetStack[i + 1];
}

void PendingJump(TCalcEngine& e, int code) { e.JumpState = PendingKindOf(code); }

// Only the low byte counts, as a program cell holds one byte; its hex digits read as the tens
// and units of the step (0xA5 is step 105).
void AddressByte(TCalcEngine& e, int code) {
  const int byte = code & 0xFF;
  const int step = 10 * (byte >> 4) + (byte & 0xF);
  const double x = e.X;
  switch (e.JumpState) {
    case kGoto:
      TransferTo(e, step);
      break;
    case kIfNotZero:
      if (x == 0) TransferTo(e, step);
      break;
    case kIfGreaterOrEqual:
      if (x < 0) TransferTo(e, step);
      break;
    case kIfLess:
      if (x >= 0) TransferTo(e, step);
      break;
    case kIfZero:
      if (x != 0) TransferTo(e, step);
      break;
    case kCall:
      PushReturn(e);
      TransferTo(e, step);
      break;
    case kLoop0:
    case kLoop0 + 1:
    case kLoop0 + 2:
    case kLoop3: {
      double& counter = e.Reg[e.JumpState - kLoop0];
      counter -= 1;
      if (std::fabs(counter) > 1e-50) TransferTo(e, step);
      break;
    }
    default:
      break;
  }
  e.JumpState = kNone;
  e.EntryState = -1;
}

void IndirectJumpIfNotZero(TCalcEngine& e, int code) { ConditionalJumpThrough(e, code, e.X == 0); }
void IndirectJumpIfGE(TCalcEngine& e, int code) { ConditionalJumpThrough(e, code, e.X < 0); }
void IndirectJumpIfLT(TCalcEngine& e, int code) { ConditionalJumpThrough(e, code, e.X >= 0); }
void IndirectJumpIfZero(TCalcEngine& e, int code) { ConditionalJumpThrough(e, code, e.X != 0); }
void IndirectGoto(TCalcEngine& e, int code) { ConditionalJumpThrough(e, code, true); }

// The pushed PC is the step of this code, so the return lands on the step after it.
void IndirectCall(TCalcEngine& e, int code) {
  const int n = RegisterOf(code);
  e.PreModify(n);
  PushReturn(e);
  e.PC = IndirectTarget(e.Reg[n]);
  e.Jumped = 1;
  e.EntryState = -1;
}

}  // namespace ops
