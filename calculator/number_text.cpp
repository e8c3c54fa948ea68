/*
 * Turns register values into text and typed or pasted text back into numbers. Both parsers share
 * one scanner, which walks the text once from left to right, rewrites it in C notation and lets
 * QLocale::c() convert it; they differ only in the separators they pass and in what a failure
 * gives. With a comma as separator, " -2,5E3 " becomes "-2.5e3", that is -2500.
 */
#include "number_text.h"

#include <QStringList>
#include <cmath>
#include <string>

#include "value_text.h"

QString FormatValue(double value, const QLocale& locale) {
  QString out = QString::fromStdString(MemoryValueText(value));
  const QString sep = locale.decimalPoint();
  if (sep != QLatin1String(".")) out.replace(QLatin1Char('.'), sep);
  return out;
}

namespace {

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
// Only ASCII digits pass, so narrowing them to char when they are copied loses nothing.
bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The length of the separator standing at `i`, 0 when none does.
int SeparatorAt(const QString& text, int i, const QStringList& separators) {
  for (const QString& sep : separators) {
    if (!sep.isEmpty() && QStringView(text).mid(i).startsWith(sep)) return int(sep.size());
  }
  return 0;
}

// The number the whole text spells, with any of `separators` as its decimal separator.
std::optional<double> ReadNumber(const QString& text, const QStringList& separators) {
  const int n = int(text.size());
  int i = 0;
  std::string c;  // the number rewritten in the C locale's notation
  while (i < n && IsBlank(text[i])) ++i;
  if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
    c += char(text[i].unicode());
    ++i;
  }
  int digits = 0;
  bool point = false;
  while (i < n) {
    if (IsDigit(text[i])) {
      c += char(text[i].unicode());
      ++digits;
      ++i;
    } else if (!point && SeparatorAt(text, i, separators) > 0) {
      // A second separator ends the loop and then fails the end-of-text check: a pasted "1,234.5"
      // is refused, not cut to 1.234.
      c += '.';
      point = true;
      i += SeparatorAt(text, i, separators);
    } else {
      break;
    }
  }
  // A sign or separator alone is no number, while ".5" and "5." pass this check.
  if (digits == 0) return std::nullopt;
  if (i < n && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
    c += 'e';
    ++i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
      c += char(text[i].unicode());
      ++i;
    }
    int expDigits = 0;
    while (i < n && IsDigit(text[i])) {
      c += char(text[i].unicode());
      ++expDigits;
      ++i;
    }
    if (expDigits == 0) return std::nullopt;
  }
  while (i < n && IsBlank(text[i])) ++i;
  if (i != n) return std::nullopt;
  bool ok = false;  // strtod would follow the process locale; the C locale reads our rewrite
  const double v = QLocale::c().toDouble(QString::fromLatin1(c.c_str()), &ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

double ParseValue(const QString& text, const QLocale& locale) {
  // The caller cannot tell a refused text from a real 0.
  return ReadNumber(text, {locale.decimalPoint()}).value_or(0);
}

std::optional<double> ParsePastedNumber(const QString& text) {
  return ReadNumber(text, {QStringLiteral("."), QStringLiteral(",")});
}
