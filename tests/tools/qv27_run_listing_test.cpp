// Listings through the real qv27-run binary: --import loads one between the program file and
// the keys, --listing prints program memory as one at the end.
#include <gtest/gtest.h>

#include <QJsonArray>

#include "program_file.h"
#include "run_tool.h"

namespace {

// П→X 0, F x², С/П with its description.
const char* const kSquare = "; Квадрат регистра 0\n00. ИП0\n01. x^2\n02. С/П\n";

// A program file with its own program, 3 in register 0, a file and a program description.
QByteArray FileWithThree(bool alternative) {
  QByteArray bytes = Crlf({"[FILE_DESCR]", "file", "[PROG_DESCR]", "old", "[PROGRAM]", "1", "2",
                           "3", "4", "[REGISTERS]", "3"});
  for (int i = 0; i < 14; ++i) bytes += "0\r\n";
  bytes += Crlf({"[OPTIONS]", alternative ? "1" : "0"});
  return bytes;
}

TEST_F(RunTest, ImportReplacesTheProgramAfterTheFileAndBeforeTheKeys) {
  const QString file = Write("three.qv", FileWithThree(false));
  const QString listing = Write("square.txt", kSquare);
  const QString out = dir.filePath("out.qv");
  // В/О С/П runs the imported program on the file's register 0.
  const QJsonObject j = RunJson({file, "--import", listing, "--tags", "3,4,run", "--save", out});
  EXPECT_EQ(j["X"].toDouble(), 9);
  const QJsonArray prog = j["Prog"].toArray();
  const int want[] = {0x60, 0x22, 0x50};
  for (int i = 0; i < 105; ++i) EXPECT_EQ(prog[i].toInt(), i < 3 ? want[i] : 0) << i;

  const TReadResult read = ReadProgramFile(out);
  ASSERT_EQ(read.Status, TReadStatus::Ok) << read.Error.toStdString();
  const TFileContents& saved = read.Contents;
  EXPECT_EQ(DescrQtLines(saved.ProgDescr), QStringList{QString::fromUtf8("Квадрат регистра 0")});
  EXPECT_EQ(DescrQtLines(saved.FileDescr), QStringList{"file"});  // a listing carries no file description
  EXPECT_EQ(saved.Reg[0], 3);
}

TEST_F(RunTest, ListingComesLastInTheNotationOfTheSettings) {
  const QString listing = Write("square.txt", kSquare);
  const std::string standard = "; Квадрат регистра 0\n00  60  П→X 0\n01  22  F x²\n02  50  С/П\n";

  const RunResult plain = RunTool({"--import", listing, "--listing"});
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out, " 0.\n" + standard);

  const RunResult json = RunTool({"--json", "--import", listing, "--listing"});
  EXPECT_EQ(json.status, 0) << json.err;
  const size_t firstLine = json.out.find('\n');
  ASSERT_NE(firstLine, std::string::npos);
  EXPECT_EQ(json.out.front(), '{');
  EXPECT_EQ(json.out.substr(firstLine + 1), standard);

  const QString alternative = Write("alt.qv", FileWithThree(true));
  const RunResult alt = RunTool({alternative, "--import", listing, "--listing"});
  EXPECT_EQ(alt.status, 0) << alt.err;
  EXPECT_NE(alt.out.find("00  60  ИП 0\n"), std::string::npos) << alt.out;

  // Without an import the file's own program is listed, its description first.
  const RunResult own = RunTool({Write("own.qv", FileWithThree(false)), "--listing"});
  EXPECT_EQ(own.out, " 0.\n; old\n00  01  1\n01  02  2\n02  03  3\n03  04  4\n");
}

TEST_F(RunTest, ImportErrorsEndWithStatus1AndTheirPlace) {
  const QString bad = Write("bad.txt", "ИП0\nx^2 ИПZ\n");
  const RunResult r = RunTool({"--import", bad, "--tags", "4", "--listing"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "qv27-run: " + bad.toStdString() +
                       ": line 2, column 7: found 'Z', expected a register 0-9 or a-e\n");

  // A listing that cannot be read says why.
  const QString missing = dir.filePath("missing.txt");
  const struct {
    QString path;
    const char* reason;
  } unreadable[] = {{missing, "No such file or directory"},
                    {dir.path(), "Is a directory"},
                    {QStringLiteral("/dev/null"), "Not a regular file"}};
  for (const auto& c : unreadable) {
    const RunResult none = RunTool({"--import", c.path});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "qv27-run: " + c.path.toStdString() + ": cannot open listing file: " +
                            c.reason + "\n");
  }
}

}  // namespace
