/*
 * Turns listing text into characters and recognises key names at the start of a word. Text is
 * decoded from UTF-8, then folded so that case and look-alike Cyrillic and Latin letters no longer
 * matter. The name tables are folded the same way when first used, so both lookups expect folded
 * input and compare exactly. The lookups take the longest match, which lets a caller peel keys one
 * by one off names written together.
 */
#include "listing_names.h"

#include <vector>

namespace listing {

namespace {

struct TSpelling {
  std::u32string Folded;
  int Tag;
  keys::Part Part;
};

void AddName(std::vector<TSpelling>& out, int tag, keys::Part part) {
  keys::ForEachSpelling(keys::NameOf(tag, part), [&](std::string_view s) {
    out.push_back({Folded(DecodeUtf8(s)), tag, part});
  });
}

// Every spelling of every face and legend.
const std::vector<TSpelling>& KeySpellings() {
  // Built once, on the first call; later calls share the same table.
  static const std::vector<TSpelling> all = [] {
    std::vector<TSpelling> out;
    for (int tag = 0; tag < keys::Count; ++tag)
      for (keys::Part part : {keys::Part::Face, keys::Part::FLegend, keys::Part::KLegend})
        AddName(out, tag, part);
    return out;
  }();
  return all;
}

// The faces of the register keys and the letters a..e.
const std::vector<TSpelling>& RegisterSpellings() {
  static const std::vector<TSpelling> all = [] {
    std::vector<TSpelling> out;
    for (int tag = 0; tag < keys::Count; ++tag)
      if (keys::Key(tag).Register >= 0) AddName(out, tag, keys::Part::Face);
    for (int reg = 10; reg <= 14; ++reg)
      out.push_back({std::u32string(1, char32_t('a' + reg - 10)), keys::TagOfRegister(reg),
                     keys::Part::Face});
    return out;
  }();
  return all;
}

// The longest spelling that begins the text, not necessarily the whole of it. Length stays 0 when
// nothing matches, and callers test for that. Between equal lengths the earlier table entry wins,
// because the comparison is strict.
TKeyName Longest(const std::vector<TSpelling>& spellings, std::u32string_view folded) {
  TKeyName best;
  for (const TSpelling& s : spellings) {
    if (s.Folded.size() > best.Length && folded.substr(0, s.Folded.size()) == s.Folded)
      best = {s.Tag, s.Part, s.Folded.size()};
  }
  return best;
}

// Cyrillic lower-case letters that look like Latin ones, and those Latin letters.
constexpr std::u32string_view kCyrillicLookAlikes = U"авекмнорстух";
// Paired by index with the string above, so both must keep the same length and order.
constexpr std::u32string_view kLatinLookAlikes = U"abekmhopctyx";

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    int extra = b < 0x80             ? 0
                : (b & 0xE0) == 0xC0 ? 1
                : (b & 0xF0) == 0xE0 ? 2
                : (b & 0xF8) == 0xF0 ? 3
                                     : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    // The last continuation byte must lie inside the text, so a sequence cut off by the end is
    // rejected before it is read.
    bool ok = extra >= 0 && i + size_t(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const unsigned char t = static_cast<unsigned char>(text[i + size_t(k)]);
      ok = (t & 0xC0) == 0x80;
      c = (c << 6) | (t & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters either.
    if (ok && ((extra == 1 && c < 0x80) || (extra == 2 && c < 0x800) ||
               (extra == 3 && c < 0x10000) || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF))
      ok = false;
    if (ok) {
      out.push_back(c);
      i += size_t(extra) + 1;
    } else {
      out.push_back(0xFFFD);
      // Only one byte is skipped, so a valid character right after a broken sequence is still
      // read: E2 41 gives U+FFFD and then 'A'.
      ++i;
    }
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view chars) {
  std::string out;
  for (char32_t c : chars) {
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Lowering comes before the look-alike search, which knows only small letters: Cyrillic В (U+0412)
// becomes в (U+0432), at index 1, and so Latin b.
char32_t Fold(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c - U'A' + U'a';
  if (c >= 0x0410 && c <= 0x042F) c += 0x20;  // А..Я to а..я
  if (c == 0x0401) c = 0x0451;                // Ё to ё
  const size_t i = kCyrillicLookAlikes.find(c);
  return i == std::u32string_view::npos ? c : kLatinLookAlikes[i];
}

// One character in, one out: the listing reader uses positions in the folded word to find columns
// and quotes in the written one.
std::u32string Folded(std::u32string_view chars) {
  std::u32string out(chars);
  for (char32_t& c : out) c = Fold(c);
  return out;
}

bool IsBlank(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\v' || c == U'\f' || c == U'\r' || c == 0x00A0 ||
         (c >= 0x2000 && c <= 0x200B) || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

int HexValue(char32_t folded) {
  if (folded >= U'0' && folded <= U'9') return int(folded - U'0');
  if (folded >= U'a' && folded <= U'f') return int(folded - U'a') + 10;
  return -1;
}

TKeyName LongestKeyName(std::u32string_view folded) { return Longest(KeySpellings(), folded); }

TKeyName LongestRegisterName(std::u32string_view folded) {
  return Longest(RegisterSpellings(), folded);
}

// Returns the first spelling shared by two different keys or legends, or an empty string if there
// is none. Longest would silently settle such a clash by table order.
std::string AmbiguousSpelling() {
  const std::vector<TSpelling>& all = KeySpellings();
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j)
      if (all[i].Folded == all[j].Folded &&
          (all[i].Tag != all[j].Tag || all[i].Part != all[j].Part))
        return EncodeUtf8(all[i].Folded);
  return {};
}

}  // namespace listing
