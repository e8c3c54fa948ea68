// File names from bytes and back: UTF-8 as Qt reads it, every other byte kept.
#include "file_names.h"

#include <QFile>

#include "files_test_util.h"

namespace {

TEST(FileNames, ValidUtf8ConvertsAsQtConvertsIt) {
  const char* const names[] = {
      "",    "prog.qv", "/tmp/a b/c.qv", "Программа.qv", "π ≈ 3.qv", "emoji-\xf0\x9f\x98\x80.qv",
      "\x7f"};
  for (const char* name : names) {
    EXPECT_EQ(DecodeFileName(name), QFile::decodeName(name)) << name;
    EXPECT_EQ(EncodeFileName(QString::fromUtf8(name)), QByteArray(name)) << name;
  }
}

// Qt's conversion turns these into U+FFFD and so into the name of another file.
TEST(FileNames, BytesOutsideUtf8ComeBackUnchanged) {
  const struct {
    const char* what;
    QByteArray bytes;
    int escapes;  // lone code units in the decoded name
  } cases[] = {
      {"Latin-1", "caf\xe9.qv", 1},
      {"Windows-1251", "\xcf\xf0\xee\xe3.qv", 4},
      {"stray bytes", "a\xff\xfe", 2},
      {"cut sequence at the end", "x\xd0", 1},
      {"cut sequence before ASCII", "\xe2\x82.qv", 2},
      {"overlong slash", "\xc0\xaf", 2},
      {"surrogate in UTF-8", "\xed\xa0\x80", 3},
      {"above U+10FFFF", "\xf4\x90\x80\x80", 4},
      {"lone continuation", "\x80\xbf", 2},
      {"escape bytes spelled out", "\xed\xb3\xbf", 3},  // U+DCFF written as UTF-8
      {"valid next to invalid", "\xd0\x9f\xff\xd0\x9f", 1},
  };
  for (const auto& c : cases) {
    const QString name = DecodeFileName(c.bytes);
    EXPECT_EQ(EncodeFileName(name), c.bytes) << c.what;
    EXPECT_NE(QFile::encodeName(QFile::decodeName(c.bytes)), c.bytes) << c.what;
    int escapes = 0;
    for (QChar ch : name) escapes += ch.isLowSurrogate() ? 1 : 0;
    EXPECT_EQ(escapes, c.escapes) << c.what;
  }
  // Every single byte on its own.
  for (int b = 1; b < 256; ++b) {
    const QByteArray bytes(1, char(b));
    EXPECT_EQ(EncodeFileName(DecodeFileName(bytes)), bytes) << b;
  }
}

TEST(FileNames, LoneSurrogatesTypedByAUserStillEncode) {
  // Not escapes of a byte: written as U+FFFD, as Qt writes them.
  EXPECT_EQ(EncodeFileName(QString(QChar(0xD800)) + "a"),
            "\xef\xbf\xbd"
            "a");
  EXPECT_EQ(EncodeFileName(QString(QChar(0xDC10))), "\xef\xbf\xbd");
}

}  // namespace
