// What a save removes beside its target: the saving user's old regular files of the writer's
// own temporary pattern for that target, and nothing else.
#include "disk_test_util.h"

namespace {

using namespace disktest;

// gtest builds a new fixture for each test and each way of making the new file, so no leftovers
// pass from one run to the next.
class LeftoversTest : public ::testing::TestWithParam<TNewFile> {
 protected:
  TScratch dir;
  // A fatal failure here keeps the test body from running; with an empty folder path, Path("x.qv")
  // would be "/x.qv", at the root of the file system.
  void SetUp() override { ASSERT_TRUE(dir.Valid()); }
  std::string Path(const std::string& name) const { return dir.Path(name); }
};

// Plants every case beside the target, saves once, then looks at which names are left.
TEST_P(LeftoversTest, OnlyTheUsersOwnOldTemporaryFilesOfThatTargetGo) {
  enum Kind { File, Link, Folder, Pipe, NobodysFile };
  const struct {
    std::string name;
    Kind kind;
    // The cases put the age limit between 30 seconds, kept, and 120, removed.
    long age;  // seconds
    bool removed;
  } cases[] = {
      {".x.qv.AbC123", File, 120, true},
      {".x.qv.zzzzzz", File, 3600, true},
      {".x.qv.000000", File, 86400 * 400, true},
      {".x.qv.AbC124", File, 0, false},  // a save going on
      {".x.qv.AbC125", File, 30, false},
      {".x.qv.AbC12", File, 120, false},
      {".x.qv.AbC1234", File, 120, false},
      {".x.qv.AbC-23", File, 120, false},
      {".x.qv.AbC_23", File, 120, false},
      {".x.qvAbC123", File, 120, false},
      {"x.qv.AbC123", File, 120, false},
      {".y.qv.AbC123", File, 120, false},  // another file's
      {".x.q.AbC123", File, 120, false},
      {".x.qv.Link01", Link, 120, false},
      {".x.qv.Dir001", Folder, 120, false},
      {".x.qv.Pipe01", Pipe, 120, false},
      {".x.qv.Nobody", NobodysFile, 120, false},
  };
  // The target of the Link case: its bytes, checked at the end, show that the cleaning did not
  // reach through the link.
  const std::string outside = Path("outside");
  ASSERT_TRUE(WriteBytes(outside, "keep"));
  ASSERT_TRUE(WriteBytes(Path("x.qv"), "old"));
  for (const auto& c : cases) {
    const std::string path = Path(c.name);
    switch (c.kind) {
      case File:
        ASSERT_TRUE(WriteBytes(path, "left"));
        break;
      case NobodysFile:
        ASSERT_TRUE(WriteBytes(path, "left"));
        // Without root the file stays the saving user's own, so the check below passes over this
        // case.
        if (::geteuid() == 0) {
          ASSERT_EQ(::chown(path.c_str(), NobodyId, NobodyId), 0);
        }
        break;
      case Link:
        ASSERT_EQ(::symlink(outside.c_str(), path.c_str()), 0);
        break;
      case Folder:
        ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
        break;
      case Pipe:
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        break;
    }
    // Comes after the writing, which would set the time to now again. A link gets the age itself,
    // not its target.
    ASSERT_TRUE(Age(path, c.age)) << c.name;
  }
  ASSERT_TRUE(Age(outside, 120));

  const TWriteResult r = WriteFileSafely(Path("x.qv"), "new", GetParam());
  ASSERT_TRUE(r.Ok) << r.Error;
  EXPECT_EQ(ReadBytes(Path("x.qv")), "new");
  for (const auto& c : cases) {
    if (c.kind == NobodysFile && ::geteuid() != 0) continue;  // only root can give it away
    // FileType gives 0 when lstat finds no such name; a link counts by itself, wherever it leads.
    EXPECT_EQ(FileType(Path(c.name)) == 0, c.removed) << c.name;
  }
  EXPECT_EQ(ReadBytes(outside), "keep");
}

// A save through a link cleans beside the file it writes, under that file's name, with the
// name cut as the temporary names are.
TEST_P(LeftoversTest, LeftoversAreLookedForBesideTheFileWritten) {
  ASSERT_EQ(::mkdir(Path("sub").c_str(), 0755), 0);
  // Uncut, a temporary name would have 1 + 240 + 1 + 6 = 248 characters and still fit the usual
  // 255, so only the cut to 200 explains a match.
  const std::string longName(240, 'l');
  ASSERT_TRUE(WriteBytes(Path("sub/" + longName), "old"));
  // The link's text is relative, so it resolves from the folder that holds the link.
  ASSERT_EQ(::symlink(("sub/" + longName).c_str(), Path("link.qv").c_str()), 0);
  const std::string cut = "." + longName.substr(0, 200) + ".";
  // Only the first has both the right folder and the right name; the others carry the link's name,
  // beside the link and beside the file.
  for (const std::string& name : std::vector<std::string>{
           "sub/" + cut + "Old001", ".link.qv.Old002", "sub/.link.qv.Old003"}) {
    ASSERT_TRUE(WriteBytes(Path(name), "left"));
    ASSERT_TRUE(Age(Path(name), 120));
  }
  ASSERT_TRUE(WriteFileSafely(Path("link.qv"), "new", GetParam()).Ok);
  EXPECT_EQ(ReadBytes(Path("sub/" + longName)), "new");
  EXPECT_EQ(dir.Entries("sub"), (std::vector<std::string>{".link.qv.Old003", longName}));
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{".link.qv.Old002", "link.qv", "sub"}));
}

INSTANTIATE_TEST_SUITE_P(NewFile, LeftoversTest,
                         ::testing::Values(TNewFile::Unnamed, TNewFile::Named),
                         [](const ::testing::TestParamInfo<TNewFile>& info) {
                           return info.param == TNewFile::Unnamed ? "Unnamed" : "Named";
                         });

}  // namespace
