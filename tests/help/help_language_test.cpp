// The help file in other languages (data/qv27.<language>.hlp) beside the Russian one: the same
// sections in the same order, each laid out as the Russian one (the same paragraphs, the same
// key's F and K meanings where the tooltips take them), the same numbers and the same key
// names, in the same 8-bit text with lines that no help piece cuts, and no Russian left.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <string>
#include <vector>

#include "help_file.h"
#include "help_text.h"
#include "print_qt.h"
#include "printed_words.h"

namespace {

const QString Russian = QStringLiteral("qv27.hlp");

QStringList Translations() {
  return QDir(QV27_DATA).entryList({"qv27.*.hlp"}, QDir::Files, QDir::Name);
}

QByteArray Bytes(const QString& name) {
  QFile f(QDir(QV27_DATA).filePath(name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
  return f.readAll();
}

// The section names in the order the file holds them: only headers may begin with "[".
QStringList Headers(const QByteArray& bytes) {
  QStringList names;
  for (const QByteArray& line : bytes.split('\n'))
    if (line.startsWith('[')) names << QString::fromLatin1(line.mid(1, line.indexOf(']') - 1));
  return names;
}

std::vector<std::string> Utf8(const QStringList& lines) {
  std::vector<std::string> out;
  for (const QString& line : lines) out.push_back(line.toStdString());
  return out;
}

// A section as the help tab lays it out: its paragraphs, "" for an empty line between them.
QStringList Paragraphs(const QStringList& section) {
  return QString::fromStdString(helptext::Reflowed(Utf8(section))).split('\n');
}

// Where the paragraphs and empty lines of a layout are, as a pattern ("t-t-tt").
QString Shape(const QStringList& paragraphs) {
  QString shape;
  for (const QString& p : paragraphs) shape += p.isEmpty() ? '-' : 't';
  return shape;
}

bool HasText(const QStringList& section) {
  for (const QString& line : section)
    if (!line.trimmed().isEmpty()) return true;
  return false;
}

// A key's section: "B" and the key's column and row.
bool IsKeySection(const QString& name) {
  static const QRegularExpression key(QStringLiteral("^B[0-4][0-5]$"));
  return key.match(name).hasMatch();
}

// The key a key section names in its heading ("Клавиша «В/О»", "Key «В/О»"), or "".
QString NamedKey(const QStringList& section) {
  static const QRegularExpression quoted(QString::fromUtf8("«([^»]*)»"));
  return section.isEmpty() ? QString() : quoted.match(section.first()).captured(1);
}

class TranslatedHelp : public ::testing::TestWithParam<QString> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(russian.Open(QDir(QV27_DATA).filePath(Russian)));
    ASSERT_TRUE(translated.Open(QDir(QV27_DATA).filePath(GetParam())));
    names = Headers(Bytes(Russian));
    ASSERT_FALSE(names.isEmpty());
  }
  THelpFile russian, translated;
  QStringList names;
};

TEST_P(TranslatedHelp, IsWindows1251TextWithShortLines) {
  const QByteArray bytes = Bytes(GetParam());
  ASSERT_FALSE(bytes.isEmpty());
  QStringDecoder cp1251("windows-1251");
  ASSERT_TRUE(cp1251.isValid());
  const QString text = cp1251.decode(bytes);
  EXPECT_FALSE(cp1251.hasError());
  EXPECT_EQ(text.size(), bytes.size()) << "one character a byte";
  EXPECT_FALSE(bytes.contains('\x98')) << "0x98 has no character in Windows-1251";
  const bool eightBit = std::any_of(bytes.begin(), bytes.end(), [](char c) { return c & 0x80; });
  if (eightBit) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asUtf8 = utf8.decode(bytes);  // decoded here, when it becomes a QString
    EXPECT_TRUE(utf8.hasError()) << "the file must not be UTF-8";
  }
  EXPECT_TRUE(bytes.endsWith('\n')) << "the last line ends with a line end";
  const QList<QByteArray> lines = bytes.split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    EXPECT_LT(lines[i].size(), THelpFile::PieceLength) << "line " << i + 1;
    EXPECT_FALSE(lines[i].contains('\r')) << "line " << i + 1;
    EXPECT_FALSE(lines[i].contains('\t')) << "line " << i + 1;
  }
}

TEST_P(TranslatedHelp, HasTheRussianSectionsInTheirOrder) {
  EXPECT_EQ(Headers(Bytes(GetParam())), names);
}

TEST_P(TranslatedHelp, LaysEverySectionOutAsTheRussianOne) {
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QStringList ru = russian.ReadSection(name), tr = translated.ReadSection(name);
    EXPECT_EQ(HasText(tr), HasText(ru)) << "an empty section where the Russian has text";
    // The paragraphs and the lines that begin an F or K meaning or a list item: a line of
    // a paragraph that happens to begin with "F " would break it in two.
    EXPECT_EQ(Shape(Paragraphs(tr)), Shape(Paragraphs(ru)))
        << Paragraphs(tr).join("\n").toStdString();
    // The key's tooltip: heading, own meaning, F and K meanings.
    EXPECT_EQ(QString::fromStdString(helptext::KeyTip(Utf8(tr))).count('\n'),
              QString::fromStdString(helptext::KeyTip(Utf8(ru))).count('\n'));
  }
}

TEST_P(TranslatedHelp, KeepsTheNumbersAndKeys) {
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QStringList ru = russian.ReadSection(name), tr = translated.ReadSection(name);
    EXPECT_EQ(Numbers(tr.join('\n')), Numbers(ru.join('\n')));
    if (IsKeySection(name)) {
      EXPECT_EQ(NamedKey(tr), NamedKey(ru)) << "the heading names the key by its face";
    }
  }
}

TEST_P(TranslatedHelp, LeavesNoRussian) {
  QStringList all;
  for (const QString& name : names) all << translated.ReadSection(name);
  EXPECT_EQ(UnprintedCyrillicWords(all.join('\n')), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Shipped, TranslatedHelp, ::testing::ValuesIn(Translations()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                           return info.param.section('.', 1, 1).toStdString();
                         });

TEST(HelpLanguages, EnglishIsShipped) { EXPECT_TRUE(Translations().contains("qv27.en.hlp")); }

}  // namespace
