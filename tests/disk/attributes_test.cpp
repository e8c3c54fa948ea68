// Extended attributes and the access ACL of a replaced file survive its save; where they
// cannot be carried, the save fails and the old file stays.
#include <sys/xattr.h>

#include <cstdint>
#include <initializer_list>
#include <optional>

#include "disk_test_util.h"

namespace {

using namespace disktest;

// An ACL as the kernel takes it in system.posix_acl_access: a version, then (tag, permissions,
// id) entries sorted by tag and id, little-endian.
enum : uint16_t { UserObj = 1, User = 2, GroupObj = 4, Mask = 0x10, Other = 0x20 };
constexpr uint32_t NoId = 0xffffffff;
struct TAclEntry {
  uint16_t Tag;
  uint16_t Perm;  // r 4, w 2, x 1
  uint32_t Id;
};
std::string Acl(std::initializer_list<TAclEntry> entries) {
  std::string bytes;
  auto put = [&bytes](uint32_t v, int size) {
    for (int i = 0; i < size; ++i) bytes += char((v >> (8 * i)) & 0xff);
  };
  put(2, 4);
  for (const TAclEntry& e : entries) {
    put(e.Tag, 2);
    put(e.Perm, 2);
    put(e.Id, 4);
  }
  return bytes;
}

constexpr const char* AccessAcl = "system.posix_acl_access";
constexpr const char* DefaultAcl = "system.posix_acl_default";

std::optional<std::string> Attribute(const std::string& path, const char* name) {
  char buf[4096];
  const ssize_t n = ::getxattr(path.c_str(), name, buf, sizeof buf);
  if (n < 0) return std::nullopt;
  return std::string(buf, size_t(n));
}

bool SetAttribute(const std::string& path, const char* name, const std::string& value) {
  return ::setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
}

// Whether a user of that id and group may open the file for writing.
std::string CanWrite(uid_t uid, gid_t gid, const std::string& path) {
  if (::geteuid() != 0) return "not root";
  return RunInChild({}, [&] {
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) return 126;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    return fd >= 0 ? 0 : errno == EACCES ? 1 : 2;
  });
}

class AttributesTest : public ::testing::TestWithParam<TNewFile> {
 protected:
  TScratch dir;
  std::string file;
  void SetUp() override {
    ASSERT_TRUE(dir.Valid());
    file = dir.Path("kept.qv");
    ASSERT_TRUE(WriteBytes(file, "old"));
    // Attributes of the user's own first: a file system without them skips the lot.
    if (!SetAttribute(file, "user.probe", "1"))
      GTEST_SKIP() << "the file system under /tmp refuses extended attributes: " << strerror(errno);
    ASSERT_EQ(::removexattr(file.c_str(), "user.probe"), 0);
  }
  void SetAcl(const std::string& path, const char* which, const std::string& acl) {
    if (!SetAttribute(path, which, acl))
      GTEST_SKIP() << "the file system under /tmp refuses POSIX ACLs: " << strerror(errno);
  }
  TWriteResult Save(const std::string& bytes) { return WriteFileSafely(file, bytes, GetParam()); }
};

TEST_P(AttributesTest, UserAttributesSurvive) {
  ASSERT_TRUE(SetAttribute(file, "user.comment", "the program of the week"));
  ASSERT_TRUE(SetAttribute(file, "user.empty", ""));
  ASSERT_TRUE(SetAttribute(file, "user.binary", std::string("\0\xff\x01", 3)));
  const TWriteResult r = Save("new");
  ASSERT_TRUE(r.Ok) << r.Error;
  EXPECT_EQ(ReadBytes(file), "new");
  EXPECT_EQ(Attribute(file, "user.comment"), "the program of the week");
  EXPECT_EQ(Attribute(file, "user.empty"), "");
  EXPECT_EQ(Attribute(file, "user.binary"), std::string("\0\xff\x01", 3));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"kept.qv"});
}

