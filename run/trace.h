// The trace: the last steps a program executed, kept in a ring buffer that is allocated once
// and then only overwritten, so that recording costs no allocation per step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "calc_engine.h"

// One executed step: where it ran, what it was, the stack after it and the registers and
// return stack entries it changed, with their new values.
struct TTraceStep {
  uint64_t Number;   // 1 for the first step recorded since the trace was cleared
  int32_t Step;      // PC the step ran at
  int16_t Code;      // the cell's contents
  bool AddressCell;  // the listing shows the cell as an address (it follows a jump code)
  uint16_t RegMask;  // bit i: Reg[i] changed
  uint8_t RetMask;   // bit i: RetStack[i] changed
  double X, Y, Z, T, X1;
  // The changed registers, lowest index first. A step changes at most two: an indirect store
  // modifies its address register and then stores into another.
  int8_t RegIndex[2];
  double RegValue[2];
  int32_t RetStack[TCalcEngine::RetDepth];  // after the step, read where RetMask says
};

class TTrace {
 public:
  static constexpr size_t Capacity = 100000;

  explicit TTrace(size_t capacity = Capacity);

  // The buffer is allocated at the first recording, not before: a calculator that never
  // traces does not carry it.
  void Reserve();
  void Clear();

  // Number of the newest step (0 when none), of the oldest step still kept, and how many
  // are kept.
  uint64_t Last() const { return last_; }
  uint64_t First() const { return last_ - Size() + 1; }
  size_t Size() const { return last_ < capacity_ ? size_t(last_) : capacity_; }
  size_t CapacityOf() const { return capacity_; }
  // The step of this number, or null when it was never recorded or has been overwritten.
  const TTraceStep* Find(uint64_t number) const;

  // Around one executed step: Before remembers what the step may change, After records it.
  void Before(const TCalcEngine& e);
  void After(const TCalcEngine& e);

 private:
  size_t capacity_;
  std::vector<TTraceStep> ring_;
  uint64_t last_ = 0;
  size_t head_ = 0;  // where the next step goes
  // The machine before the step being recorded.
  int32_t step_ = 0;
  int16_t code_ = 0;
  bool addressCell_ = false;
  double reg_[TCalcEngine::RegCount] = {};
  int32_t ret_[TCalcEngine::RetDepth] = {};
};
