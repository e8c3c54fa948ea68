/*
 * Converts between Qt strings and single-byte text one UTF-16 unit at a time, through Cp1251Char
 * and Cp1251Byte.
 */
#include "cp1251.h"

#include "cp1251_text.h"

QString DecodeCp1251(const char* data, qsizetype size) {
  QString text(size, Qt::Uninitialized);
  QChar* out = text.data();
  for (qsizetype i = 0; i < size; ++i)
    out[i] = QChar(Cp1251Char(static_cast<unsigned char>(data[i])));
  return text;
}

QByteArray EncodeCp1251(const QString& text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = text.at(i).unicode();
    // Skips both halves of a pair after one '?'; a lone surrogate reaches the table and gives '?'
    // too.
    if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
      bytes.append('?');
      ++i;
      continue;
    }
    const int b = Cp1251Byte(c);
    bytes.append(b < 0 ? '?' : static_cast<char>(b));
  }
  return bytes;
}
