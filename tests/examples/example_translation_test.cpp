// The example library's descriptions in other languages: example-texts/<language>/NAME.descr.txt
// (UTF-8) holds a "[FILE_DESCR]" part and a "[PROG_DESCR]" part, the translations of the
// example file's own. Each keeps the Russian's numbers and its worked examples key for key
// ("Пример: 5 В/О С/П -> X = 120" is "Example: 5 В/О С/П -> X = 120"), so the golden cases
// that hold the Russian examples hold the translated ones too.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include "print_qt.h"
#include "printed_words.h"
#include "program_file.h"

namespace {

// Holds the shipped translations against the Russian descriptions inside the example program
// files. Cases() pairs every language folder with every example, and each pair is one parameter of
// the TranslatedExample suite, whose SetUp loads both sides before a test compares them. The plain
// tests at the end go over the language folders as wholes, for what one pair cannot show, such as
// a file left without its example.
const QString FileDescr = QStringLiteral("[FILE_DESCR]");
const QString ProgDescr = QStringLiteral("[PROG_DESCR]");

// Each subfolder is a language. With no folder there the list is empty and the loops over it check
// nothing, so EnglishIsShipped is the test that notices.
QStringList Languages() {
  return QDir(QV27_EXAMPLE_TEXTS).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList Examples() {
  QStringList names;
  for (const QString& file : QDir(QV27_EXAMPLES).entryList({"*.qv"}, QDir::Files, QDir::Name))
    names << QFileInfo(file).completeBaseName();
  return names;
}

// "en/gcd" for every language and example.
QStringList Cases() {
  QStringList cases;
  for (const QString& language : Languages())
    for (const QString& example : Examples()) cases << language + '/' + example;
  return cases;
}

// The lines of both parts without their headers; `read` tells a failed load from an empty
// description.
struct TDescription {
  bool read = false;
  QStringList file, prog;
};

// A translated description; fails the test when it is not of the two parts in UTF-8.
TDescription ReadTranslation(const QString& path) {
  TDescription d;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    // ASSERT macros need a void function, so the failure is added by hand and `read` stays false
    // for the caller to test.
    ADD_FAILURE() << "no description " << path.toStdString();
    return d;
  }
  QStringDecoder utf8(QStringDecoder::Utf8);
  // decode() works lazily, on conversion to QString. With `auto` here the bytes of readAll() would
  // be gone before use, and hasError() below would have nothing to report.
  QString text = utf8.decode(f.readAll());
  EXPECT_FALSE(utf8.hasError()) << path.toStdString() << " is not UTF-8";
  EXPECT_FALSE(text.contains('\r')) << path.toStdString();
  // Without this the final line end would give split() an extra empty last line; a blank line
  // before it is kept.
  if (text.endsWith('\n')) text.chop(1);
  const QStringList lines = text.split('\n');
  const qsizetype prog = lines.indexOf(ProgDescr);
  if (lines.value(0) != FileDescr || prog < 0) {
    ADD_FAILURE() << path.toStdString() << " is not a [FILE_DESCR] part and a [PROG_DESCR] part";
    return d;
  }
  for (qsizetype i = 1; i < lines.size(); ++i)
    EXPECT_TRUE(i == prog || !lines[i].startsWith('['))
        << "line " << i + 1 << " would begin a section of a program file: "
        << lines[i].toStdString();
  d.file = lines.mid(1, prog - 1);
  d.prog = lines.mid(prog + 1);
  d.read = true;
  return d;
}

bool HasText(const QStringList& lines) { return !lines.join("").trimmed().isEmpty(); }

// The worked examples of a description: the word before the colon ("Пример", "Example") and
// the keys with the published answer ("5 В/О С/П -> X = 120"), as captures 1 and 2.
QList<QRegularExpressionMatch> WorkedExampleLines(const QStringList& descr) {
  static const QRegularExpression form(QStringLiteral("^([^ :]+): (.+ -> X = .+)$"));
  QList<QRegularExpressionMatch> out;
  for (const QString& line : descr) {
    QRegularExpressionMatch m = form.match(line);
    if (m.hasMatch()) out << m;
  }
  return out;
}

// Leaves out the word before the colon, which differs by language, so that the lists can be
// compared.
QStringList WorkedExamples(const QStringList& descr) {
  QStringList out;
  for (const QRegularExpressionMatch& m : WorkedExampleLines(descr)) out << m.captured(2);
  return out;
}

class TranslatedExample : public ::testing::TestWithParam<QString> {
 protected:
  void SetUp() override {
    const QString example = GetParam().section('/', 1);
    const TReadResult read =
        ReadProgramFile(QDir(QV27_EXAMPLES).filePath(example + QStringLiteral(".qv")));
    // A fatal failure in SetUp keeps the test body from running on empty descriptions.
    ASSERT_EQ(read.Status, TReadStatus::Ok) << read.Error.toStdString();
    russian.file = DescrQtLines(read.Contents.FileDescr);
    russian.prog = DescrQtLines(read.Contents.ProgDescr);
    translated = ReadTranslation(QDir(QV27_EXAMPLE_TEXTS).filePath(GetParam() + ".descr.txt"));
    ASSERT_TRUE(translated.read);
  }
  TDescription russian, translated;
};

TEST_P(TranslatedExample, HasBothParts) {
  EXPECT_TRUE(HasText(translated.file)) << "the file list previews a description";
  EXPECT_TRUE(HasText(translated.prog));
}

// Comparing lists checks order and count as well as keys. The check for emptiness matters because
// two empty lists would be equal.
TEST_P(TranslatedExample, KeepsEveryWorkedExampleKeyForKey) {
  const QStringList examples = WorkedExamples(russian.prog);
  ASSERT_FALSE(examples.isEmpty()) << "no worked example in the Russian description";
  EXPECT_EQ(WorkedExamples(translated.prog), examples);
}

TEST_P(TranslatedExample, KeepsTheNumbers) {
  EXPECT_EQ(Numbers(translated.file.join('\n')), Numbers(russian.file.join('\n')));
  EXPECT_EQ(Numbers(translated.prog.join('\n')), Numbers(russian.prog.join('\n')));
}

TEST_P(TranslatedExample, LeavesNoRussian) {
  EXPECT_EQ(UnprintedCyrillicWords((translated.file + translated.prog).join('\n')),
            QStringList());
}

// The reader cuts lines into pieces of 79 characters, so a line of 80 would come back as two.
TEST_P(TranslatedExample, LinesFitTheDescriptionReader) {
  for (const QString& line : translated.file + translated.prog)
    EXPECT_LT(line.size(), 80) << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Shipped, TranslatedExample, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                           // Test names may hold letters, digits and underscores, so "en/gcd"
                           // becomes "en_gcd"; the copy is there because replace() changes its
                           // string in place.
                           return QString(info.param).replace('/', '_').toStdString();
                         });

