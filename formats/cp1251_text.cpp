/*
 * Decoding takes a byte through ASCII, a table of 64 characters or plain arithmetic. Encoding
 * looks a character up in a table built from that same decoding, so the two directions cannot
 * drift apart. The UTF-8 functions apply these to each character in turn.
 */
#include "cp1251_text.h"

#include <array>
#include <cstdint>

#include "listing_names.h"

namespace {

// Characters of the bytes 0x80..0xBF; 0xC0..0xFF are А..я (U+0410..U+044F) in order.
constexpr char16_t UpperHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

// Byte of every BMP character; 0 marks "not in the code page" except for U+0000 itself.
const std::array<uint8_t, 0x10000>& ByteTable() {
  // Built once, at the first call, and never freed, so it can still be used while static objects
  // are being destroyed.
  static const auto* table = [] {
    auto* t = new std::array<uint8_t, 0x10000>{};
    // Starts at 1 because a 0 entry means "absent"; Cp1251Byte answers for U+0000 before it looks
    // here.
    for (int b = 1; b < 256; ++b) (*t)[Cp1251Char(static_cast<unsigned char>(b))] = uint8_t(b);
    return t;
  }();
  return *table;
}

}  // namespace

char16_t Cp1251Char(unsigned char b) {
  if (b < 0x80) return b;
  if (b < 0xC0) return UpperHalf[b - 0x80];
  // Byte 0xE0 gives 0x0410 + 0x20 = U+0430, "а".
  return char16_t(0x0410 + (b - 0xC0));
}

int Cp1251Byte(char32_t c) {
  if (c == 0) return 0;
  // The table ends at U+FFFF; a larger character would index past it.
  if (c > 0xFFFF) return -1;
  const uint8_t b = ByteTable()[c];
  return b ? b : -1;
}

std::string Utf8FromCp1251(const char* data, size_t size) {
  std::u32string chars(size, U'\0');
  for (size_t i = 0; i < size; ++i) chars[i] = Cp1251Char(static_cast<unsigned char>(data[i]));
  return listing::EncodeUtf8(chars);
}

std::string Cp1251FromUtf8(std::string_view text) {
  std::string bytes;
  const std::u32string chars = listing::DecodeUtf8(text);
  bytes.reserve(chars.size());
  for (char32_t c : chars) {
    const int b = Cp1251Byte(c);
    bytes += b < 0 ? '?' : static_cast<char>(b);
  }
  return bytes;
}
