/*
 * Converts file names between bytes and UTF-16 so that undecodable bytes survive the round trip.
 * Decoding walks the bytes one valid UTF-8 sequence at a time and turns a byte that starts none
 * into a lone low surrogate; encoding recognises those units and restores the bytes. The two
 * directions share EscapeBase and must change together. AbsoluteFileName relies on the decoder to
 * join the current folder to a relative name.
 */
#include "file_names.h"

#include <errno.h>
#include <unistd.h>

#include <QDir>
#include <vector>

namespace {

constexpr char16_t EscapeBase = 0xDC00;  // + the byte, for bytes 0x80..0xFF

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at p (at most n bytes there) and its code point;
// 0 when the bytes there are no valid sequence (overlong forms, surrogates and code points
// above U+10FFFF included).
int ValidSequence(const unsigned char* p, qsizetype n, char32_t& cp) {
  const unsigned char c = p[0];
  int length;
  char32_t min;
  if (c < 0x80) {
    cp = c;
    return 1;
  } else if ((c & 0xE0) == 0xC0) {
    length = 2;
    min = 0x80;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    length = 3;
    min = 0x800;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    length = 4;
    min = 0x10000;
    cp = c & 0x07;
  } else {
    return 0;
  }
  if (n < length) return 0;
  for (int i = 1; i < length; ++i) {
    if (!IsContinuation(p[i])) return 0;
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  // The minimum refuses overlong forms: C0 AF would give 0x2F, which is "/", and encode back as
  // one byte instead of two.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

void AppendUtf8(QByteArray& out, char32_t cp) {
  if (cp < 0x80) {
    out.append(char(cp));
  } else if (cp < 0x800) {
    out.append(char(0xC0 | (cp >> 6)));
    out.append(char(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.append(char(0xE0 | (cp >> 12)));
    out.append(char(0x80 | ((cp >> 6) & 0x3F)));
    out.append(char(0x80 | (cp & 0x3F)));
  } else {
    out.append(char(0xF0 | (cp >> 18)));
    out.append(char(0x80 | ((cp >> 12) & 0x3F)));
    out.append(char(0x80 | ((cp >> 6) & 0x3F)));
    out.append(char(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

QString DecodeFileName(const QByteArray& bytes) {
  QString name;
  name.reserve(bytes.size());
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n;) {
    char32_t cp = 0;
    const int length = ValidSequence(p + i, n - i, cp);
    if (length == 0) {
      // Only one byte is consumed, so decoding resumes at the very next one. It is 0x80 or more,
      // as ASCII is always valid: 0xFF becomes U+DCFF.
      name.append(QChar(char16_t(EscapeBase + p[i])));
      ++i;
    } else {
      name.append(QString::fromUcs4(&cp, 1));
      i += length;
    }
  }
  return name;
}

QByteArray EncodeFileName(const QString& name) {
  QByteArray bytes;
  bytes.reserve(name.size());
  const qsizetype n = name.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = name[i].unicode();
    // Pairs are tested before escapes because a pair's second half can lie in the escape range:
    // U+1F480 is D83D DC80, and its DC80 must not become the byte 0x80.
    if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(name[i + 1].unicode())) {
      AppendUtf8(bytes, QChar::surrogateToUcs4(u, name[i + 1].unicode()));
      ++i;
    } else if (u >= EscapeBase + 0x80 && u <= EscapeBase + 0xFF) {
      bytes.append(char(u - EscapeBase));
    } else if (QChar::isSurrogate(u)) {
      AppendUtf8(bytes, 0xFFFD);  // no byte stands for it: as Qt writes it
    } else {
      AppendUtf8(bytes, u);
    }
  }
  return bytes;
}

QString AbsoluteFileName(const QString& name) {
  if (name.isEmpty() || name.startsWith(QLatin1Char('/'))) return QDir::cleanPath(name);
  std::vector<char> buf(4096);
  while (!::getcwd(buf.data(), buf.size())) {
    // With the current folder unknown, the name comes back cleaned but still relative.
    if (errno != ERANGE) return QDir::cleanPath(name);
    buf.resize(buf.size() * 2);
  }
  return QDir::cleanPath(DecodeFileName(QByteArray(buf.data())) + QLatin1Char('/') + name);
}
