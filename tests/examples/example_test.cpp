// The example programs we ship and their control examples. Each description publishes worked
// examples ("Пример: keys -> X = ..., Y = ..."); each of them is a golden case of its own
// (tests/golden/), which runs it through qv27-run and compares the whole machine state. Here
// the descriptions and the golden cases are held together, so that neither can drift: every
// published example has its case, and the case's expected state shows the published answer.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>
#include <map>

#include "key_table.h"
#include "program_file.h"

// Test names and failures show a file name as text.
void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }

namespace {

const QString ExamplesRef = QStringLiteral("@EXAMPLES@/");

// Key names as descriptions spell them (8-bit text: arrows and signs in ASCII), by Tag.
const std::map<QString, int>& KeyTags() {
  static const std::map<QString, int> tags = [] {
    std::map<QString, int> out;
    for (int tag = 0; tag < keys::Count; ++tag) {
      const std::string_view face = keys::FirstSpelling(keys::Key(tag).Face.Text8);
      out[QString::fromUtf8(face.data(), qsizetype(face.size()))] = tag;
    }
    return out;
  }();
  return tags;
}

// The --tags list of qv27-run for keys as a description writes them. A word of digits and
// points ("1987", "2.5") is those keys one after another; С/П starts the program, so the run
// follows it. Empty with a failure for a word that names no key.
QString TagList(const QStringList& keys) {
  static const QRegularExpression number(QStringLiteral("^[0-9.]+$"));
  QStringList items;
  for (const QString& word : keys) {
    QStringList presses;
    if (KeyTags().count(word)) {
      presses << word;
    } else if (number.match(word).hasMatch()) {
      for (const QChar c : word) presses << QString(c);
    } else {
      ADD_FAILURE() << "unknown key " << word.toStdString();
      return {};
    }
    for (const QString& key : presses) {
      const int tag = KeyTags().at(key);
      items << QString::number(tag);
      if (tag == 4) items << "run";
    }
  }
  return items.join(',');
}

struct TWorkedExample {
  QString line;
  QString tags;
  double x = 0;
  bool hasY = false;
  double y = 0;
};

// Every line that starts with "Пример:" must have the published form.
QList<TWorkedExample> WorkedExamples(const QStringList& descr) {
  static const QRegularExpression form(
      QString::fromUtf8(R"(^Пример: (.+) -> X = (\S+?)(?:, Y = (\S+))?$)"));
  QList<TWorkedExample> out;
  for (const QString& line : descr) {
    if (!line.startsWith(QString::fromUtf8("Пример:"))) continue;
    const QRegularExpressionMatch m = form.match(line);
    if (!m.hasMatch()) {
      ADD_FAILURE() << "not of the form 'Пример: keys -> X = x, Y = y': " << line.toStdString();
      continue;
    }
    TWorkedExample e;
    e.line = line;
    e.tags = TagList(m.captured(1).split(' ', Qt::SkipEmptyParts));
    bool ok = false;
    e.x = m.captured(2).toDouble(&ok);
    EXPECT_TRUE(ok) << line.toStdString();
    if (!m.captured(3).isEmpty()) {
      e.hasY = true;
      e.y = m.captured(3).toDouble(&ok);
      EXPECT_TRUE(ok) << line.toStdString();
    }
    out << e;
  }
  return out;
}

// One golden case: its folder name, the runner's arguments and the output it expects.
struct TGoldenCase {
  QString name;
  QStringList args;
  QByteArray expected;

