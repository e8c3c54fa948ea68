// What the runner writes (the trace, a save, its output) goes only where a plain write may go,
// and every failure ends with status 1 and the reason.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "../files/child_process.h"

namespace {

std::string Reason(int error) { return strerror(error); }

class OutputFilesTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QTemporaryDir bin;          // a copy of the runner, apart from what a test lists in `dir`
  QString runnerForNobody;
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Another user's run writes here too.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
  }
  QString Path(const QString& name) const { return dir.filePath(name); }

  struct TRun {
    TChildEnd End;
    std::string Err;
  };
  // Runs qv27-run with these arguments under the limits; standard output goes to `out`. As
  // another user it runs a copy that user can reach (see CopyForNobody), from the test's folder.
  TRun Run(const std::vector<std::string>& args, TChildLimits limits = {},
           const QString& out = QString()) {
    const QByteArray outName = QFile::encodeName(out.isEmpty() ? Path("stdout") : out);
    // Standard error through a pipe: a file-size limit must not cut the message.
    int err[2];
    if (::pipe(err) != 0) {
      ADD_FAILURE() << "pipe: " << strerror(errno);
      return {};
    }
    TRun run;
    const QByteArray runner = limits.AsNobody ? QFile::encodeName(runnerForNobody) : QV27_RUN_BINARY;
    const QByteArray here = QFile::encodeName(dir.path());
    if (runner.isEmpty()) {
      ADD_FAILURE() << "no runner for another user: call RunnerForNobody first";
      ::close(err[0]);
      ::close(err[1]);
      return {};
    }
    run.End = RunInChild(limits, [&] {
      ::close(err[0]);
      const int o = ::open(outName.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      if (o < 0 || ::dup2(o, 1) < 0 || ::dup2(err[1], 2) < 0) return 125;
      if (limits.AsNobody && ::chdir(here.constData()) != 0) return 125;
      std::vector<char*> argv{const_cast<char*>(runner.constData())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(runner.constData(), argv.data());
      return 127;
    });
    ::close(err[1]);
    char buf[4096];
    for (ssize_t n; (n = ::read(err[0], buf, sizeof buf)) > 0;) run.Err.append(buf, size_t(n));
    ::close(err[0]);
    return run;
  }
  // Makes the copy of the runner that another user's run takes; the reason when there is none.
  std::string RunnerForNobody() {
    std::string why = CannotBecomeNobody();
    if (!why.empty()) return why;
    if (!bin.isValid()) return "no scratch folder for the runner's copy";
    runnerForNobody = CopyForNobody(QStringLiteral(QV27_RUN_BINARY), bin.path(), why);
    return why;
  }
  std::string P(const QString& name) const { return Path(name).toStdString(); }
  QStringList Entries() const {
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDir::Name);
  }
};