// With an ACL the group's permission bits are its mask: the ACL must come back with the bits,
// or the file's group gets the mask's rights and the named user loses theirs.
TEST_P(AttributesTest, AccessAclSurvivesAndTheGroupDoesNotWiden) {
  const struct {
    std::string acl;
    mode_t mode;  // what the ACL makes of the permission bits
  } cases[] = {
      {Acl({{UserObj, 6, NoId},
            {User, 6, NobodyId},
            {GroupObj, 4, NoId},
            {Mask, 6, NoId},
            {Other, 4, NoId}}),
       0664},
      {Acl({{UserObj, 6, NoId},
            {User, 7, NobodyId},
            {GroupObj, 6, NoId},
            {Mask, 4, NoId},
            {Other, 0, NoId}}),
       0640},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_TRUE(WriteBytes(file, "old", 0600));
    SetAcl(file, AccessAcl, c.acl);
    ASSERT_EQ(StatOf(file).st_mode & 07777, c.mode);
    const std::optional<std::string> before = Attribute(file, AccessAcl);
    ASSERT_TRUE(before);
    const TWriteResult r = Save("new");
    ASSERT_TRUE(r.Ok) << r.Error;
    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_EQ(Attribute(file, AccessAcl), before);
    EXPECT_EQ(StatOf(file).st_mode & 07777, c.mode);
    if (::geteuid() == 0) {
      // The named user keeps the right to write; another member of the file's group never
      // gets it.
      EXPECT_EQ(CanWrite(NobodyId, NobodyId, file), c.mode == 0664 ? "exit 0" : "exit 1");
      EXPECT_EQ(CanWrite(12345, StatOf(file).st_gid, file), "exit 1");
    }
  }
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"kept.qv"});
}

// A new file made in a folder with a default ACL inherits it; the replacement of a file that
// had none must not keep it.
TEST_P(AttributesTest, AnAclInheritedFromTheFolderIsNotAdded) {
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  SetAcl(dir.Dir(), DefaultAcl,
         Acl({{UserObj, 7, NoId},
              {User, 7, NobodyId},
              {GroupObj, 7, NoId},
              {Mask, 7, NoId},
              {Other, 7, NoId}}));
  const TWriteResult r = Save("new");
  ASSERT_TRUE(r.Ok) << r.Error;
  EXPECT_EQ(Attribute(file, AccessAcl), std::nullopt);
  EXPECT_EQ(StatOf(file).st_mode & 07777, 0644u);
  // A new file takes what the folder gives, as a plain write would.
  const TWriteResult fresh = WriteFileSafely(dir.Path("fresh.qv"), "new", GetParam());
  ASSERT_TRUE(fresh.Ok) << fresh.Error;
  if (GetParam() == TNewFile::Unnamed && MakesUnnamedFiles(dir.Dir())) {
    EXPECT_TRUE(Attribute(dir.Path("fresh.qv"), AccessAcl));
  }
}

// A user who may write the file but not read it cannot read its attributes either: the save
// fails with the reason and leaves the file, attributes and all.
TEST_P(AttributesTest, AttributesThatCannotBeCarriedFailTheSave) {
  const std::string why = CannotBecomeNobody();
  if (!why.empty()) GTEST_SKIP() << why;
  ASSERT_TRUE(SetAttribute(file, "user.note", "root's note"));
  ASSERT_EQ(::chmod(file.c_str(), 0622), 0);
  const TNewFile how = GetParam();
  const std::string target = file;
  EXPECT_EQ(RunInChild({true, -1},
                       [&] {
                         const TWriteResult r = WriteFileSafely(target, "nobody's", how);
                         return !r.Ok && r.Error == SystemReason(EACCES) ? 0 : 1;
                       }),
            "exit 0");
  EXPECT_EQ(ReadBytes(file), "old");
  EXPECT_EQ(Attribute(file, "user.note"), "root's note");
  EXPECT_EQ(StatOf(file).st_mode & 07777, 0622u);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"kept.qv"});
  // Root may read them, and its save carries them.
  ASSERT_TRUE(Save("root's").Ok);
  EXPECT_EQ(Attribute(file, "user.note"), "root's note");
}

INSTANTIATE_TEST_SUITE_P(NewFile, AttributesTest,
                         ::testing::Values(TNewFile::Unnamed, TNewFile::Named),
                         [](const ::testing::TestParamInfo<TNewFile>& info) {
                           return info.param == TNewFile::Unnamed ? "Unnamed" : "Named";
                         });

}  // namespace
