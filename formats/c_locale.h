// The C locale, for numbers written and read with '.' whatever locale the process runs in (Qt
// sets the user's, where a decimal comma would break a program file, JSON or a report line).
#pragma once

#include <locale.h>

#include <string>

locale_t CLocale();

// printf's formatting under the C locale.
std::string CFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