// The trace and the tape replace only a regular file; a pipe, a device or a folder is refused
// and stays.
TEST_F(OutputFilesTest, TraceAndTapeGoOnlyIntoARegularFile) {
  ASSERT_TRUE(MakeFifo(Path("fifo.csv")));
  ASSERT_TRUE(QDir(dir.path()).mkpath("folder.csv"));
  const bool devices =
      MakeCharDevice(Path("null.csv"), 1, 3) && MakeCharDevice(Path("full.csv"), 1, 7);
  QFile stop(Path("stop.txt"));  // С/П at step 00
  ASSERT_TRUE(stop.open(QIODevice::WriteOnly));
  stop.write("00  50  С/П\n");
  stop.close();
  const struct {
    const char* option;
    const char* what;
    std::string written;  // the start of what a regular file receives
  } outputs[] = {
      {"--trace", "trace", "n,step,code,keys,"},
      {"--tape", "tape", "Загружен листинг: stop.txt\nС/П, шаг 00: 0  X = 0\n"},
  };
  const struct {
    const char* name;
    mode_t type;
    std::string reason;
  } cases[] = {
      {"fifo.csv", S_IFIFO, "Not a regular file"}, {"folder.csv", S_IFDIR, Reason(EISDIR)},
      {"null.csv", S_IFCHR, "Not a regular file"}, {"full.csv", S_IFCHR, "Not a regular file"},
      {"missing/t.csv", 0, Reason(ENOENT)},
  };
  for (const auto& out : outputs) {
    SCOPED_TRACE(out.option);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      if (c.type == S_IFCHR && !devices) continue;  // mknod needs root
      const TRun r = Run({out.option, P(c.name), "--import", P("stop.txt"), "--tags", "4,run"});
      ASSERT_TRUE(r.End.Started) << r.End.Why;
      EXPECT_TRUE(r.End.Exited);
      EXPECT_EQ(r.End.Status, 1);
      EXPECT_EQ(r.Err, std::string("qv27-run: cannot write the ") + out.what + " '" + P(c.name) +
                           "': " + c.reason + "\n");
      EXPECT_EQ(FileType(Path(c.name)), c.type);
    }
    // A regular file and a link to one are written.
    QFile::remove(Path("link.csv"));
    QFile(Path("old.csv")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(Path("old.csv"), Path("link.csv")));
    const TRun ok = Run({out.option, P("link.csv"), "--import", P("stop.txt"), "--tags", "4,run"});
    EXPECT_EQ(ok.End.Status, 0) << ok.Err;
    EXPECT_EQ(FileType(Path("link.csv")), mode_t(S_IFLNK));
    QFile csv(Path("old.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(csv.readAll().startsWith(QByteArray::fromStdString(out.written)));
  }
}

// Under a file-size limit the run is not killed by the signal: it fails with the reason and
// leaves no temporary file.
TEST_F(OutputFilesTest, FileSizeLimitEndsWithStatus1AndTheReason) {
  const TRun trace = Run({"--trace", P("t.csv"), "--tags", "1,run"}, {false, 10});
  ASSERT_TRUE(trace.End.Started) << trace.End.Why;
  EXPECT_TRUE(trace.End.Exited) << "ended by signal " << trace.End.Status;
  EXPECT_EQ(trace.End.Status, 1);
  EXPECT_EQ(trace.Err,
            "qv27-run: cannot write the trace '" + P("t.csv") + "': " + Reason(EFBIG) + "\n");

  const TRun save = Run({"--tags", "1", "--save", P("s.qv")}, {false, 100});
  EXPECT_TRUE(save.End.Exited) << "ended by signal " << save.End.Status;
  EXPECT_EQ(save.End.Status, 1);
  EXPECT_EQ(save.Err, "qv27-run: cannot save '" + P("s.qv") + "': " + Reason(EFBIG) + "\n");
  EXPECT_EQ(Entries(), QStringList{"stdout"});
}

// Run as an ordinary user in a folder they may write, a save over root's read-only file is
// refused as a plain write would be, and the file stays root's.
TEST_F(OutputFilesTest, OrdinaryUserCannotReplaceAFileTheyMayNotWrite) {
  const std::string why = RunnerForNobody();
  if (!why.empty()) GTEST_SKIP() << why;
  QFile roots(Path("roots.qv"));
  ASSERT_TRUE(roots.open(QIODevice::WriteOnly));
  roots.write("[STACK]\r\n5\r\n");
  roots.close();
  ASSERT_EQ(::chmod(QFile::encodeName(Path("roots.qv")).constData(), 0644), 0);
  for (const char* option : {"--save", "--trace", "--tape"}) {
    SCOPED_TRACE(option);
    const TRun r = Run({"--tags", "1", option, P("roots.qv")}, {true, -1});
    ASSERT_TRUE(r.End.Started) << r.End.Why;
    EXPECT_EQ(r.End.Status, 1) << r.Err;
    EXPECT_NE(r.Err.find(Reason(EACCES)), std::string::npos) << r.Err;
    ASSERT_TRUE(roots.open(QIODevice::ReadOnly));
    EXPECT_EQ(roots.readAll(), "[STACK]\r\n5\r\n");
    roots.close();
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(Path("roots.qv")).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
  }
}

// Output into a full device (a node of the test's own) ends with status 1 and the reason.
TEST_F(OutputFilesTest, OutputIntoAFullDeviceEndsWithStatus1) {
  if (!MakeCharDevice(Path("full"), 1, 7)) GTEST_SKIP() << "mknod needs root";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"--json"}, {"--help"}}) {
    const TRun r = Run(args, {}, Path("full"));
    EXPECT_EQ(r.End.Status, 1);
    EXPECT_EQ(r.Err, "qv27-run: cannot write the output: " + Reason(ENOSPC) + "\n");
  }
  EXPECT_EQ(FileType(Path("full")), mode_t(S_IFCHR));
}

}  // namespace
