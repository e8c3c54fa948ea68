// What a save replaces and what it leaves, with an unnamed new file and with a named one (as
// on a file system without unnamed files): links, special files, owners and permissions, hard
// links, files the user may not write, a file-size limit.
#include <sys/sysmacros.h>

#include "disk_test_util.h"

namespace {

using namespace disktest;

class WriteRulesTest : public ::testing::TestWithParam<TNewFile> {
 protected:
  TScratch dir;
  void SetUp() override { ASSERT_TRUE(dir.Valid()); }
  std::string Path(const std::string& name) const { return dir.Path(name); }
  void Link(const std::string& target, const std::string& name) {
    ASSERT_EQ(::symlink(target.c_str(), Path(name).c_str()), 0) << name;
  }
  TWriteResult Save(const std::string& path, const std::string& bytes) {
    return WriteFileSafely(path, bytes, GetParam());
  }
};

TEST_P(WriteRulesTest, WhatIsReplacedWhatIsRefused) {
  ASSERT_EQ(::mkdir(Path("sub").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(Path("folder.qv").c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo(Path("fifo.qv").c_str(), 0644), 0);
  ASSERT_TRUE(WriteBytes(Path("old.qv"), "old"));
  ASSERT_TRUE(WriteBytes(Path("sub/real.qv"), "old"));
  ASSERT_TRUE(WriteBytes(Path("plain"), "abc"));
  Link("sub/real.qv", "to-real.qv");     // relative, read from the link's folder
  Link(Path("to-real.qv"), "chain.qv");  // a link to a link
  Link("made.qv", "sub/dangling.qv");    // names a file not there yet
  Link(Path("no/such/folder/x.qv"), "nowhere.qv");
  Link("loop-b.qv", "loop-a.qv");
  Link("loop-a.qv", "loop-b.qv");
  Link("self.qv", "self.qv");
  Link("fifo.qv", "to-fifo.qv");
  Link("folder.qv", "to-folder.qv");
  Link("/dev/null", "to-null.qv");
  const std::string longName(255 - 4, 'n');

  const std::string notRegular = "Not a regular file";
  const struct {
    std::string path;
    std::string error;  // empty: written
    bool existed;
    const char* wrote;  // the file that holds the new bytes
  } cases[] = {
      {Path("new.qv"), {}, false, "new.qv"},
      {Path("old.qv"), {}, true, "old.qv"},
      {Path(longName + ".qv"), {}, false, nullptr},
      {Path("to-real.qv"), {}, true, "sub/real.qv"},
      {Path("chain.qv"), {}, true, "sub/real.qv"},
      {Path("sub/dangling.qv"), {}, true, "sub/made.qv"},
      {Path("nowhere.qv"), SystemReason(ENOENT), true, nullptr},
      {Path("loop-a.qv"), SystemReason(ELOOP), true, nullptr},
      {Path("self.qv"), SystemReason(ELOOP), true, nullptr},
      {Path("folder.qv"), SystemReason(EISDIR), true, nullptr},
      {Path("to-folder.qv"), SystemReason(EISDIR), true, nullptr},
      {Path("fifo.qv"), notRegular, true, nullptr},
      {Path("to-fifo.qv"), notRegular, true, nullptr},
      {Path("to-null.qv"), notRegular, true, nullptr},
      {"/dev/null", notRegular, true, nullptr},
      {Path("plain/x.qv"), SystemReason(ENOTDIR), false, nullptr},
      {Path("missing/x.qv"), SystemReason(ENOENT), false, nullptr},
      {"", SystemReason(ENOENT), false, nullptr},
      {Path("nul") + std::string(1, '\0') + "x", SystemReason(ENOENT), false, nullptr},
  };
  alarm(60);  // a save that waits on the pipe fails the test instead of hanging it
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const mode_t type = FileType(c.path);
    const std::string bytes = "through " + c.path;
    const TWriteResult r = Save(c.path, bytes);
    EXPECT_EQ(r.Ok, c.error.empty()) << r.Error;
    EXPECT_EQ(r.Error, c.error);
    EXPECT_EQ(r.Existed, c.existed);
    if (c.existed) {
      EXPECT_EQ(FileType(c.path), type) << "what stood there stays what it was";
    }
    if (c.wrote) {
      EXPECT_EQ(ReadBytes(Path(c.wrote)), bytes);
    }
  }
  alarm(0);
  EXPECT_EQ(ReadBytes(Path("plain")), "abc");
  EXPECT_EQ(FileType(Path("no")), 0u);
  // Only what the test made and the saves wrote: no temporary file anywhere.
  EXPECT_EQ(dir.Entries(),
            (std::vector<std::string>{"chain.qv", "fifo.qv", "folder.qv", "loop-a.qv", "loop-b.qv",
                                      "new.qv", longName + ".qv", "nowhere.qv", "old.qv", "plain",
                                      "self.qv", "sub", "to-fifo.qv", "to-folder.qv", "to-null.qv",
                                      "to-real.qv"}));
  EXPECT_EQ(dir.Entries("sub"), (std::vector<std::string>{"dangling.qv", "made.qv", "real.qv"}));
  EXPECT_TRUE(dir.Entries("folder.qv").empty());
}

// A name without a folder is saved in the current folder, its new file made there too.
TEST_P(WriteRulesTest, ABareNameIsSavedInTheCurrentFolder) {
  char here[4096];
  ASSERT_TRUE(::getcwd(here, sizeof here));
  ASSERT_EQ(::chdir(dir.Dir().c_str()), 0);
  ASSERT_EQ(::symlink("bare.qv", "link.qv"), 0);
  const TWriteResult fresh = Save("bare.qv", "first");
  const TWriteResult through = Save("link.qv", "second");
  ASSERT_EQ(::chdir(here), 0);
  EXPECT_TRUE(fresh.Ok) << fresh.Error;
  EXPECT_TRUE(through.Ok) << through.Error;
  EXPECT_EQ(ReadBytes(Path("bare.qv")), "second");
  EXPECT_EQ(FileType(Path("link.qv")), mode_t(S_IFLNK));
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"bare.qv", "link.qv"}));
}

