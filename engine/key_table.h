// The 30 calculator keys: where each stands, what is printed on it and above it (in both key
// notations, in ASCII and as 8-bit text writes it), what it means as a register or an address
// digit, and the PC keys that press it by default. The decoder, the listing, the key pictures,
// the key map and the tests all read this one table.
#pragma once

#include <cstdint>
#include <string_view>

namespace keys {

constexpr int Count = 30;

// Key index (column + 5 * row), named by the standard face legend.
enum Tag : int {
  F = 0,
  StepForward = 1,
  StepBack = 2,
  Return = 3,
  RunStop = 4,
  K = 5,
  Recall = 6,
  Store = 7,
  Goto = 8,
  Call = 9,
  D7 = 10,
  D8 = 11,
  D9 = 12,
  Minus = 13,
  Divide = 14,
  D4 = 15,
  D5 = 16,
  D6 = 17,
  Plus = 18,
  Multiply = 19,
  D1 = 20,
  D2 = 21,
  D3 = 22,
  Swap = 23,
  Enter = 24,
  D0 = 25,
  Point = 26,
  ChangeSign = 27,
  Exponent = 28,
  Clear = 29,
};

// What of a key is meant: its face, the yellow F legend above it or the cyan K legend.
enum class Part { Face, FLegend, KLegend };

// The key notation chosen on the settings tab: the alternative one renames eleven pictures.
enum class Notation { Standard, Alternative };

// One printed name. Spelling lists hold words separated by single spaces; the first word is
// the one to write.
struct TName {
  const char* Standard;     // UTF-8 as printed in the standard notation; nullptr: no legend
  const char* Alternative;  // UTF-8 in the alternative notation; nullptr: the standard one
  const char* Ascii;        // seven-bit spellings ("P->X IP", "sin^-1 asin arcsin")
  const char* Text8;        // spellings in Windows-1251 text: help file, descriptions
};

struct TKey {
  int Column;  // 0..4 from the left
  int Row;     // 0..5 from the top
  TName Face;
  TName FLegend;
  TName KLegend;
  int Register;        // the register this key names while one is awaited (0..14), or -1
  int AddressDigit;    // its value as the first digit of an address (0..9, 0xA), or -1
  uint16_t PcKeys[2];  // default PC keys: Windows virtual-key codes, 0 for none
};

// The table, indexed by Tag.
extern const TKey Table[Count];

inline const TKey& Key(int tag) { return Table[tag]; }
const TName& NameOf(int tag, Part part);

// The name as printed in a notation; nullptr when the key has no such legend.
inline const char* Printed(const TName& name, Notation notation) {
  return notation == Notation::Alternative && name.Alternative ? name.Alternative : name.Standard;
}

// Calls `visit(std::string_view)` for every spelling of the name: standard, alternative, the
// ASCII and the 8-bit ones (a spelling may come more than once).
template <class Visit>
void ForEachSpelling(const TName& name, Visit&& visit) {
  if (!name.Standard) return;
  visit(std::string_view(name.Standard));
  if (name.Alternative) visit(std::string_view(name.Alternative));
  for (const char* list : {name.Ascii, name.Text8}) {
    std::string_view rest(list ? list : "");
    while (!rest.empty()) {
      const size_t space = rest.find(' ');
      visit(rest.substr(0, space));
      rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
  }
}

// The first word of a spelling list ("P->X IP" gives "P->X").
std::string_view FirstSpelling(const char* list);

// Tag of the key whose face is spelled exactly so in any notation, ASCII or 8-bit text, or -1.
int TagOfFace(std::string_view spelling);

// Tag of the key naming this register (0..14), or -1.
int TagOfRegister(int reg);

// Tag of the digit key 0..9, or -1.
inline int TagOfDigit(int digit) { return digit >= 0 && digit <= 9 ? TagOfRegister(digit) : -1; }

}  // namespace keys
