/*
 * Works out what the face's constants leave to be computed: a key's ink from its tag and row, the
 * halo from the ink's brightness, and the names of registers and help sections. Lookups that find
 * nothing give an empty string or 0.
 */
#include "face_table.h"

#include <array>
#include <string>

#include "key_table.h"

namespace face {

uint32_t FaceInk(int tag) {
  if (tag == keys::F) return ink::Yellow;
  if (tag == keys::K) return ink::Cyan;
  if (tag == keys::Clear) return ink::Red;
  return keys::Key(tag).Row <= 1 ? ink::White : ink::Black;
}

THalo HaloOf(uint32_t ink) {
  const int r = int(ink >> 16) & 0xFF, g = int(ink >> 8) & 0xFF, b = int(ink) & 0xFF;
  // Yellow comes to 215 and cyan to 167, both past 160, so they get the dark halo; red comes to 87
  // and takes the light one by its red part.
  const int grey = (r * 11 + g * 16 + b * 5) / 32;  // the toolkits' grey of a colour
  if (grey > 160) return {0x1C1C1C, 1.0};
  if (r > 128) return {0xFFFFFF, 1.5};
  return {0, 0.0};
}

char SuperscriptBase(char32_t c) {
  for (const TSuperscript& s : Superscripts)
    if (s.Raised == c) return s.Base;
  return 0;
}

const char* RegisterName(int reg) {
  static const char* const names[] = {"0", "1", "2", "3", "4", "5", "6", "7",
                                      "8", "9", "a", "b", "c", "d", "e"};
  return reg >= 0 && reg < int(sizeof names / sizeof *names) ? names[reg] : "";
}

const char* KeySection(int tag) {
  // Built once and kept for the program's life, so the returned pointers stay valid.
  static const std::array<std::string, keys::Count> sections = [] {
    std::array<std::string, keys::Count> out;
    for (int t = 0; t < keys::Count; ++t)
      out[size_t(t)] = "B" + std::to_string(keys::Key(t).Column) + std::to_string(keys::Key(t).Row);
    return out;
  }();
  return tag >= 0 && tag < keys::Count ? sections[size_t(tag)].c_str() : "";
}

}  // namespace face
