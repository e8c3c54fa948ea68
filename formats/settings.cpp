/*
 * Fills the default key map from the key table and limits settings while still 64 bits wide, so a
 * huge number lands on a bound before the cast to int.
 */
#include "settings.h"

#include <algorithm>

TKeyMap DefaultKeyMap() {
  TKeyMap map{};
  for (int tag = 0; tag < KeyMapKeys; ++tag)
    map[tag] = {keys::Key(tag).PcKeys[0], keys::Key(tag).PcKeys[1]};
  return map;
}

int NotationChoice(long long value) { return value < 0 ? -1 : value > 1 ? 1 : int(value); }

int ClampSpeed(long long value) { return int(std::clamp<long long>(value, MinSpeed, MaxSpeed)); }

int ClampAngleUnit(long long value) { return int(std::clamp<long long>(value, 0, 2)); }

TSettings Clamped(TSettings settings) {
  settings.Speed = ClampSpeed(settings.Speed);
  settings.AngleUnit = ClampAngleUnit(settings.AngleUnit);
  return settings;
}

// Wraps instead of clamping: 65537 gives 1, -1 gives 65535.
uint16_t KeyCode(long long value) {
  return static_cast<uint16_t>(static_cast<unsigned long long>(value) & 0xFFFFu);
}