  QString Option(const QString& option) const {
    const qsizetype i = args.indexOf(option);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
  }
};

QList<TGoldenCase> GoldenCases() {
  QList<TGoldenCase> cases;
  const QDir golden(QV27_GOLDEN);
  for (const QString& name : golden.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    QFile args(golden.filePath(name + "/args"));
    QFile expected(golden.filePath(name + "/expected"));
    if (!args.open(QIODevice::ReadOnly) || !expected.open(QIODevice::ReadOnly)) {
      ADD_FAILURE() << "golden case " << name.toStdString() << " lacks args or expected";
      continue;
    }
    TGoldenCase c;
    c.name = name;
    for (const QString& line : QString::fromUtf8(args.readAll()).split('\n')) {
      const QString arg = QString(line).remove('\r');
      if (!arg.isEmpty() && !arg.startsWith('#')) c.args << arg;
    }
    c.expected = expected.readAll();
    cases << c;
  }
  return cases;
}

// The cases that run this example file.
QList<TGoldenCase> CasesOf(const QString& example) {
  QList<TGoldenCase> out;
  for (const TGoldenCase& c : GoldenCases())
    if (c.args.contains(ExamplesRef + example)) out << c;
  return out;
}

// The answer as the indicator shows it: eight significant digits.
void ExpectShown(double actual, double published, const std::string& what) {
  EXPECT_NEAR(actual, published, std::fabs(published) * 1e-7 + 1e-12) << what;
}

QStringList ExampleFiles() {
  return QDir(QV27_EXAMPLES).entryList({"*.qv"}, QDir::Files, QDir::Name);
}

class ExampleProgram : public ::testing::TestWithParam<QString> {};

TEST_P(ExampleProgram, EveryPublishedExampleHasAGoldenCaseWithItsAnswer) {
  const TReadResult read = ReadProgramFile(QDir(QV27_EXAMPLES).filePath(GetParam()));
  ASSERT_EQ(read.Status, TReadStatus::Ok) << read.Error.toStdString();
  EXPECT_FALSE(read.Contents.FileDescr.empty()) << "the file list previews a description";
  const QList<TWorkedExample> examples = WorkedExamples(DescrQtLines(read.Contents.ProgDescr));
  ASSERT_FALSE(examples.isEmpty()) << "no worked example in the program description";
  const QList<TGoldenCase> cases = CasesOf(GetParam());
  ASSERT_FALSE(cases.isEmpty()) << "no golden case runs " << GetParam().toStdString();
  for (const TWorkedExample& e : examples) {
    SCOPED_TRACE(e.line.toStdString());
    const TGoldenCase* found = nullptr;
    for (const TGoldenCase& c : cases)
      if (c.Option("--tags") == e.tags && c.args.contains("--json")) found = &c;
    ASSERT_NE(found, nullptr) << "no golden case with --json --tags " << e.tags.toStdString()
                              << " " << (ExamplesRef + GetParam()).toStdString();
    SCOPED_TRACE("golden case " + found->name.toStdString());
    const QJsonObject state = QJsonDocument::fromJson(found->expected).object();
    ASSERT_TRUE(state.contains("X")) << "the expected output is not the JSON state";
    EXPECT_EQ(state["Running"].toInt(), 0) << "the program stopped by itself";
    EXPECT_EQ(state["Error"].toInt(), 0);
    ExpectShown(state["X"].toDouble(), e.x, "X");
    if (e.hasY) ExpectShown(state["Y"].toDouble(), e.y, "Y");
  }
}

TEST_P(ExampleProgram, CarriesEverySection) {
  const TReadResult read = ReadProgramFile(QDir(QV27_EXAMPLES).filePath(GetParam()));
  ASSERT_EQ(read.Status, TReadStatus::Ok) << read.Error.toStdString();
  const TFileContents& file = read.Contents;
  for (int s = 0; s < SectionCount; ++s) EXPECT_TRUE(file.Held[s]) << SectionNames[s];
  EXPECT_EQ(file.ProgCount, TCalcEngine::ProgSize);
  EXPECT_EQ(file.OptionsCount, OptionValues) << "loading an example sets every setting";
}

TEST_P(ExampleProgram, DescriptionLinesFitTheReader) {
  QFile f(QDir(QV27_EXAMPLES).filePath(GetParam()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = f.readAll().split('\n');
  for (const QByteArray& line : lines) EXPECT_LT(line.size(), 80) << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Shipped, ExampleProgram, ::testing::ValuesIn(ExampleFiles()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                           return QFileInfo(info.param).baseName().toStdString();
                         });

TEST(ExamplePrograms, AreThere) { EXPECT_GE(ExampleFiles().size(), 15); }

}  // namespace
