// The indicator as a person reads it aloud, for a screen reader, in the current language:
// "минус 1,2345678 умножить на 10 в степени минус 12" / "minus 1.2345678 times 10 to the power
// minus 12", «ошибка» / "error" for the error word, and the programming display (step number
// and codes) as its plain text. The window and the page both speak it this way.
#pragma once

#include <string>

// `text` is the indicator's text as IndicatorText writes it (UTF-8): one character per cell
// (sign, eight mantissa digits, exponent sign, two exponent digits), a "." after a cell whose
// point is lit, trailing blanks dropped.
std::string SpokenIndicator(const std::string& text);
