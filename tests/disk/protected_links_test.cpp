// The kernel's rule for links in shared folders (fs.protected_symlinks), kept by the writer
// whatever the switch says: in a sticky folder that everybody may write, a link is followed
// only when it belongs to the folder's owner or to the user saving.
#include "disk_test_util.h"

namespace {

using namespace disktest;

constexpr uid_t Root = 0;

class ProtectedLinksTest : public ::testing::TestWithParam<TNewFile> {};

TEST_P(ProtectedLinksTest, ALinkInASharedFolderIsFollowedOnlyForItsFoldersOwnerOrItsOwn) {
  const std::string why = CannotBecomeNobody();
  if (!why.empty()) GTEST_SKIP() << why << " (the rule needs a second user)";
  const struct {
    mode_t folderMode;
    uid_t folderOwner;
    uid_t linkOwner;
    uid_t saver;
    bool followed;
  } cases[] = {
      {01777, Root, NobodyId, Root, false},     // another user's link in /tmp
      {01777, Root, NobodyId, NobodyId, true},  // one's own
      {01777, Root, Root, NobodyId, true},      // the folder's owner's
      {01777, Root, Root, Root, true},
      {01777, NobodyId, NobodyId, Root, true},  // the folder's owner's, not the saver's
      {01777, NobodyId, Root, Root, true},
      {0777, Root, NobodyId, Root, true},   // not sticky
      {01775, Root, NobodyId, Root, true},  // not writable by everybody
  };
  const TNewFile how = GetParam();
  for (const auto& c : cases) {
    SCOPED_TRACE("folder " + std::to_string(c.folderMode) + " of " + std::to_string(c.folderOwner) +
                 ", link of " + std::to_string(c.linkOwner) + ", saved by " +
                 std::to_string(c.saver));
    TScratch shared(c.folderMode), files;
    ASSERT_TRUE(shared.Valid() && files.Valid());
    ASSERT_EQ(::chown(shared.Dir().c_str(), c.folderOwner, c.folderOwner), 0);
    // The file at the end of the link may be written by both users, in a folder both may
    // write, so that only the rule decides.
    const std::string victim = files.Path("victim.qv");
    ASSERT_TRUE(WriteBytes(victim, "old", 0666));
    const std::string link = shared.Path("link.qv");
    ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);

    const std::string expected = c.followed ? "" : SystemReason(EACCES);
    EXPECT_EQ(RunInChild({c.saver == NobodyId, -1},
                         [&] {
                           const TWriteResult r = WriteFileSafely(link, "new", how);
                           return r.Ok == c.followed && r.Error == expected ? 0 : 1;
                         }),
              "exit 0")
        << (c.followed ? "the link was not followed" : "the save was not refused");
    EXPECT_EQ(ReadBytes(victim), c.followed ? "new" : "old");
    EXPECT_EQ(FileType(link), mode_t(S_IFLNK));
    EXPECT_EQ(shared.Entries(), std::vector<std::string>{"link.qv"});
    EXPECT_EQ(files.Entries(), std::vector<std::string>{"victim.qv"});
  }
}

// The rule holds at every link of a chain: a link of one's own that leads to another user's
// link in a shared folder is refused there.
TEST_P(ProtectedLinksTest, EveryLinkOfAChainIsJudged) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can plant a link of another user";
  TScratch shared(01777), mine(0755), files;
  ASSERT_TRUE(shared.Valid() && mine.Valid() && files.Valid());
  const std::string victim = files.Path("victim.qv");
  ASSERT_TRUE(WriteBytes(victim, "old", 0666));
  const std::string planted = shared.Path("planted.qv");
  ASSERT_EQ(::symlink(victim.c_str(), planted.c_str()), 0);
  ASSERT_EQ(::lchown(planted.c_str(), NobodyId, NobodyId), 0);
  ASSERT_EQ(::symlink(planted.c_str(), mine.Path("mine.qv").c_str()), 0);
  const TWriteResult r = WriteFileSafely(mine.Path("mine.qv"), "new", GetParam());
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.Error, SystemReason(EACCES));
  EXPECT_EQ(ReadBytes(victim), "old");
}

INSTANTIATE_TEST_SUITE_P(NewFile, ProtectedLinksTest,
                         ::testing::Values(TNewFile::Unnamed, TNewFile::Named),
                         [](const ::testing::TestParamInfo<TNewFile>& info) {
                           return info.param == TNewFile::Unnamed ? "Unnamed" : "Named";
                         });

}  // namespace
