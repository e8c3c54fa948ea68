#include "number_text.h"

#include "number_read.h"
#include "value_text.h"

QString FormatValue(double value, const QLocale& locale) {
  QString out = QString::fromStdString(MemoryValueText(value));
  const QString sep = locale.decimalPoint();
  if (sep != QLatin1String(".")) out.replace(QLatin1Char('.'), sep);
  return out;
}

namespace {

// The locale's separator as ReadNumber takes it: one ASCII character ('.' or ','); a
// separator outside ASCII is matched after it is rewritten to '.'.
std::string AsciiSeparated(const QString& text, const QString& separator, char& sep) {
  sep = '.';
  if (separator.size() == 1 && separator[0].unicode() < 128) {
    sep = char(separator[0].unicode());
    return text.toStdString();
  }
  QString copy = text;
  copy.replace(separator, QStringLiteral("."));
  return copy.toStdString();
}

}  // namespace

double ParseValue(const QString& text, const QLocale& locale) {
  char sep = '.';
  const std::string ascii = AsciiSeparated(text, locale.decimalPoint(), sep);
  return ReadNumber(ascii, std::string_view(&sep, 1)).value_or(0);
}

std::optional<double> ParsePastedNumber(const QString& text) {
  return ReadPastedNumber(text.toStdString());
}
