// The runner's debugging options: --break, --trace and --report, parsed in-process and used
// through the real qv27-run binary.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "run_args.h"

namespace {

// A second --break adds to the first list instead of replacing it, and the steps stay in the order
// given, unsorted. --report takes no value, so the option after it is still read as an option.
TEST(ParseDebugOptions, ReadsBreakpointsTraceAndReport) {
  TRunArgs a;
  std::string error;
  ASSERT_TRUE(ParseRunArgs({"--break", "0,104,7", "--trace", "t.csv", "--report", "--break", "3"},
                           a, error))
      << error;
  EXPECT_EQ(a.Breakpoints, (std::vector<int>{0, 104, 7, 3}));
  EXPECT_EQ(a.TraceTo, "t.csv");
  EXPECT_TRUE(a.Report);
}

TEST(ParseDebugOptions, RefusesStepsOutsideTheProgramMemory) {
  // Valid steps are 0 to 104, so 105 is the first one refused. Empty items, a leading space and
  // 1e2 are refused as well: an item must be plain digits, even where another number syntax would
  // give a step in range.
  for (const char* list : {"105", "-1", "x", "", "3,,4", "3,", " 3", "1e2"}) {
    TRunArgs a;
    std::string error;
    EXPECT_FALSE(ParseRunArgs({"--break", list}, a, error)) << list;
    EXPECT_NE(error.find("--break"), std::string::npos) << error;
  }
  TRunArgs a;
  std::string error;
  // An empty file name and a missing value both count as errors.
  EXPECT_FALSE(ParseRunArgs({"--trace", ""}, a, error));
  EXPECT_FALSE(ParseRunArgs({"--break"}, a, error));
}

struct TRun {
  // Stays -1 when the process does not finish, so a caller that expects 0 or 1 fails as well.
  int status = -1;
  QString out;
  QString err;
};

TRun RunBinary(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(QV27_RUN_BINARY), args);
  TRun r;
  // The wait is limited to 60 seconds and also fails if the program could not be started.
  // ADD_FAILURE is used because the ASSERT macros cannot return from a function with a result.
  if (!p.waitForFinished(60000)) {
    ADD_FAILURE() << "qv27-run did not finish";
    return r;
  }
  r.status = p.exitCode();
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

QJsonObject Json(const QString& line) { return QJsonDocument::fromJson(line.toUtf8()).object(); }

// Each test gets its own temporary directory, removed with the fixture, so program and trace files
// of different tests never meet.
class DebugRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // 1 В↑ 2 + С/П
    QFile f(dir.filePath("add.qv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One hex code per line from step 0, without leading zeros: e is 0E, and 10 is the code of +,
    // not ten. The file is closed when f goes out of scope, before a test starts the runner.
    f.write("[PROGRAM]\r\n1\r\ne\r\n2\r\n10\r\n50\r\n");
    program = f.fileName();
  }
  QTemporaryDir dir;
  QString program;
};

TEST_F(DebugRun, BreakStopsBeforeTheStepAndRunStopGoesOn) {
  // Steps 0 to 2 run and + at step 3 does not, so X is still 2 and three steps are counted.
  const TRun stopped = RunBinary({program, "--break", "3", "--tags", "4,run", "--json"});
  ASSERT_EQ(stopped.status, 0) << stopped.err.toStdString();
  const QJsonObject j = Json(stopped.out);
  EXPECT_EQ(j["PC"].toInt(), 3);
  EXPECT_EQ(j["X"].toDouble(), 2);
  EXPECT_EQ(j["Running"].toInt(), 0);
  EXPECT_EQ(j["Steps"].toInt(), 3);

  // The second 4,run starts at the breakpoint itself and must not stop there again. It executes +
  // and С/П, giving X = 3, PC 5 and a total of 3 + 2 steps.
  const TRun on = RunBinary({program, "--break", "3", "--tags", "4,run,4,run", "--json"});
  const QJsonObject k = Json(on.out);
  EXPECT_EQ(k["PC"].toInt(), 5);
  EXPECT_EQ(k["X"].toDouble(), 3);
  EXPECT_EQ(k["Steps"].toInt(), 5);
}

// A run steps over a jump's address byte with its jump, so a breakpoint there is refused.
TEST_F(DebugRun, BreakOnTheAddressOfAJumpIsRefused) {
  QFile f(dir.filePath("jump.qv"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[PROGRAM]\r\n51\r\n3\r\n9\r\n7\r\n50\r\n");  // БП 03 9 7 С/П
  // f is still in scope when the runner starts, so its buffered data must be written out here.
  f.close();
  // Step 3 is a valid breakpoint, but step 1 beside it makes the runner refuse the whole command
  // with nothing on standard output.
  const TRun refused = RunBinary({f.fileName(), "--break", "3,1", "--tags", "4,run"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(refused.err.contains("step 1 holds the address of a jump"))
      << refused.err.toStdString();
  EXPECT_TRUE(refused.out.isEmpty());

  // The jump leads from step 0 straight to 3, where the run stops. Steps is 2 because the jump
  // counts with its address cell.
  const TRun after = RunBinary({f.fileName(), "--break", "3", "--tags", "4,run", "--json"});
  ASSERT_EQ(after.status, 0) << after.err.toStdString();
  EXPECT_EQ(Json(after.out)["PC"].toInt(), 3);
  EXPECT_EQ(Json(after.out)["Steps"].toInt(), 2);
}

TEST_F(DebugRun, JsonKeepsItsFieldsWhateverTheDebuggingOptions) {
  const QJsonObject plain = Json(RunBinary({program, "--tags", "4,run", "--json"}).out);
  const QJsonObject debug = Json(RunBinary({program, "--tags", "4,run", "--json", "--break", "4",
                                            "--trace", dir.filePath("t.csv")})
                                     .out);
  // Only the field names are compared, since the breakpoint at step 4 stops the second run earlier
  // and its values may differ.
  EXPECT_EQ(plain.keys(), debug.keys());
}

TEST_F(DebugRun, TraceWritesTheExecutedStepsAsCsv) {
  const QString csv = dir.filePath("trace.csv");
  const TRun r = RunBinary({program, "--trace", csv, "--tags", "4,run"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, " 3.\n");
  QFile f(csv);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Each row shows the stack after its step. В↑ copies 1 into Y, the 2 replaces X, and + leaves 3
  // in X and the former X, 2, in X1.
  EXPECT_EQ(QString::fromUtf8(f.readAll()),
            QString::fromUtf8("n,step,code,keys,X,Y,Z,T,X1,changed\n"
                              "1,0,01,1,1,0,0,0,0,\n"
                              "2,1,0E,В↑,1,1,0,0,0,\n"
                              "3,2,02,2,2,1,0,0,0,\n"
                              "4,3,10,+,3,0,0,0,2,\n"
                              "5,4,50,С/П,3,0,0,0,2,\n"));

  // The directory does not exist, so the trace file cannot be created and the runner ends with
  // status 1.
  const TRun bad =
      RunBinary({program, "--trace", dir.filePath("missing/trace.csv"), "--tags", "4,run"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_TRUE(bad.err.contains("cannot write the trace")) << bad.err.toStdString();
}

TEST_F(DebugRun, ReportSaysWhatEachRunDid) {
  // The first run has no 4 before it, so nothing starts and the report still gives it a number.
  // The display line comes first, then one line for each of the three runs.
  const TRun r = RunBinary({program, "--break", "3", "--report", "--tags", "run,4,run,4,run"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4) << r.out.toStdString();
  EXPECT_EQ(lines[0], " 3.");
  EXPECT_EQ(lines[1], "run 1: no run");
  // The seconds vary from run to run, so only their form with six decimals is checked.
  const QRegularExpression line(
      R"(^run (\d): steps (\d+), seconds \d+\.\d{6}, stop ([a-z-]+), PC (\d+)$)");
  // Steps are counted per run here: 3 up to the breakpoint, then 2 more, where the JSON output
  // gives the total of 5.
  const char* expected[][3] = {{"2", "3", "breakpoint"}, {"3", "2", "run-stop"}};
  for (int i = 0; i < 2; ++i) {
    const QRegularExpressionMatch m = line.match(lines[i + 2]);
    ASSERT_TRUE(m.hasMatch()) << lines[i + 2].toStdString();
    EXPECT_EQ(m.captured(1), expected[i][0]);
    EXPECT_EQ(m.captured(2), expected[i][1]);
    EXPECT_EQ(m.captured(3), expected[i][2]);
  }

  // The limit of 2 lets steps 0 and 1 run, which leaves PC at 2.
  const TRun limited = RunBinary({program, "--report", "--max-steps", "2", "--tags", "4,run"});
  EXPECT_TRUE(limited.out.contains(QRegularExpression("run 1: steps 2, .*stop step-limit, PC 2")))
      << limited.out.toStdString();
}

}  // namespace
