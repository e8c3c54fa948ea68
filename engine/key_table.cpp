#include "key_table.h"

namespace keys {

namespace {

// The null Standard pointer is the mark of a missing legend: ForEachSpelling returns at once on
// it, and Printed hands back nullptr in either notation.
constexpr TName None{nullptr, nullptr, nullptr, nullptr};

// PC keys with Shift held, as the key map records them (the Shift bit over the key's code).
constexpr uint16_t Shifted(int vk) { return uint16_t(8192 + vk); }

// A name printed alike in both notations.
constexpr TName N(const char* printed, const char* ascii, const char* text8) {
  // The null second field makes Printed fall back to the standard name when the alternative
  // notation is chosen.
  return {printed, nullptr, ascii, text8};
}
// A name the alternative notation prints otherwise.
constexpr TName A(const char* standard, const char* alternative, const char* ascii,
                  const char* text8) {
  return {standard, alternative, ascii, text8};
}

}  // namespace

// Rows top to bottom, five keys each. ASCII spells Cyrillic letters in Latin (В/О is B/O, ВП
// is VP, БП is BP) and arrows and signs in ASCII; 8-bit text keeps the Cyrillic letters.
// Registers: the digits, then · /−/ ВП СХ В↑ as a..e. The point as the first address digit
// stands for A (steps 100..104).
// PC keys: the keypad's, and for a keyboard without one the main block's operators where the
// map has them free: Shift+= (+) for +, Shift+− (_) for − (the plain − keys /−/, = keys ВП),
// Shift+8 (*) for × and / for ÷.
// clang-format off
const TKey Table[Count] = {
    {0, 0, N("F", "F", "F"), None, None, -1, -1, {81, 0}},
    {1, 0, N("ШГ→", "ShG->", "ШГ->"), N("x<0", "x<0", "x<0"), None, -1, -1, {87, 0}},
    {2, 0, N("ШГ←", "ShG<-", "ШГ<-"), N("x=0", "x=0", "x=0"), None, -1, -1, {69, 0}},
    {3, 0, N("В/О", "B/O", "В/О"), N("x≥0", "x>=0", "x>=0"), None, -1, -1, {82, 0}},
    {4, 0, N("С/П", "C/P", "С/П"), N("x≠0", "x#0", "x<>0"), None, -1, -1, {84, 0}},

    {0, 1, N("K", "K", "K"), None, None, -1, -1, {65, 0}},
    {1, 1, A("П→X", "ИП", "P->X IP", "П->X"), N("L0", "L0", "L0"), None, -1, -1, {83, 0}},
    {2, 1, A("X→П", "П", "X->P P", "X->П"), N("L1", "L1", "L1"), None, -1, -1, {68, 0}},
    {3, 1, N("БП", "BP", "БП"), N("L2", "L2", "L2"), None, -1, -1, {70, 0}},
    {4, 1, N("ПП", "PP", "ПП"), N("L3", "L3", "L3"), None, -1, -1, {71, 0}},

    {0, 2, N("7", "7", "7"), N("sin", "sin", "sin"), N("[x]", "[x]", "[x]"), 7, 7, {103, 55}},
    {1, 2, N("8", "8", "8"), N("cos", "cos", "cos"), N("{x}", "{x}", "{x}"), 8, 8, {104, 56}},
    {2, 2, N("9", "9", "9"), N("tg", "tg", "tg"), N("max", "max", "max"), 9, 9, {105, 57}},
    {3, 2, N("−", "-", "-"), N("√", "sqrt", "КвКор"), None, -1, -1, {109, Shifted(189)}},
    {4, 2, N("÷", "/", "/"), N("1/x", "1/x", "1/x"), None, -1, -1, {111, 191}},

    {0, 3, N("4", "4", "4"), A("sin⁻¹", "asin", "sin^-1 asin arcsin", "sin^-1"),
     N("|x|", "|x|", "|x|"), 4, 4, {100, 52}},
    {1, 3, N("5", "5", "5"), A("cos⁻¹", "acos", "cos^-1 acos arccos", "cos^-1"),
     N("ЗН", "ZN", "ЗН"), 5, 5, {101, 53}},
    {2, 3, N("6", "6", "6"), A("tg⁻¹", "atg", "tg^-1 atg arctg", "tg^-1"),
     A("←°′", "M←", "<-DM M<-", "<-°'"), 6, 6, {102, 54}},
    {3, 3, N("+", "+", "+"), N("π", "pi", "пи"), A("→°′", "M→", "->DM M->", "->°'"), -1, -1,
     {107, Shifted(187)}},
    {4, 3, N("×", "*", "x"), N("x²", "x^2", "x^2"), None, -1, -1, {106, Shifted(56)}},

    {0, 4, N("1", "1", "1"), N("eˣ", "e^x", "e^x"), None, 1, 1, {97, 49}},
    {1, 4, N("2", "2", "2"), N("lg", "lg", "lg"), None, 2, 2, {98, 50}},
    {2, 4, N("3", "3", "3"), N("ln", "ln", "ln"), A("←°′″", "MC←", "<-DMS MC<-", "<-°'\""), 3, 3,
     {99, 51}},
    {3, 4, A("↔", "XY", "<-> XY", "<->"), N("xʸ", "x^y", "x^y"),
     A("→°′″", "MC→", "->DMS MC->", "->°'\""), -1, -1, {220, 0}},
    {4, 4, A("В↑", "↑", "B^ ^", "В^"), N("Bx", "Bx", "Bx"), N("СЧ", "SCh", "СЧ"), 0xE, -1,
     {13, 0}},

    {0, 5, N("0", "0", "0"), N("10ˣ", "10^x", "10^x"), N("НОП", "NOP", "НОП"), 0, 0, {96, 48}},
    {1, 5, N("·", ". ,", "."), N("⟳", "->", "->"), N("∧", "and", "and"), 0xA, 0xA, {110, 190}},
    {2, 5, N("/−/", "/-/", "/-/"), N("АВТ", "AVT", "АВТ"), N("∨", "or", "or"), 0xB, -1,
     {189, 0}},
    {3, 5, N("ВП", "VP", "ВП"), N("ПРГ", "PRG", "ПРГ"), N("⊕", "xor", "xor"), 0xC, -1,
     {187, 0}},
    {4, 5, N("СХ", "Cx", "СХ"), N("CF", "CF", "CF"), N("ИНВ", "INV", "ИНВ"), 0xD, -1, {8, 46}},
};
// clang-format on

const TName& NameOf(int tag, Part part) {
  // The tag is used as an index unchecked, so the caller must keep it within 0..29.
  const TKey& key = Table[tag];
  switch (part) {
    case Part::FLegend:
      return key.FLegend;
    case Part::KLegend:
      return key.KLegend;
    case Part::Face:
      break;
  }
  // The face is returned after the switch, so a part value outside the three enumerators also ends
  // in a valid reference.
  return key.Face;
}

std::string_view FirstSpelling(const char* list) {
  // A string_view must not be built from a null pointer, so null is turned into an empty list
  // first.
  const std::string_view all(list ? list : "");
  // Without a space, find gives npos and substr takes the whole list. The result points into the
  // caller's characters and is valid only as long as they are.
  return all.substr(0, all.find(' '));
}

int TagOfFace(std::string_view spelling) {
  for (int tag = 0; tag < Count; ++tag) {
    bool found = false;
    // The visitor cannot stop the walk, so the result is accumulated and later spellings cannot
    // clear it. "IP" is found as the second ASCII word of tag 6.
    ForEachSpelling(Table[tag].Face, [&](std::string_view s) { found = found || s == spelling; });
    if (found) return tag;
  }
  return -1;
}

// Keys that name no register hold -1, so without the reg >= 0 test a search for -1 would return
// tag 0, the F key. Register 10 is found at tag 26, the point; 15 gives -1.
int TagOfRegister(int reg) {
  for (int tag = 0; tag < Count; ++tag)
    if (Table[tag].Register == reg && reg >= 0) return tag;
  return -1;
}

}  // namespace keys
