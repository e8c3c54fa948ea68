// The runner on the largest inputs it accepts and on names that are not UTF-8: a program file
// of 16 MiB of empty lines loads under a 600 MB address-space limit, running out of memory is
// an error with its message (status 1, never an abort), and a relative Latin-1 name opens.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "run_tool.h"

namespace {

struct TLimitedRun {
  bool Exited = false;
  int Status = -1;  // the exit status, or the signal
  std::string Out;
  std::string Err;
};

std::string ReadAll(int fd) {
  std::string out;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, size_t(n));
  return out;
}

// Runs qv27-run with these arguments as bytes, in `folder`, its address space limited to
// `limitBytes` (0: no limit).
TLimitedRun RunLimited(const std::vector<std::string>& args, const std::string& folder,
                       rlim_t limitBytes) {
  int out[2], err[2];
  TLimitedRun r;
  if (::pipe(out) != 0 || ::pipe(err) != 0) return r;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    ::close(out[0]);
    ::close(err[0]);
    if (limitBytes) {
      const rlimit limit{limitBytes, limitBytes};
      ::setrlimit(RLIMIT_AS, &limit);
    }
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    std::vector<char*> argv{const_cast<char*>(QV27_RUN_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(QV27_RUN_BINARY, argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  r.Out = ReadAll(out[0]);  // small outputs: one pipe after the other is enough
  r.Err = ReadAll(err[0]);
  ::close(out[0]);
  ::close(err[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  r.Exited = WIFEXITED(status);
  r.Status = r.Exited ? WEXITSTATUS(status) : WTERMSIG(status);
  return r;
}

class LargeInputTest : public RunTest {
 protected:
  std::string Folder() const { return dir.path().toStdString(); }
};

// AddressSanitizer reserves terabytes of address space at start: no limit on it can hold.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* NoAddressLimit = "AddressSanitizer cannot run under an address-space limit";
#else
constexpr const char* NoAddressLimit = nullptr;
#endif

TEST_F(LargeInputTest, SixteenMebibytesOfEmptyLinesLoadWithinAModestLimit) {
  if (NoAddressLimit) GTEST_SKIP() << NoAddressLimit;
  Write("empty.qv", "[PROG_DESCR]\n" + QByteArray(16 * 1024 * 1024 - 13, '\n'));
  const TLimitedRun r = RunLimited({"empty.qv", "--save", "again.qv"}, Folder(), 600000 * 1024ull);
  EXPECT_TRUE(r.Exited) << "ended by signal " << r.Status;
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, " 0.\n");
  EXPECT_GT(QFileInfo(dir.filePath("again.qv")).size(), 32 * 1024 * 1024) << "saved: CR LF";
}

TEST_F(LargeInputTest, RunningOutOfMemoryIsAnErrorNotAnAbort) {
  if (NoAddressLimit) GTEST_SKIP() << NoAddressLimit;
  Write("empty.qv", "[PROG_DESCR]\n" + QByteArray(16 * 1024 * 1024 - 13, '\n'));
  const TLimitedRun r = RunLimited({"empty.qv"}, Folder(), 30 * 1024 * 1024);
  EXPECT_TRUE(r.Exited) << "ended by signal " << r.Status;
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "qv27-run: out of memory\n");
  EXPECT_EQ(r.Out, "");
}

// Names are bytes: a relative Latin-1 name is opened and saved to as it stands.
TEST_F(LargeInputTest, ALatin1RelativeNameIsOpenedAndSavedAsItsBytes) {
  const std::string latin1 = "caf\xe9.qv";
  const TLimitedRun saved = RunLimited({"--tags", "20,28,21", "--save", latin1}, Folder(), 0);
  ASSERT_EQ(saved.Status, 0) << saved.Err;
  const std::string full = Folder() + "/" + latin1;
  EXPECT_EQ(::access(full.c_str(), R_OK), 0) << "the file has that very name";
  const TLimitedRun loaded = RunLimited({latin1}, Folder(), 0);
  EXPECT_EQ(loaded.Status, 0) << loaded.Err;
  EXPECT_EQ(loaded.Out, " 100.\n") << "X as saved";
  const TLimitedRun missing = RunLimited({"caf\xe8.qv"}, Folder(), 0);
  EXPECT_EQ(missing.Status, 1);
  EXPECT_EQ(missing.Err, "qv27-run: cannot open program file 'caf\xe8.qv': " +
                             std::string(strerror(ENOENT)) + "\n");
  ::unlink(full.c_str());  // QTemporaryDir cannot name it to remove it
}

}  // namespace