// Device nodes of the test's own with the numbers of the system's null and full devices:
// writing to them would act on those devices.
TEST_P(WriteRulesTest, DevicesAreRefusedAndKept) {
  if (::mknod(Path("null.qv").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
      ::mknod(Path("full.qv").c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
    GTEST_SKIP() << "cannot make device nodes here (" << strerror(errno) << "): run as root";
  for (const char* name : {"null.qv", "full.qv"}) {
    const TWriteResult r = Save(Path(name), "csv");
    EXPECT_FALSE(r.Ok) << name;
    EXPECT_EQ(r.Error, "Not a regular file") << name;
    EXPECT_EQ(FileType(Path(name)), mode_t(S_IFCHR)) << name;
  }
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"full.qv", "null.qv"}));
}

TEST_P(WriteRulesTest, PermissionsAreKeptAndANewFileGetsTheUmasks) {
  for (const mode_t mode : {0600, 0604, 0640, 0755, 0700}) {
    SCOPED_TRACE(mode);
    ASSERT_TRUE(WriteBytes(Path("kept.qv"), "old", mode));
    ASSERT_TRUE(Save(Path("kept.qv"), "new").Ok);
    EXPECT_EQ(StatOf(Path("kept.qv")).st_mode & 07777, mode);
    EXPECT_EQ(ReadBytes(Path("kept.qv")), "new");
    ASSERT_EQ(::unlink(Path("kept.qv").c_str()), 0);
  }
  for (const mode_t mask : {022, 027, 077}) {
    SCOPED_TRACE(mask);
    const mode_t previous = ::umask(mask);
    const TWriteResult r = Save(Path("fresh.qv"), "new");
    ::umask(previous);
    ASSERT_TRUE(r.Ok) << r.Error;
    EXPECT_EQ(StatOf(Path("fresh.qv")).st_mode & 07777, 0666 & ~mask);
    ASSERT_EQ(::unlink(Path("fresh.qv").c_str()), 0);
  }
}

