// Helpers that keep engine tests readable: press keys by their face legends, load a program
// from a list of codes, record what the engine asked of the outside.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "calc_engine.h"
#include "key_names.h"

// Records every hook call; the angle switch position is set by the test.
struct HookRecorder {
  int refreshes = 0;
  int fills = 0;
  int views = 0;
  std::vector<int> saved;  // every value given to SetSaved, in order
  int angle = 0;

  void Wire(TCalcEngine& e) {
    e.Hooks.Refresh = [this] { ++refreshes; };
    e.Hooks.FillAll = [this] { ++fills; };
    e.Hooks.RefreshView = [this] { ++views; };
    e.Hooks.SetSaved = [this](int v) { saved.push_back(v); };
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
    if (c == TCalcEngine::Blank) s += '_';
    else if (i == 8 && c == TCalcEngine::MinusSign) s += '-';
    else if (c >= 0 && c <= 9) s += static_cast<char>('0' + c);
    else s += '?';
    if (i == e.DecPos && i < 8) s += '.';
  }
  return s;
}