TEST(ExampleTranslations, EnglishIsShipped) { EXPECT_TRUE(Languages().contains("en")); }

// Gathers the distinct words before the colon over a language; none at all fails as well as two.
TEST(ExampleTranslations, CallEveryWorkedExampleAlike) {
  for (const QString& language : Languages()) {
    QStringList words;
    for (const QString& example : Examples()) {
      const TDescription d = ReadTranslation(
          QDir(QV27_EXAMPLE_TEXTS).filePath(language + '/' + example + ".descr.txt"));
      for (const QRegularExpressionMatch& m : WorkedExampleLines(d.prog))
        if (!words.contains(m.captured(1))) words << m.captured(1);
    }
    EXPECT_EQ(words.size(), 1) << language.toStdString() << ": " << words.join(", ").toStdString();
  }
}

TEST(ExampleTranslations, DescribeOnlyExamplesThatExist) {
  for (const QString& language : Languages()) {
    const QDir dir(QDir(QV27_EXAMPLE_TEXTS).filePath(language));
    for (const QString& file : dir.entryList(QDir::Files, QDir::Name)) {
      // endsWith is tested first because chopped() needs a name at least as long as the suffix:
      // "gcd.descr.txt" less 10 characters is "gcd".
      EXPECT_TRUE(file.endsWith(".descr.txt") &&
                  Examples().contains(file.chopped(int(qstrlen(".descr.txt")))))
          << language.toStdString() << '/' << file.toStdString();
    }
  }
}

}  // namespace