// After the owner: giving a file away clears its set-id bits, which must come back.
TEST_P(WriteRulesTest, OwnerGroupAndSetIdBitsAreKept) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  for (const mode_t mode : {0604, 04755, 02750}) {
    SCOPED_TRACE(mode);
    ASSERT_TRUE(WriteBytes(Path("theirs.qv"), "old"));
    ASSERT_EQ(::chown(Path("theirs.qv").c_str(), NobodyId, NobodyId), 0);
    ASSERT_EQ(::chmod(Path("theirs.qv").c_str(), mode), 0);
    const TWriteResult r = Save(Path("theirs.qv"), "new");
    ASSERT_TRUE(r.Ok) << r.Error;
    const struct stat st = StatOf(Path("theirs.qv"));
    EXPECT_EQ(st.st_uid, NobodyId);
    EXPECT_EQ(st.st_gid, NobodyId);
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(ReadBytes(Path("theirs.qv")), "new");
  }
}

// The new file takes the name saved to; another name of the old file keeps the old contents.
TEST_P(WriteRulesTest, HardLinkIsSplit) {
  ASSERT_TRUE(WriteBytes(Path("a.qv"), "old"));
  ASSERT_EQ(::link(Path("a.qv").c_str(), Path("b.qv").c_str()), 0);
  ASSERT_TRUE(Save(Path("a.qv"), "new").Ok);
  EXPECT_EQ(ReadBytes(Path("a.qv")), "new");
  EXPECT_EQ(ReadBytes(Path("b.qv")), "old");
  EXPECT_EQ(StatOf(Path("b.qv")).st_nlink, 1u);
}

// A user who may write the folder could rename over root's file; a plain write would be
// refused, and so is the save. A file everybody may write is saved, and becomes theirs.
TEST_P(WriteRulesTest, FileTheUserMayNotWriteIsRefusedAndKept) {
  const std::string why = CannotBecomeNobody();
  if (!why.empty()) GTEST_SKIP() << why;
  ASSERT_TRUE(WriteBytes(Path("roots.qv"), "root's", 0644));
  ASSERT_TRUE(WriteBytes(Path("open.qv"), "anyone's", 0666));
  const TNewFile how = GetParam();
  const std::string roots = Path("roots.qv"), open = Path("open.qv");
  EXPECT_EQ(RunInChild({true, -1},
                       [&] {
                         const TWriteResult r = WriteFileSafely(roots, "nobody's", how);
                         return !r.Ok && r.Error == SystemReason(EACCES) ? 0 : 1;
                       }),
            "exit 0")
      << "the save was not refused with " << strerror(EACCES);
  EXPECT_EQ(ReadBytes(roots), "root's");
  EXPECT_EQ(StatOf(roots).st_uid, 0u);
  EXPECT_EQ(
      RunInChild({true, -1}, [&] { return WriteFileSafely(open, "nobody's", how).Ok ? 0 : 1; }),
      "exit 0");
  EXPECT_EQ(ReadBytes(open), "nobody's");
  EXPECT_EQ(StatOf(open).st_uid, NobodyId);
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"open.qv", "roots.qv"}));
}

// Past a file-size limit the write fails with its error; the program is not killed by the
// signal and nothing is left behind.
TEST_P(WriteRulesTest, FileSizeLimitFailsTheWriteInsteadOfKilling) {
  ASSERT_TRUE(WriteBytes(Path("limited.qv"), "old"));
  const std::string target = Path("limited.qv");
  const TNewFile how = GetParam();
  for (const long long limit : {0LL, 100LL, 4095LL}) {
    SCOPED_TRACE(limit);
    EXPECT_EQ(RunInChild({false, limit},
                         [&] {
                           const TWriteResult r =
                               WriteFileSafely(target, std::string(4096, 'x'), how);
                           return !r.Ok && r.Error == SystemReason(EFBIG) ? 0 : 1;
                         }),
              "exit 0");
    EXPECT_EQ(ReadBytes(target), "old");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"limited.qv"});
  }
}

INSTANTIATE_TEST_SUITE_P(NewFile, WriteRulesTest,
                         ::testing::Values(TNewFile::Unnamed, TNewFile::Named),
                         [](const ::testing::TestParamInfo<TNewFile>& info) {
                           return info.param == TNewFile::Unnamed ? "Unnamed" : "Named";
                         });

}  // namespace
