// A plain calculator of its own per test, with programs stored cell by cell, and a few codes
// by name for writing them.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>

#include "calculator_core.h"
#include "core_access.h"
#include "key_table.h"

// A few codes by name, for programs written in tests.
namespace code {
constexpr int Enter = 0x0E, Add = 0x10, Mul = 0x12, Square = 0x22, Sin = 0x1C;
constexpr int RunStop = 0x50, Goto = 0x51, Return = 0x52, Call = 0x53, Loop0 = 0x5D;
constexpr int Store(int r) { return 0x40 + r; }
constexpr int Recall(int r) { return 0x60 + r; }
constexpr int StoreIndirect(int r) { return 0xB0 + r; }
}  // namespace code

// Every field of the machine as text (doubles bit-exact), for comparing two machines.
inline std::string MachineText(const TCalcEngine& e) {
  std::string s;
  auto num = [&s](const char* name, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, " %s=%a", name, v);
    s += buf;
  };
  auto integer = [&s](const char* name, long long v) {
    s += ' ';
    s += name;
    s += '=' + std::to_string(v);
  };
  num("X", e.X);
  num("Y", e.Y);
  num("Z", e.Z);
  num("T", e.T);
  num("X1", e.X1);
  for (double r : e.Reg) num("R", r);
  for (int16_t c : e.Prog) integer("P", c);
  for (int r : e.RetStack) integer("RS", r);
  integer("PC", e.PC);
  integer("F", e.FShift);
  integer("K", e.KShift);
  integer("Mode", e.ProgMode);
  integer("RegOp", e.RegOp);
  integer("AddrDigits", e.AddrDigits);
  integer("Addr", e.Addr);
  integer("Jump", e.JumpState);
  integer("Entry", e.EntryState);
  integer("DecPos", e.DecPos);
  integer("Point", e.PointEntered);
  integer("Error", e.Error);
  integer("Running", e.Running);
  for (int8_t d : e.Digits) integer("D", d);
  return s;
}

class CoreFixture : public ::testing::Test {
 protected:
  // Stores codes from `at` on, as programming mode would.
  void Load(std::initializer_list<int> codes, int at = 0) {
    for (int code : codes) e.Prog[at++] = int16_t(code);
  }
  void Press(std::initializer_list<int> tags) {
    for (int t : tags) core.PressKey(t);
  }
  // С/П from automatic mode, then the run to its stop.
  int64_t StartAndRun(int64_t budget = 1000000) {
    core.PressKey(keys::RunStop);
    return core.RunToStop(budget);
  }

  TCalculatorCore core;
  TCalcEngine& e = TCoreAccess::Engine(core);
};
