#include "settings.h"

#include <algorithm>

TKeyMap DefaultKeyMap() {
  // Letters Q W E R T / A S D F G for the two top rows, keypad digits and operators for the
  // rest, with the main block's digits, point, minus and plus as second keys.
  return TKeyMap{{
      {81, 0},   {87, 0},    {69, 0},   {82, 0},  {84, 0},   // F ШГ→ ШГ← В/О С/П
      {65, 0},   {83, 0},    {68, 0},   {70, 0},  {71, 0},   // K П→X X→П БП ПП
      {103, 55}, {104, 56},  {105, 57}, {109, 0}, {111, 0},  // 7 8 9 − ÷
      {100, 52}, {101, 53},  {102, 54}, {107, 0}, {106, 0},  // 4 5 6 + ×
      {97, 49},  {98, 50},   {99, 51},  {220, 0}, {13, 0},   // 1 2 3 ↔ В↑
      {96, 48},  {110, 190}, {189, 0},  {187, 0}, {8, 46},   // 0 . /−/ ВП СХ
  }};
}

int NotationChoice(long long value) { return value < 0 ? -1 : value > 1 ? 1 : int(value); }

int ClampSpeed(long long value) { return int(std::clamp<long long>(value, MinSpeed, MaxSpeed)); }

int ClampAngleUnit(long long value) { return int(std::clamp<long long>(value, 0, 2)); }

// Wraps instead of clamping: 65537 becomes 1 and -1 becomes 65535.
uint16_t KeyCode(long long value) {
  return static_cast<uint16_t>(static_cast<unsigned long long>(value) & 0xFFFFu);
}
