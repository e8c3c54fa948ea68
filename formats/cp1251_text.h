// Windows-1251, the code page program files and the help file keep their text in, to and from
// UTF-8 in plain C++. A table of our own: it gives the same result on every machine.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The character of a byte. Every byte maps to one character; 0x98, which the code page leaves
// undefined, becomes U+0098 so that any byte string survives a decode and an encode unchanged.
char16_t Cp1251Char(unsigned char byte);

// The byte of a character, or -1 when the code page does not hold it.
int Cp1251Byte(char32_t c);

// Bytes to UTF-8 text.
std::string Utf8FromCp1251(const char* data, size_t size);

// UTF-8 text to bytes, one per character; a character the code page does not hold (and any
// byte that starts no valid UTF-8 sequence) is written as '?'.
std::string Cp1251FromUtf8(std::string_view text);
