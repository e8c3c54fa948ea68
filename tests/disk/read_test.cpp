// The bounded reader: only regular files (or links to one) are opened, anything else is
// refused at once, and a bound tells a file that is too large from one that just fits.
#include <sys/sysmacros.h>

#include "disk_test_util.h"

namespace {

using namespace disktest;

class ReadTest : public ::testing::Test {
 protected:
  TScratch dir;
  void SetUp() override { ASSERT_TRUE(dir.Valid()); }
  std::string Path(const std::string& name) const { return dir.Path(name); }
};

TEST_F(ReadTest, OnlyRegularFilesAreReadAndTheRestRefusedAtOnce) {
  ASSERT_TRUE(WriteBytes(Path("prog.qv"), "[STACK]\r\n5\r\n"));
  ASSERT_TRUE(WriteBytes(Path("empty.qv"), ""));
  ASSERT_EQ(::mkdir(Path("folder.qv").c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo(Path("fifo.qv").c_str(), 0644), 0);
  ASSERT_EQ(::symlink("prog.qv", Path("to-prog.qv").c_str()), 0);
  ASSERT_EQ(::symlink("fifo.qv", Path("to-fifo.qv").c_str()), 0);
  ASSERT_EQ(::symlink("gone.qv", Path("dangling.qv").c_str()), 0);
  // A node of the test's own with the zero device's numbers, or a second pipe without root.
  if (::mknod(Path("device.qv").c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0) {
    ASSERT_EQ(::mkfifo(Path("device.qv").c_str(), 0644), 0);
  }

  const std::string notRegular = "Not a regular file";
  const struct {
    std::string path;
    size_t cap;
    bool ok;
    std::string bytesOrError;
  } cases[] = {
      {Path("prog.qv"), 100, true, "[STACK]\r\n5\r\n"},
      {Path("to-prog.qv"), 100, true, "[STACK]\r\n5\r\n"},
      {Path("prog.qv"), 7, true, "[STACK]"},
      {Path("prog.qv"), 0, true, ""},
      {Path("empty.qv"), 100, true, ""},
      {Path("missing.qv"), 100, false, SystemReason(ENOENT)},
      {Path("dangling.qv"), 100, false, SystemReason(ENOENT)},
      {Path("prog.qv/x"), 100, false, SystemReason(ENOTDIR)},
      {Path("folder.qv"), 100, false, SystemReason(EISDIR)},
      {Path("fifo.qv"), 100, false, notRegular},
      {Path("to-fifo.qv"), 100, false, notRegular},
      {Path("device.qv"), 100, false, notRegular},
      {"/dev/null", 100, false, notRegular},
      {"/dev/zero", 100, false, notRegular},
      {"", 100, false, SystemReason(ENOENT)},
      {Path("prog.qv") + std::string(1, '\0'), 100, false, SystemReason(ENOENT)},
  };
  alarm(60);  // a read that waits on a pipe fails the test instead of hanging it
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + " cap " + std::to_string(c.cap));
    std::string bytes = "stale", error;
    EXPECT_EQ(ReadRegularFile(c.path, c.cap, bytes, error), c.ok);
    EXPECT_EQ(c.ok ? bytes : error, c.bytesOrError);
    if (!c.ok) {
      EXPECT_EQ(bytes, "");
    }
  }
  alarm(0);
}

TEST_F(ReadTest, ABoundTellsTooLargeFromJustFitting) {
  ASSERT_TRUE(WriteBytes(Path("ten.qv"), "0123456789"));
  ASSERT_EQ(::mkfifo(Path("fifo.qv").c_str(), 0644), 0);
  const struct {
    size_t limit;
    bool tooLarge;
    const char* bytes;
  } cases[] = {
      {11, false, "0123456789"},       {10, false, "0123456789"},
      {9, true, "012345678"},          {0, true, ""},
      {SIZE_MAX, false, "0123456789"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    const TBoundedRead r = ReadFileWithin(Path("ten.qv"), c.limit);
    EXPECT_TRUE(r.Ok) << r.Error;
    EXPECT_EQ(r.TooLarge, c.tooLarge);
    EXPECT_EQ(r.Bytes, c.bytes);
  }
  alarm(60);
  const TBoundedRead fifo = ReadFileWithin(Path("fifo.qv"), 10);
  alarm(0);
  EXPECT_FALSE(fifo.Ok);
  EXPECT_FALSE(fifo.TooLarge);
  EXPECT_EQ(fifo.Error, "Not a regular file");
}

}  // namespace
