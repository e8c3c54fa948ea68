// The Windows-1251 conversion of descriptions.
#include "cp1251.h"

#include <QStringDecoder>

#include "files_test_util.h"

namespace {

// Checks the two directions of the conversion against three references: the system codec, a round
// trip over the 256 byte values, and hand-written byte strings. Each byte decodes to one character
// and encodes back to itself, while a character the code page lacks is replaced on encoding, so
// only text within the page survives the way out and back.
TEST(Cp1251, AgreesWithTheSystemCodecOnEveryDefinedByte) {
  QStringDecoder codec("windows-1251");
  if (!codec.isValid()) GTEST_SKIP() << "no windows-1251 codec on this machine";
  for (int b = 0; b < 256; ++b) {
    if (b == 0x98) continue;  // undefined in the code page
    const QByteArray byte(1, char(b));
    EXPECT_EQ(DecodeCp1251(byte), codec.decode(byte)) << "byte " << b;
  }
}

TEST(Cp1251, EveryByteSurvivesADecodeAndAnEncode) {
  // Byte 0x98 is included here: though undefined in the code page, it must still come back
  // unchanged.
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(char(b));
  const QString text = DecodeCp1251(all);
  EXPECT_EQ(text.size(), 256);
  EXPECT_EQ(EncodeCp1251(text), all);
}

TEST(Cp1251, EncodesKnownCharacters) {
  const struct {
    const char* utf8;
    QByteArray bytes;
  } cases[] = {
      {"Привет", "\xCF\xF0\xE8\xE2\xE5\xF2"},
      {"ЁёЯя", "\xA8\xB8\xDF\xFF"},
      {"№ €—«»", "\xB9\x20\x88\x97\xAB\xBB"},
      {"ґЄї", "\xB4\xAA\xBF"},
      {"plain 7", "plain 7"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeCp1251(QString::fromUtf8(c.utf8)), c.bytes) << c.utf8;
    EXPECT_EQ(DecodeCp1251(c.bytes), QString::fromUtf8(c.utf8)) << c.utf8;
  }
}

// The loss is one question mark per character, not per UTF-16 unit. A zero character is kept as a
// zero byte and does not end the text.
TEST(Cp1251, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  const struct {
    QString text;
    QByteArray bytes;
  } cases[] = {
      {QString::fromUtf8("日本"), "??"},    {QString::fromUtf8("a☺b"), "a?b"},
      {QString::fromUtf8("x😀y"), "x?y"},     // a surrogate pair is one character
      {QString(QChar(0xD800)) + "z", "?z"},  // a lone surrogate
      {QString::fromUtf8("é"), "?"},        {QString(QChar(0)) + "n", QByteArray("\0n", 2)},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeCp1251(c.text), c.bytes) << c.text.toStdString();
}

}  // namespace
