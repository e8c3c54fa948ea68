// Runs of the real qv27-run binary for the tests: its status and both output streams, its
// JSON, and a temporary folder for the files a test writes.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <initializer_list>
#include <string>

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

inline RunResult RunTool(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(QV27_RUN_BINARY), args);
  RunResult r;
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
    ADD_FAILURE() << "qv27-run did not finish normally";
    return r;
  }
  r.status = p.exitCode();
  r.out = p.readAllStandardOutput().toStdString();
  r.err = p.readAllStandardError().toStdString();
  return r;
}

// Runs with --json and returns the object; fails the test when the output is not one line
// of JSON.
inline QJsonObject RunJson(QStringList args) {
  args << "--json";
  const RunResult r = RunTool(args);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << r.out;
  return doc.object();
}

// Lines ending in CR LF, as program files are written.
inline QByteArray Crlf(std::initializer_list<const char*> lines) {
  QByteArray out;
  for (const char* line : lines) out += QByteArray(line) + "\r\n";
  return out;
}

// A temporary folder to write files into.
class RunTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
};
