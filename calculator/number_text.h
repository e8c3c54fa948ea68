// Numbers as the memory tab shows and reads them: up to 15 significant digits, the locale's
// decimal separator, scientific form only for very large or very small magnitudes.
#pragma once

#include <QLocale>
#include <QString>
#include <optional>

// General format with 15 significant digits: 0, 3.14159265358979, 0.0001, 1E-5, 1E20, 1.5E-7.
// Fixed notation while the value has at most 15 integer digits and a magnitude of at least
// 0.0001; trailing zeros and a bare separator are dropped.
QString FormatValue(double value, const QLocale& locale = QLocale());

// The value of a field's text: optional blanks, optional sign, digits with at most one decimal
// separator (the locale's), an optional exponent (E or e, optional sign, digits), optional
// blanks. Anything else, the empty text included, gives 0, and so does a value too large for a
// double: a register must never receive an infinity from a typing slip.
double ParseValue(const QString& text, const QLocale& locale = QLocale());

// A number pasted from elsewhere: as ParseValue reads it, but with either "." or "," as the
// separator, and nothing when the text is not a number (or too large for a double).
std::optional<double> ParsePastedNumber(const QString& text);
