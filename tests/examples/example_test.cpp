// Every example program reproduces the worked examples its own description publishes.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <cmath>
#include <map>

#include "key_table.h"
#include "program_file.h"

namespace {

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

struct TWorkedExample {
  QString line;
  QStringList keys;
  double x = 0;
  bool hasY = false;
  double y = 0;
};

QList<TWorkedExample> WorkedExamples(const QStringList& descr) {
  static const QRegularExpression form(
      QString::fromUtf8(R"(^Пример: (.+) -> X = (\S+?)(?:, Y = (\S+))?$)"));
  QList<TWorkedExample> out;
  for (const QString& line : descr) {
    const QRegularExpressionMatch m = form.match(line);
    if (!m.hasMatch()) continue;
    TWorkedExample e;
    e.line = line;
    e.keys = m.captured(1).split(' ', Qt::SkipEmptyParts);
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

// The answer as the indicator shows it: eight significant digits.
void ExpectShown(double actual, double published, const std::string& what) {
  EXPECT_NEAR(actual, published, std::fabs(published) * 1e-7 + 1e-12) << what;
}

// Runs the keys on the program given by `source`: a program file, or "--import" and a listing.
QJsonObject RunExample(const QStringList& source, const QStringList& keys) {
  QStringList items;
  for (const QString& key : keys) {
    const auto it = KeyTags().find(key);
    if (it == KeyTags().end()) {
      ADD_FAILURE() << "unknown key " << key.toStdString();
      return {};
    }
    items << QString::number(it->second);
    // С/П starts the program: let it run to its stop.
    if (it->second == keys::RunStop) items << "run";
  }
  QProcess runner;
  runner.start(QV27_RUN, QStringList{"--json", "--seed", "1", "--tags", items.join(',')} + source);
  EXPECT_TRUE(runner.waitForFinished(30000));
  EXPECT_EQ(runner.exitCode(), 0) << runner.readAllStandardError().toStdString();
  return QJsonDocument::fromJson(runner.readAllStandardOutput()).object();
}

QStringList ExampleFiles() {
  return QDir(QV27_EXAMPLES).entryList({"*.qv"}, QDir::Files, QDir::Name);
}

class ExampleProgram : public ::testing::TestWithParam<QString> {};

void ExpectPublishedExamples(const QString& program, const QStringList& source) {
  const auto file = ReadProgramFile(program);
  ASSERT_TRUE(file.has_value());
  EXPECT_FALSE(file->FileDescr.isEmpty()) << "the file list previews a description";
  const QList<TWorkedExample> examples = WorkedExamples(file->ProgDescr);
  ASSERT_FALSE(examples.isEmpty()) << "no worked example in the program description";
  for (const TWorkedExample& e : examples) {
    SCOPED_TRACE(e.line.toStdString());
    const QJsonObject state = RunExample(source, e.keys);
    ASSERT_TRUE(state.contains("X"));
    EXPECT_EQ(state["Running"].toInt(), 0) << "the program stopped by itself";
    EXPECT_EQ(state["Error"].toInt(), 0);
    ExpectShown(state["X"].toDouble(), e.x, "X");
    if (e.hasY) ExpectShown(state["Y"].toDouble(), e.y, "Y");
  }
}

TEST_P(ExampleProgram, ReproducesItsPublishedExamples) {
  const QString path = QDir(QV27_EXAMPLES).filePath(GetParam());
  ExpectPublishedExamples(path, {path});
}

// The listing alone, on a calculator as it starts, does the same.
TEST_P(ExampleProgram, ReproducesItsPublishedExamplesFromItsListing) {
  const QDir dir(QV27_EXAMPLES);
  const QString listing = dir.filePath(QFileInfo(GetParam()).completeBaseName() + ".txt");
  ExpectPublishedExamples(dir.filePath(GetParam()), {"--import", listing});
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

TEST(ExamplePrograms, AreThere) { EXPECT_GE(ExampleFiles().size(), 3); }

}  // namespace
