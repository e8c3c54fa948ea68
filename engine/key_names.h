// Names of the 30 calculator keys by Tag (column + 5 * row), as printed on their faces in the
// standard notation. Used by tests, tools and help to name keys in a readable way.
#pragma once

namespace keys {

constexpr int Count = 30;

enum Tag : int {
  F = 0, StepForward = 1, StepBack = 2, Return = 3, RunStop = 4,
  K = 5, Recall = 6, Store = 7, Goto = 8, Call = 9,
  D7 = 10, D8 = 11, D9 = 12, Minus = 13, Divide = 14,
  D4 = 15, D5 = 16, D6 = 17, Plus = 18, Multiply = 19,
  D1 = 20, D2 = 21, D3 = 22, Swap = 23, Enter = 24,
  D0 = 25, Point = 26, ChangeSign = 27, Exponent = 28, Clear = 29,
};

// UTF-8 face legends, index = Tag.
constexpr const char* Faces[Count] = {
    "F", "ШГ→", "ШГ←", "В/О", "С/П",
    "K", "П→X", "X→П", "БП",  "ПП",
    "7", "8",   "9",   "−",   "÷",
    "4", "5",   "6",   "+",   "×",
    "1", "2",   "3",   "↔",   "В↑",
    "0", ".",   "/−/", "ВП",  "СХ",
};

// Tag of the key with this face legend, or -1.
inline int TagOfFace(const char* face) {
  for (int t = 0; t < Count; ++t) {
    const char* a = Faces[t];
    const char* b = face;
    while (*a && *a == *b) { ++a; ++b; }
    if (*a == 0 && *b == 0) return t;
  }
  return -1;
}

}  // namespace keys
