// Whole runs of the qv27-run binary: keys, programs, files, output and usage errors.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <string>

#include "../files/small_filesystem.h"
#include "file_access.h"
#include "program_file.h"
#include "run_tool.h"
#include "seg_cell.h"

namespace {

// Runs with arguments given as bytes, which QProcess would take as UTF-8 text; stdout goes to
// `stdoutTo` (a file of its own when empty).
RunResult RunRaw(const std::vector<QByteArray>& args, const QByteArray& stdoutTo = {}) {
  // Both streams go to files instead of pipes, so the child cannot block on a full pipe while this
  // function only waits. The folder goes away on return, so the files are read before that.
  QTemporaryDir outputs;
  const QByteArray out = stdoutTo.isEmpty() ? QFile::encodeName(outputs.filePath("out")) : stdoutTo;
  const QByteArray err = QFile::encodeName(outputs.filePath("err"));
  // These pointers lead straight into `args`, which must outlive the spawn. The cast only
  // satisfies the `char*` type that posix_spawn takes, and the null pointer ends the list.
  std::vector<char*> argv{const_cast<char*>(QV27_RUN_BINARY)};
  for (const QByteArray& a : args) argv.push_back(const_cast<char*>(a.constData()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child opens these itself, straight onto descriptors 1 and 2, before the binary starts; the
  // test's own streams are untouched.
  posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = 0;
  RunResult r;
  // posix_spawn returns the error number itself, not -1 with errno, so any nonzero value means
  // there is no child to wait for.
  const int spawned = posix_spawn(&pid, QV27_RUN_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // The order matters: waitpid runs only after a successful spawn, and the status is decoded only
  // after a successful wait. A run ended by a signal also comes here, and the caller gets status
  // -1, which no exit code equals.
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
    ADD_FAILURE() << "qv27-run did not finish normally";
    return r;
  }
  r.status = WEXITSTATUS(status);
  auto read = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
  };
  // With a target of the caller's own, `r.out` stays empty and the caller looks at the target
  // itself.
  if (stdoutTo.isEmpty()) r.out = read(outputs.filePath("out"));
  r.err = read(outputs.filePath("err"));
  return r;
}

// Tags of the keys used below.
constexpr const char* kKeyProgram = "0,28";    // F ПРГ
// The leading 0 is the F key. Without it the same tag 27 is /−/, as the indicator cases below use
// it.
constexpr const char* kKeyAutomatic = "0,27";  // F АВТ

// The first character is the sign's place, so a number that is not negative starts with a space.
// Tags 20, 21, 26, 16 key 1, 2, the point and 5, giving " 12.5"; one more 27 turns the space into
// a minus.
TEST(Qv27Run, PrintsTheIndicatorAsItReads) {
  const struct {
    const char* tags;
    const char* line;
  } cases[] = {
      {nullptr, " 0."},
      {"20,21,26,16", " 12.5"},
      {"20,21,26,16,27", "-12.5"},
      {"25,14", " ЕГГОГ"},  // 0 ÷ 0
      {kKeyProgram, "          00"},
      {"20,28,21,27", " 1.       -02"},  // 1 ВП 2 /−/
  };
  for (const auto& c : cases) {
    // The null case leaves `--tags` out altogether, because an empty tag list is a usage error and
    // not a run without keys.
    QStringList args;
    if (c.tags) args << "--tags" << c.tags;
    const RunResult r = RunTool(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, std::string(c.line) + "\n") << (c.tags ? c.tags : "");
    EXPECT_EQ(r.err, "");
  }
}

TEST(Qv27Run, ProgramKeyedByTagsRunsToItsStop) {
  // F ПРГ 2 В↑ 3 × С/П F АВТ В/О С/П, then run.
  const QString tags = QString(kKeyProgram) + ",21,24,22,19,4," + kKeyAutomatic + ",3,4,run";
  // The stop counts as a step and PC moves past it: five commands at steps 0 to 4 give Steps 5 and
  // PC 5. X is 2 × 3.
  const QJsonObject j = RunJson({"--tags", tags});
  EXPECT_EQ(j["X"].toDouble(), 6);
  EXPECT_EQ(j["Steps"].toInt(), 5);
  EXPECT_EQ(j["PC"].toInt(), 5);
  EXPECT_EQ(j["Running"].toInt(), 0);
  const QJsonArray prog = j["Prog"].toArray();
  const int codes[] = {0x02, 0x0E, 0x03, 0x12, 0x50};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(prog[i].toInt(), codes[i]) << i;
}

// The budget belongs to the whole command line, so two run items with 10 make 10 steps, not 20.
// One jump costs two steps, the command and its address: a budget of 7 ends inside the fourth jump
// and gives 8, and a second run item then finds nothing left. Running stays 1 even with a budget
// of 0, since the С/П key has already started the program.
TEST(Qv27Run, StepBudgetIsSharedByAllRunItemsAndLeavesTheRunGoing) {
  // F ПРГ БП 0 0 F АВТ В/О С/П: an endless loop.
  const QString loop = QString(kKeyProgram) + ",8,25,25," + kKeyAutomatic + ",3,4";
  const struct {
    const char* items;
    const char* budget;
    int steps;
  } cases[] = {{",run", "1000", 1000},
               {",run,run", "10", 10},
               {",run", "0", 0},
               // A budget ending between БП and its address byte takes the byte too.
               {",run", "7", 8},
               {",run,run", "7", 8},
               {",run", "1", 2}};
  for (const auto& c : cases) {
    const QJsonObject j = RunJson({"--max-steps", c.budget, "--tags", loop + c.items});
    EXPECT_EQ(j["Steps"].toInt(), c.steps) << c.items << " " << c.budget;
    EXPECT_EQ(j["Running"].toInt(), 1) << c.items << " " << c.budget;
  }
}

TEST(Qv27Run, RunStopKeyStopsARunningProgram) {
  // 1 + БП 00 counts its passes in X; the budget leaves it running after two passes.
  const QString loop = QString(kKeyProgram) + ",20,18,8,25,25," + kKeyAutomatic + ",3,4";
  // One pass is four steps (1, +, БП and its address), so 8 steps are two passes and X is 2. Key 4
  // then stops the program, and the last run item has nothing to run, so Steps stays 8.
  const QJsonObject stopped = RunJson({"--max-steps", "8", "--tags", loop + ",run,4,run"});
  EXPECT_EQ(stopped["Running"].toInt(), 0);
  EXPECT_EQ(stopped["PC"].toInt(), 0) << "С/П is not executed: PC stays on the next step";
  EXPECT_EQ(stopped["X"].toDouble(), 2);
  EXPECT_EQ(stopped["Steps"].toInt(), 8);

  // Each run item gets its own report line. The first spends the budget, key 4 stops the program
  // so the second has nothing to run, and the next key 4 starts it again with no steps left, hence
  // 0. The seconds differ from run to run, so the search texts stop short of them.
  const RunResult r =
      RunTool({"--max-steps", "8", "--report", "--tags", loop + ",run,4,run,4,run"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("run 1: steps 8, "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("stop step-limit, PC 0\nrun 2: no run\nrun 3: steps 0, "), std::string::npos)
      << r.out;
}

TEST_F(RunTest, LoadedFileRunsToItsStopInItsAngleUnit) {
  // П→X 0, sin, С/П with 30 in register 0; the file's angle switch stands on degrees.
  // Value sections are read by count: the registers take 15 lines.
  QByteArray bytes = Crlf({"[PROGRAM]", "60 1c 50", "[REGISTERS]", "30"});
  // Together with the 30 above these make the 15 register lines. A missing line would let the
  // count run on into the [OPTIONS] header.
  for (int i = 0; i < 14; ++i) bytes += "0\r\n";
  bytes += "[OPTIONS]\r\n";
  // The angle switch is the last of 64 options, so 63 fillers must stand before its value, 2 for
  // degrees.
  for (int i = 0; i < 63; ++i) bytes += "0\r\n";
  bytes += "2\r\n";
  const QString path = Write("sin.qv", bytes);

  // Key 4 alone starts the program, without В/О, because a freshly loaded machine stands at step
  // 0.
  const QJsonObject deg = RunJson({path, "--tags", "4,run"});
  EXPECT_NEAR(deg["X"].toDouble(), 0.5, 1e-12);
  EXPECT_EQ(deg["Steps"].toInt(), 3);
  EXPECT_EQ(deg["PC"].toInt(), 3);
  EXPECT_EQ(deg["Running"].toInt(), 0);

  // The option wins over the switch in the file, even when it comes before the file name: 0 means
  // radians, so the same program gives the sine of 30 radians.
  const QJsonObject rad = RunJson({"--angle", "0", path, "--tags", "4,run"});
  EXPECT_NEAR(rad["X"].toDouble(), std::sin(30.0), 1e-9);
}

TEST_F(RunTest, JsonHoldsTheWholeMachine) {
  // The section's lines are X1, X, Y, Z and T in that order, so 0.25 lands in X1 and inf in X.
  const QString path = Write("inf.qv", Crlf({"[STACK]", "0.25", "inf", "nan", "-inf", "7"}));
  const QJsonObject j = RunJson({path});
  const QStringList keys = {
      "X",      "Y",         "Z",          "T",      "X1",           "Reg",   "Prog",
      "PC",     "RetStack",  "FShift",     "KShift", "ProgMode",     "RegOp", "AddrDigits",
      "Addr",   "JumpState", "EntryState", "DecPos", "PointEntered", "Error", "Running",
      "Digits", "Cells",     "Steps"};
  // Both lists are sorted and compared whole, so a key added to the JSON fails here just as a lost
  // one does.
  QStringList got = j.keys();
  QStringList want = keys;
  got.sort();
  want.sort();
  EXPECT_EQ(got, want);
  const struct {
    const char* key;
    int size;
  } arrays[] = {{"Reg", 15}, {"Prog", 105}, {"RetStack", 5}, {"Digits", 11}, {"Cells", 12}};
  for (const auto& a : arrays) EXPECT_EQ(j[a.key].toArray().size(), a.size) << a.key;
  // JSON has no numbers for infinity and NaN, so they travel as strings. toString() gives an empty
  // string for a number, so these lines check the type too.
  EXPECT_EQ(j["X"].toString(), "inf");
  EXPECT_EQ(j["Y"].toString(), "nan");
  EXPECT_EQ(j["Z"].toString(), "-inf");
  EXPECT_EQ(j["T"].toDouble(), 7);
  EXPECT_EQ(j["X1"].toDouble(), 0.25);
  EXPECT_EQ(j["Error"].toInt(), 1);  // X rendered on loading
}

TEST(Qv27Run, JsonNumbersKeepSeventeenDigits) {
  // The raw text is searched because parsing would hide the difference: "0.1" reads back as the
  // same double.
  const RunResult r = RunTool({"--json", "--tags", "25,26,20"});  // 0 . 1
  EXPECT_NE(r.out.find("\"X\":0.10000000000000001,"), std::string::npos) << r.out;
}

TEST(Qv27Run, CellsWithoutFileOrKeysAreWhatTheSetUpLeaves) {
  const QJsonArray cells = RunJson({})["Cells"].toArray();
  ASSERT_EQ(cells.size(), 12);
  // Six outer segments draw the 0 and segH its point. Cell 0 is the blank sign place, so the digit
  // stands in cell 1.
  const int zero_with_point = segA | segB | segC | segD | segE | segF | segH;
  for (int i = 0; i < 12; ++i) EXPECT_EQ(cells[i].toInt(), i == 1 ? zero_with_point : 0) << i;
}

// A Russian user's locale writes a decimal comma, as the window wants for its fields; the
// runner's JSON and its report line must keep '.', or they no longer parse. The locale is made
// for the test from Debian's locale sources.
TEST_F(RunTest, NumbersKeepTheirPointUnderADecimalCommaLocale) {
  QProcess def;
  def.start(QStringLiteral("localedef"),
            {"-i", "ru_RU", "-f", "UTF-8", dir.filePath(QStringLiteral("ru_RU.UTF-8"))});
  def.waitForFinished(60000);
  // The folder itself decides, not localedef's result, so a missing program, a timeout and missing
  // sources all skip the test.
  if (!QDir(dir.filePath(QStringLiteral("ru_RU.UTF-8"))).exists())
    GTEST_SKIP() << "no ru_RU locale sources (Debian's package locales)";
  // The program keys 1, point, 5 and С/П: four steps, and a result with a fraction, since a whole
  // number would show no decimal sign.
  const QString listing = Write("p.txt", "00. 1\n01. \xC2\xB7\n02. 5\n03. \xD0\xA1/\xD0\x9F\n");
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // LOCPATH makes the C library look for locales in the test's folder, and LC_ALL overrides the
  // other locale variables. Both are set for the child only.
  env.insert(QStringLiteral("LOCPATH"), dir.path());
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("ru_RU.UTF-8"));
  run.setProcessEnvironment(env);
  run.start(QStringLiteral(QV27_RUN_BINARY),
            {"--import", listing, "--tags", "4,run", "--report", "--json"});
  ASSERT_TRUE(run.waitForFinished(60000));
  ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
  // The JSON is the first line and the report the second. A comma in 1.5 would already make the
  // parse below fail.
  const QList<QByteArray> lines = run.readAllStandardOutput().split('\n');
  ASSERT_GE(lines.size(), 2);
  QJsonParseError error;
  const QJsonObject state = QJsonDocument::fromJson(lines[0], &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << lines[0].toStdString();
  EXPECT_EQ(state["X"].toDouble(), 1.5);
  EXPECT_TRUE(QRegularExpression(
                  QStringLiteral("^run 1: steps 4, seconds \\d+\\.\\d{6}, stop run-stop, PC 4$"))
                  .match(QString::fromUtf8(lines[1]))
                  .hasMatch())
      << lines[1].toStdString();
}

TEST_F(RunTest, FileHexChoiceChangesTheLetterShapes) {
  // Step 0 holds AA; in programming mode at step 1 cells 1 and 2 show it.
  const struct {
    // This is the second option line: 0 draws AA as two middle bars, 1 as two letters A.
    const char* hex;
    int shape;
  } cases[] = {{"0", segG}, {"1", segA | segB | segC | segE | segF | segG}};
  for (const auto& c : cases) {
    QByteArray bytes = Crlf({"[PROGRAM]", "aa", "[OPTIONS]", "0", c.hex});
    const QString path = Write("hex.qv", bytes);
    const QJsonArray cells =
        RunJson({path, "--tags", QString(kKeyProgram) + ",1"})["Cells"].toArray();
    EXPECT_EQ(cells[1].toInt(), c.shape) << c.hex;
    EXPECT_EQ(cells[2].toInt(), c.shape) << c.hex;
  }
}

TEST(Qv27Run, SeedMakesRandomNumbersRepeat) {
  // Each call is a new process, so equal results can come only from the seed and not from a
  // generator that runs on.
  auto random_x = [](const char* seed) {
    return RunJson({"--seed", seed, "--tags", "5,24"})["X"].toDouble();  // K СЧ
  };
  const double a = random_x("7");
  EXPECT_GE(a, 0.0);
  EXPECT_LT(a, 1.0);
  // Exact comparison works because the JSON's seventeen digits bring back the same double.
  EXPECT_EQ(random_x("7"), a);
  EXPECT_NE(random_x("8"), a);
}

TEST_F(RunTest, SaveWritesTheFinalStateThatLoadsBack) {
  const QString out = dir.filePath("out.qv");
  // 4 2 X→П 3 with the angle switch on grads.
  const RunResult r = RunTool({"--angle", "1", "--tags", "15,21,7,22", "--save", out});
  ASSERT_EQ(r.status, 0) << r.err;
  const TReadResult read = ReadProgramFile(out);
  ASSERT_EQ(read.Status, TReadStatus::Ok);
  const TFileContents& file = read.Contents;
  EXPECT_EQ(file.Reg[3], 42);
  // A save writes all 64 options, so the angle given on the command line is found at index 63,
  // where a load looks for it.
  ASSERT_EQ(file.OptionsCount, 64);
  EXPECT_EQ(file.Options[63], 1);
  EXPECT_EQ(file.Options[62], 10);

  const QJsonObject again = RunJson({out});
  EXPECT_EQ(again["Reg"].toArray()[3].toDouble(), 42);
  EXPECT_EQ(again["X"].toDouble(), 42);
}

TEST_F(RunTest, FilesThatCannotBeReadOrWrittenEndWithStatus1) {
  const QString missing = dir.filePath("missing.qv");
  const RunResult r = RunTool({missing});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(missing.toStdString()), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");

  const RunResult folder = RunTool({"--save", dir.path()});
  EXPECT_EQ(folder.status, 1);
  EXPECT_NE(folder.err.find(dir.path().toStdString()), std::string::npos) << folder.err;
}

TEST_F(RunTest, WhatIsNoProgramFileIsRefusedAndNothingIsSaved) {
  QByteArray noise;
  // The step 7919 is odd, so the bytes run through all 256 values before repeating: 13, 252, 235
  // and so on. Brackets, zeros and line ends are all among them, and the noise is the same on each
  // run.
  for (int i = 0; i < 2048; ++i) noise += char((i * 7919 + 13) % 256);
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"empty.qv", ""},
      {"passwd", "root:x:0:0:root:/root:/bin/bash\nbin:x:1:1::/:/usr/sbin/nologin\n"},
      {"noise.qv", noise},
  };
  // One target serves all the cases, so a save made by any of them would show.
  const QString out = dir.filePath("out.qv");
  for (const auto& c : cases) {
    const QString path = Write(c.name, c.bytes);
    const RunResult r = RunTool({path, "--save", out});
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_EQ(r.err, "qv27-run: '" + path.toStdString() +
                         "' is not a program file: it has no section header\n");
    EXPECT_FALSE(QFile::exists(out)) << c.name;
  }
}

TEST_F(RunTest, PipeIsRefusedAtOnce) {
  const QString fifo = dir.filePath("pipe.qv");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
  QProcess p;
  // Started directly to wait 10 seconds instead of RunTool's 60. If the assertion fails,
  // QProcess's destructor kills the child that still hangs.
  p.start(QStringLiteral(QV27_RUN_BINARY), {fifo});
  // Opening a pipe would wait for a writer for ever.
  ASSERT_TRUE(p.waitForFinished(10000)) << "qv27-run waits on the pipe";
  EXPECT_EQ(p.exitCode(), 1);
  EXPECT_EQ(
      p.readAllStandardError().toStdString(),
      "qv27-run: cannot open program file '" + fifo.toStdString() + "': Not a regular file\n");
}

// File names go from the command line to the file system byte for byte.
TEST_F(RunTest, NameThatIsNotUtf8RoundTrips) {
  // The name stays a QByteArray throughout. The byte 0xff never occurs in UTF-8, so a trip through
  // QString would change the name.
  const QByteArray name = QFile::encodeName(dir.path()) + "/\xcf\xf0\xee\xe3-\xff.qv";
  // 4 2 X→П 3
  const RunResult saved = RunRaw({"--tags", "15,21,7,22", "--save", name});
  ASSERT_EQ(saved.status, 0) << saved.err;
  struct stat st;
  ASSERT_EQ(::stat(name.constData(), &st), 0) << "the file has exactly the name given";
  EXPECT_EQ(FolderFiles(dir.path(), ".qv").size(), 1);

  // A second process opens the file by the same bytes and recalls register 3, so the 42 proves the
  // load.
  const RunResult loaded = RunRaw({name, "--tags", "6,22"});  // П→X 3
  EXPECT_EQ(loaded.status, 0) << loaded.err;
  EXPECT_EQ(loaded.out, " 42.\n");

  const QByteArray missing = QFile::encodeName(dir.path()) + "/\xff-missing.qv";
  const RunResult r = RunRaw({missing});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(missing.toStdString()), std::string::npos) << "named as given: " << r.err;
  ::unlink(name.constData());  // QTemporaryDir cannot name it to remove it
}

// A save onto a full disk keeps the old file and says why.
TEST_F(RunTest, SaveOntoAFullDiskKeepsTheOldFile) {
  TSmallFilesystem disk(dir.filePath("small"), 64);
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why().toStdString();
  const QString target = disk.Path("prog.qv");
  ASSERT_EQ(RunTool({"--tags", "20", "--save", target}).status, 0);
  // Reads the first save before the disk is filled, as the reference for the comparison at the
  // end.
  QFile file(target);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray old = file.readAll();
  file.close();
  ASSERT_TRUE(disk.Fill());

  // Keys 2 where the first save had 1, so an overwritten file would differ from the old bytes.
  // Output stays empty: a failed save prints no indicator.
  const RunResult r = RunTool({"--tags", "21", "--save", target});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "qv27-run: cannot save '" + target.toStdString() +
                       "': " + std::string(strerror(ENOSPC)) + "\n");
  EXPECT_EQ(r.out, "");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), old);
}

TEST(Qv27Run, BadUsageEndsWithStatus2) {
  // Status 2 is for the command line and 1 for files. The two names in the last case belong to no
  // existing files, yet the status is 2, so the arguments are judged first.
  const QList<QStringList> cases = {
      {"--bogus"},      {"--tags", "31"}, {"--tags", "1,walk"}, {"--seed"}, {"--max-steps", "many"},
      {"--angle", "5"}, {"a.qv", "b.qv"},
  };
  for (const QStringList& args : cases) {
    const RunResult r = RunTool(args);
    EXPECT_EQ(r.status, 2) << args.join(' ').toStdString();
    EXPECT_EQ(r.out, "") << args.join(' ').toStdString();
    EXPECT_NE(r.err.find("qv27-run: "), std::string::npos) << r.err;
  }
}

TEST(Qv27Run, HelpPrintsTheUsage) {
  const RunResult r = RunTool({"--help"});
  EXPECT_EQ(r.status, 0);
  // rfind from position 0 can match only at the start, so the usage must be the very first text on
  // standard output.
  EXPECT_EQ(r.out.rfind("Usage: qv27-run", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("--max-steps"), std::string::npos);
}

}  // namespace
