// The words of a listing: text as characters, the folding under which Latin and Cyrillic
// look-alikes and upper and lower case read the same, and the key names a listing may use
// (every spelling of the key table, in either notation).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "key_table.h"

namespace listing {

// UTF-8 to characters; a byte that starts no valid sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view chars);

// Lower case, with the Cyrillic letters that look like Latin ones (А В Е К М Н О Р С Т У Х)
// turned into those Latin letters.
char32_t Fold(char32_t c);
std::u32string Folded(std::u32string_view chars);

// Spaces, tabs and the other blanks a copied page may hold (no-break and thin spaces).
bool IsBlank(char32_t c);

// Value of a hex digit after folding (0-9, a-f), or -1.
int HexValue(char32_t folded);

struct TKeyName {
  int Tag = -1;
  keys::Part Part = keys::Part::Face;
  size_t Length = 0;  // characters matched; 0 when nothing matched
};

// The longest key name (face, F legend or K legend) at the start of a folded text.
TKeyName LongestKeyName(std::u32string_view folded);

// The longest register name at the start of a folded text: the faces of the keys that name
// registers (0-9, · /−/ ВП СХ В↑) and the letters a-e. Part is always Face.
TKeyName LongestRegisterName(std::u32string_view folded);

// When two different keys or legends share a folded spelling, one of them; empty when none do.
std::string AmbiguousSpelling();

}  // namespace listing
