// The window's settings that travel in every program file: key notation, hex-digit display,
// the PC key map, the run speed and the angle switch. Plain data; the window applies it to
// its controls.
#pragma once

#include <array>
#include <cstdint>

#include "key_table.h"

// Two PC key codes per calculator key, indexed by the key's Tag (column + 5 * row). A code is
// a Windows virtual-key code in the low byte, plus 8192 for Shift, 16384 for Ctrl and 32768 for
// Alt; 0 means no key.
constexpr int KeyMapKeys = keys::Count;
using TKeyMap = std::array<std::array<uint16_t, 2>, KeyMapKeys>;

// The map the program starts with, from the key table: Q W E R T / A S D F G for the two top
// rows, keypad digits and operators for the rest, the main block's keys as second keys.
TKeyMap DefaultKeyMap();

constexpr int MinSpeed = 0;  // milliseconds per program step; 0 runs at idle time
constexpr int MaxSpeed = 5000;
constexpr int StartSpeed = 10;

struct TSettings {
  // The chosen item of the two notation groups: 0 standard, 1 alternative, -1 none chosen
  // (a file held a negative value: the window then keeps the legends it shows).
  int KeyNotation = 0;
  int HexDisplay = 0;
  TKeyMap KeyMap = DefaultKeyMap();
  int Speed = StartSpeed;  // MinSpeed .. MaxSpeed
  int AngleUnit = 0;       // 0 radians, 1 grads, 2 degrees
};

// How a value read from a file becomes a setting.
int NotationChoice(long long value);  // below 0 -> -1 (none chosen), above 1 -> 1
int ClampSpeed(long long value);      // into MinSpeed .. MaxSpeed
int ClampAngleUnit(long long value);  // into 0 .. 2
uint16_t KeyCode(long long value);    // the low 16 bits
// The record with its speed and angle unit brought into range, as a machine takes it.
TSettings Clamped(TSettings settings);
