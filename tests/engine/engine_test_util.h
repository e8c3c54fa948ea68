// Helpers that keep engine tests readable: press keys by their face legends, load a program
// from a list of codes, record what the engine asked of the outside.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "calc_engine.h"
#include "key_table.h"

// Records every hook call; the angle switch position is set by the test.
struct HookRecorder {
  int refreshes = 0;
  int fills = 0;
  std::vector<int> saved;  // every value given to SetSaved, in order
  int angle = 0;
  // Every hook call in order: "saved0"/"saved1", "fill", "refresh".
  std::vector<std::string> calls;

  void Wire(TCalcEngine& e) {
    e.Hooks.Refresh = [this] { ++refreshes; calls.push_back("refresh"); };
    e.Hooks.FillAll = [this] { ++fills; calls.push_back("fill"); };
    e.Hooks.SetSaved = [this](int v) {
      saved.push_back(v);
      calls.push_back("saved" + std::to_string(v));
    };
    e.Hooks.AngleUnit = [this] { return angle; };
  }
};

// Presses keys named by their faces ("7", "В↑", "F", "ПП", ...). An unknown name fails the test.
inline void Press(TCalcEngine& e, std::initializer_list<const char*> faces) {
  for (const char* face : faces) {
    const int tag = keys::TagOfFace(face);
    ASSERT_GE(tag, 0) << "no key with face " << face;
    e.DecodeKey(tag);
  }
}

// The same for a stored list of faces (test tables keep vectors: an initializer_list member
// of a table row would dangle).
inline void Press(TCalcEngine& e, const std::vector<const char*>& faces) {
  for (const char* face : faces) {
    const int tag = keys::TagOfFace(face);
    ASSERT_GE(tag, 0) << "no key with face " << face;
    e.DecodeKey(tag);
  }
}

// Stores codes into Prog starting at step `start`.
inline void LoadProgram(TCalcEngine& e, std::initializer_list<int> codes, int start = 0) {
  int step = start;
  for (int code : codes) e.Prog[step++] = static_cast<int16_t>(code);
}

// The display register as text: digits, '_' for blank, '-' for the exponent minus, with the
// point after cell DecPos, e.g. "12.5_____|___" for 12.5.
inline std::string DisplayText(const TCalcEngine& e) {
  std::string s;
  for (int i = 0; i < TCalcEngine::DigitCount; ++i) {
    const int c = e.Digits[i];
    if (i == 8) s += '|';
    if (c == symbols::Blank) s += '_';
    else if (i == 8 && c == symbols::Minus) s += '-';
    else if (c >= 0 && c <= 9) s += static_cast<char>('0' + c);
    else s += '?';
    if (i == e.DecPos && i < 8) s += '.';
  }
  return s;
}

// Starts a run at `start` and calls RunStep until the run stops or `max_steps` cells have run
// (the last instruction may pass the bound by its address byte). Returns the cells executed (a
// RunStep that only finds PC outside the memory and stops executes none).
inline int RunFrom(TCalcEngine& e, int start = 0, int max_steps = 10000) {
  e.PC = start;
  e.Running = 1;
  int executed = 0;
  while (executed < max_steps && e.Running) executed += e.RunStep();
  return executed;
}

// Loads `codes` at step 0 and runs them from step 0 to their stop (bounded).
inline int RunProgram(TCalcEngine& e, std::initializer_list<int> codes, int max_steps = 10000) {
  LoadProgram(e, codes);
  return RunFrom(e, 0, max_steps);
}

// Names of the machine fields that differ between two engines, Error left out; empty when the
// machines are alike. Doubles compare bit for bit, so NaN equals NaN and -0 differs from 0.
inline std::string MachineDifferences(const TCalcEngine& a, const TCalcEngine& b) {
  std::string diff;
  auto same_double = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  auto note = [&diff](bool same, const std::string& name) {
    if (!same) diff += name + " ";
  };
  for (int i = 0; i < TCalcEngine::RegCount; ++i)
    note(same_double(a.Reg[i], b.Reg[i]), "Reg[" + std::to_string(i) + "]");
  note(same_double(a.X1, b.X1), "X1");
  note(same_double(a.X, b.X), "X");
  note(same_double(a.Y, b.Y), "Y");
  note(same_double(a.Z, b.Z), "Z");
  note(same_double(a.T, b.T), "T");
  note(std::equal(std::begin(a.Prog), std::end(a.Prog), std::begin(b.Prog)), "Prog");
  note(std::equal(std::begin(a.RetStack), std::end(a.RetStack), std::begin(b.RetStack)),
       "RetStack");
  note(std::equal(std::begin(a.Digits), std::end(a.Digits), std::begin(b.Digits)), "Digits");
  note(a.PC == b.PC, "PC");
  note(a.FShift == b.FShift, "FShift");
  note(a.KShift == b.KShift, "KShift");
  note(a.ProgMode == b.ProgMode, "ProgMode");
  note(a.RegOp == b.RegOp, "RegOp");
  note(a.AddrDigits == b.AddrDigits, "AddrDigits");
  note(a.Running == b.Running, "Running");
  note(a.Addr == b.Addr, "Addr");
  note(a.JumpState == b.JumpState, "JumpState");
  note(a.EntryState == b.EntryState, "EntryState");
  note(a.DecPos == b.DecPos, "DecPos");
  note(a.PointEntered == b.PointEntered, "PointEntered");
  return diff;
}
