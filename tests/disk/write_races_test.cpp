// Saves that meet other saves, planted links and a kill: the file is always one whole
// version, nothing planted is followed, nothing is left behind.
#include <chrono>
#include <random>
#include <set>

#include "disk_test_util.h"

namespace {

using namespace disktest;

std::string Name(TNewFile how) { return how == TNewFile::Unnamed ? "Unnamed" : "Named"; }

class WriteRacesTest : public ::testing::TestWithParam<TNewFile> {
 protected:
  TScratch dir;
  void SetUp() override { ASSERT_TRUE(dir.Valid()); }
  std::string Path(const std::string& name) const { return dir.Path(name); }
};

// Two writers save different contents to one file, round after round, while the test reads
// it: every read finds one of the versions whole, never a short or empty file.
TEST_P(WriteRacesTest, TwoSavesAtOnceNeverLeaveTheFileShortOrEmpty) {
  const std::string target = Path("shared.qv");
  const std::string first(300 * 1024, 'a');
  const std::set<std::string> whole = {first, std::string(200 * 1024, 'b'),
                                       std::string(400 * 1024, 'c')};
  ASSERT_TRUE(WriteBytes(target, first));
  const TNewFile how = GetParam();
  constexpr int Rounds = 150;
  std::vector<pid_t> writers;
  for (const char letter : {'b', 'c'}) {
    const std::string bytes((letter == 'b' ? 200 : 400) * 1024, letter);
    writers.push_back(StartChild({}, [&] {
      for (int i = 0; i < Rounds; ++i)
        if (!WriteFileSafely(target, bytes, how).Ok) return 1;
      return 0;
    }));
  }
  int reads = 0, broken = 0;
  for (;;) {
    const std::string bytes = ReadBytes(target);
    ++reads;
    if (!whole.count(bytes)) {
      if (++broken == 1) ADD_FAILURE() << "read " << bytes.size() << " bytes, not a whole version";
    }
    int status;
    if (::waitpid(writers[0], &status, WNOHANG) == writers[0]) {
      EXPECT_EQ(Ending(writers[1]), "exit 0");
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first writer failed";
      break;
    }
  }
  EXPECT_EQ(broken, 0) << "of " << reads << " reads";
  const std::string last = ReadBytes(target);
  EXPECT_TRUE(last.size() == 200 * 1024 || last.size() == 400 * 1024) << last.size();
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"shared.qv"});
}

// Links planted beside the target at names of the temporary pattern (and at the fixed names
// writers have used) point at a file the attacker may not write: no save follows one, removes
// one, or writes the file at its end.
TEST_P(WriteRacesTest, PlantedLinksAtTemporaryNamesAreNeverFollowed) {
  TScratch elsewhere(0755);
  ASSERT_TRUE(elsewhere.Valid());
  const std::string victim = elsewhere.Path("victim");
  ASSERT_TRUE(WriteBytes(victim, "victim's", 0600));
  const std::string target = Path("x.qv");
  ASSERT_TRUE(WriteBytes(target, "old"));

  std::mt19937 random(std::random_device{}());
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::vector<std::string> planted = {".x.qv.XXXXXX", "x.qv.qv27-tmp", "x.qv.tmp", "x.qv~"};
  for (int i = 0; i < 300; ++i) {
    std::string name = ".x.qv.";
    for (int k = 0; k < 6; ++k) name += alphabet[random() % alphabet.size()];
    planted.push_back(name);
  }
  for (size_t i = 0; i < planted.size(); ++i) {
    const std::string link = Path(planted[i]);
    ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0) << planted[i];
    // Some as old as a killed save's leftovers, some planted by another user.
    if (i % 2) {
      ASSERT_TRUE(Age(link, 3600));
    }
    if (i % 3 == 0 && ::geteuid() == 0) {
      ASSERT_EQ(::lchown(link.c_str(), NobodyId, NobodyId), 0);
    }
  }
  for (int i = 0; i < 30; ++i) {
    const std::string bytes = "save " + std::to_string(i);
    const TWriteResult r = WriteFileSafely(target, bytes, GetParam());
    ASSERT_TRUE(r.Ok) << r.Error;
    EXPECT_EQ(ReadBytes(target), bytes);
  }
  EXPECT_EQ(ReadBytes(victim), "victim's");
  EXPECT_EQ(StatOf(victim).st_mode & 07777, 0600u);
  for (const std::string& name : planted) {
    char buf[4096];
    const ssize_t n = ::readlink(Path(name).c_str(), buf, sizeof buf);
    ASSERT_GT(n, 0) << name << " is no longer the planted link";
    EXPECT_EQ(std::string(buf, size_t(n)), victim) << name;
  }
  EXPECT_EQ(dir.Entries().size(), planted.size() + 1);
}

// A save killed at a random moment while it writes a large file: the target is always the old
// or the new version whole. An unnamed new file leaves nothing incomplete; a named one may be
// left behind, and the next save of that file removes what was left once it is old.
TEST_P(WriteRacesTest, KilledSavesLeaveNothingBehindAfterTheNextSave) {
  const TNewFile how = GetParam();
  const bool unnamed = how == TNewFile::Unnamed && MakesUnnamedFiles(dir.Dir());
  const std::string target = Path("big.qv");
  const std::string old = "old";
  const std::string big(16 << 20, 'n');
  auto save = [&] { return WriteFileSafely(target, big, how).Ok ? 0 : 1; };
  // How long a whole save takes here: the kills fall within that time.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(RunInChild({}, save), "exit 0");
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
  ASSERT_TRUE(WriteBytes(target, old));
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed) + ", a save takes " + std::to_string(took) + " µs");
  std::mt19937 random(seed);
  int killed = 0;
  for (int round = 0; round < 24; ++round) {
    SCOPED_TRACE(round);
    const pid_t pid = StartChild({}, save);
    ASSERT_GT(pid, 0);
    ::usleep(useconds_t(random() % (took + 1)));
    ::kill(pid, SIGKILL);
    const std::string end = Ending(pid);
    killed += end == "signal " + std::to_string(SIGKILL);
    EXPECT_TRUE(end == "exit 0" || end == "signal " + std::to_string(SIGKILL)) << end;
    const std::string now = ReadBytes(target);
    EXPECT_TRUE(now == old || now == big) << now.size() << " bytes";
    // An unnamed file gets its name only when complete (a kill in the moment between the
    // link and the rename leaves a whole one).
    for (const std::string& name : dir.Entries()) {
      if (unnamed && name != "big.qv") {
        EXPECT_TRUE(ReadBytes(Path(name)) == big) << name << " was named before it was complete";
      }
    }
    // Start from the old version again, so that every round replaces a file.
    ASSERT_TRUE(WriteBytes(target, old));
  }
  EXPECT_GT(killed, 0) << "no save was killed: nothing was tested";
  // Whatever was left is older than a save going on could be.
  for (const std::string& name : dir.Entries()) ASSERT_TRUE(Age(Path(name), 120)) << name;
  const TWriteResult r = WriteFileSafely(target, "after", how);
  ASSERT_TRUE(r.Ok) << r.Error;
  EXPECT_EQ(ReadBytes(target), "after");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"big.qv"});
}

INSTANTIATE_TEST_SUITE_P(NewFile, WriteRacesTest,
                         ::testing::Values(TNewFile::Unnamed, TNewFile::Named),
                         [](const ::testing::TestParamInfo<TNewFile>& info) {
                           return Name(info.param);
                         });

}  // namespace
