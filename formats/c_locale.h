// The C locale, for numbers written and read with '.' whatever locale the process runs in (Qt
// sets the user's, where a decimal comma would break a program file, JSON or a report line).
#pragma once

#include <locale.h>

#include <optional>
#include <string>

locale_t CLocale();

// printf's formatting under the C locale.
std::string CFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// strtod under the C locale: the double the whole text spells, nothing when it spells none.
std::optional<double> CReadDouble(const std::string& text);
