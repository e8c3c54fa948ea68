// Windows-1251 for Qt strings, over the plain table of cp1251_text.h.
//
// A table of our own rather than the toolkit's codec: the codec turns characters it cannot
// map into a control character, while files want '?', and the table gives the same result on
// every machine whatever codecs are installed.
#pragma once

#include <QByteArray>
#include <QString>

// Every byte maps to one character; 0x98, which the code page leaves undefined, becomes
// U+0098 so that any byte string survives a decode and an encode unchanged.
QString DecodeCp1251(const char* data, qsizetype size);
inline QString DecodeCp1251(const QByteArray& bytes) {
  return DecodeCp1251(bytes.constData(), bytes.size());
}

// One byte per character; a character the code page does not hold (a pair of surrogates
// counts as one character) is written as '?'.
QByteArray EncodeCp1251(const QString& text);
