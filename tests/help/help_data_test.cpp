// The help file we ship: Windows-1251 text with every section the window asks for.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include "help_file.h"
#include "key_table.h"
#include "print_qt.h"

namespace {

QStringList WantedSections() {
  QStringList names;
  for (int c = 0; c < 5; ++c)
    for (int r = 0; r < 6; ++r) names << QString("B%1%2").arg(c).arg(r);
  names << "ON_OFF"
        << "R_G"
        << "INDI"
        << "FILE"
        << "MEMORY"
        << "OPTIONS"
        << "DEFAULT"
        << "ABOUT"
        << "CALC"
        << "PROG";
  return names;
}

QByteArray ShippedBytes() {
  QFile f(QV27_HELP_FILE);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << QV27_HELP_FILE;
  return f.readAll();
}

TEST(ShippedHelp, IsWindows1251TextWithShortLines) {
  const QByteArray bytes = ShippedBytes();
  ASSERT_FALSE(bytes.isEmpty());
  QStringDecoder decoder("windows-1251");
  ASSERT_TRUE(decoder.isValid());
  const QString text = decoder.decode(bytes);
  EXPECT_FALSE(decoder.hasError());
  EXPECT_FALSE(bytes.contains('\x98')) << "0x98 has no character in Windows-1251";
  EXPECT_FALSE(QString::fromUtf8(bytes).contains(QString::fromUtf8("Пр")))
      << "the file must not be UTF-8";
  EXPECT_TRUE(text.contains(QString::fromUtf8("калькулятор")));
  EXPECT_TRUE(bytes.endsWith('\n')) << "the last line ends with a line end";

  const QList<QByteArray> lines = bytes.split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    // Shorter than a help piece, so that no line is cut into two memo lines.
    EXPECT_LT(lines[i].size(), THelpFile::PieceLength) << "line " << i + 1;
    EXPECT_FALSE(lines[i].contains('\r')) << "line " << i + 1;
    EXPECT_FALSE(lines[i].contains('\t')) << "line " << i + 1;
  }
}

TEST(ShippedHelp, HeadersAreExactlyTheWantedSectionsOnce) {
  const QList<QByteArray> lines = ShippedBytes().split('\n');
  QStringList headers;
  for (const QByteArray& line : lines) {
    // Any line starting with "[" ends a section, so only headers may start with it.
    if (line.startsWith('[')) headers << QString::fromLatin1(line);
  }
  QStringList wanted;
  for (const QString& name : WantedSections()) wanted << "[" + name + "]";
  QStringList sortedHeaders = headers, sortedWanted = wanted;
  sortedHeaders.sort();
  sortedWanted.sort();
  EXPECT_EQ(sortedHeaders, sortedWanted);
}

TEST(ShippedHelp, EverySectionHasRussianText) {
  THelpFile help;
  ASSERT_TRUE(help.Open(QV27_HELP_FILE));
  const QRegularExpression cyrillic("[А-Яа-яЁё]");
  for (const QString& name : WantedSections()) {
    SCOPED_TRACE(name.toStdString());
    const QStringList lines = help.ReadSection(name);
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines.join("\n").contains(cyrillic));
  }
}

TEST(ShippedHelp, KeySectionsNameTheirKey) {
  // Each key's section starts with a title line that names the key by its face.
  THelpFile help;
  ASSERT_TRUE(help.Open(QV27_HELP_FILE));
  // The help file is 8-bit text, so it spells the faces as such text does (ШГ->, В^, x).
  for (int tag = 0; tag < keys::Count; ++tag) {
    const QString name = QString("B%1%2").arg(tag % 5).arg(tag / 5);
    SCOPED_TRACE(name.toStdString());
    const QStringList lines = help.ReadSection(name);
    ASSERT_FALSE(lines.isEmpty());
    const std::string_view face = keys::FirstSpelling(keys::Key(tag).Face.Text8);
    const QString title = QString::fromUtf8("Клавиша «%1»")
                              .arg(QString::fromUtf8(face.data(), qsizetype(face.size())));
    EXPECT_TRUE(lines.first().startsWith(title)) << lines.first().toStdString();
  }
}

}  // namespace
