/*
 * Records executed steps in a ring whose slots are reused once capacity_ is reached. Before and
 * After must bracket the same step: the first copies the registers and return stack, the second
 * stores what differs from the copy. Find can compute a slot from a step number because last_ and
 * head_ advance together and Clear zeroes both.
 */
#include "trace.h"

#include <cstring>

#include "listing_glyphs.h"

namespace {

// Bit for bit, so that a NaN that stays NaN is no change and -0 after +0 is one.
bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

// At least one slot, because Find divides by the capacity.
TTrace::TTrace(size_t capacity) : capacity_(capacity ? capacity : 1) {}

void TTrace::Reserve() {
  if (ring_.size() != capacity_) ring_.resize(capacity_);
}

void TTrace::Clear() {
  last_ = 0;
  head_ = 0;
}

const TTraceStep* TTrace::Find(uint64_t number) const {
  if (number == 0 || number > last_ || number < First() || ring_.empty()) return nullptr;
  // With a capacity of 3, step 5 is in slot (5 - 1) % 3 = 1, where step 2 was.
  return &ring_[size_t((number - 1) % capacity_)];
}

void TTrace::Before(const TCalcEngine& e) {
  step_ = e.PC;
  code_ = e.PCInRange() ? e.Prog[e.PC] : 0;
  addressCell_ = listing::IsAddressCell(e.Prog, e.PC);
  std::memcpy(reg_, e.Reg, sizeof reg_);
  for (int i = 0; i < TCalcEngine::RetDepth; ++i) ret_[i] = e.RetStack[i];
}

void TTrace::After(const TCalcEngine& e) {
  if (ring_.empty()) Reserve();
  ++last_;
  TTraceStep& s = ring_[head_];
  if (++head_ == capacity_) head_ = 0;
  s.Number = last_;
  s.Step = step_;
  s.Code = code_;
  s.AddressCell = addressCell_;
  s.X = e.X;
  s.Y = e.Y;
  s.Z = e.Z;
  s.T = e.T;
  s.X1 = e.X1;
  s.RegMask = 0;
  int changed = 0;
  // Most steps change no register: one comparison of the whole set settles those.
  const bool regsSame = std::memcmp(reg_, e.Reg, sizeof reg_) == 0;
  for (int i = 0; i < TCalcEngine::RegCount && !regsSame; ++i) {
    if (Same(reg_[i], e.Reg[i])) continue;
    s.RegMask = uint16_t(s.RegMask | (1u << i));
    // RegMask marks each change, but there is room for two values.
    if (changed < 2) {
      s.RegIndex[changed] = int8_t(i);
      s.RegValue[changed] = e.Reg[i];
      ++changed;
    }
  }
  s.RetMask = 0;
  for (int i = 0; i < TCalcEngine::RetDepth; ++i) {
    s.RetStack[i] = e.RetStack[i];
    if (ret_[i] != e.RetStack[i]) s.RetMask = uint8_t(s.RetMask | (1u << i));
  }
}
