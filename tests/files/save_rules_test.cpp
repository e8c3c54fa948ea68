// What a save replaces and what it leaves: owners, files the user may not write, links, hard
// links, special files, a file-size limit.
#include <errno.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "child_process.h"
#include "file_access.h"
#include "files_test_util.h"

namespace {

QString SystemReason(int error) { return QString::fromLocal8Bit(strerror(error)); }

struct stat StatOf(const QString& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
  return st;
}

class SaveRulesTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  QString Path(const QString& name) const { return dir.filePath(name); }
  void Link(const QString& target, const QString& name) {
    ASSERT_EQ(
        ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(Path(name)).constData()),
        0);
  }
  // Only what the test made: no temporary file left behind.
  QStringList Entries() const {
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDir::Name);
  }
};

TEST_F(SaveRulesTest, ReplacementKeepsOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  WriteBytes(Path("theirs.qv"), "old");
  const QByteArray name = QFile::encodeName(Path("theirs.qv"));
  ASSERT_EQ(::chown(name.constData(), NobodyId, NobodyId), 0);
  ASSERT_EQ(::chmod(name.constData(), 0604), 0);
  const TSaveResult r = WriteFileSafely(Path("theirs.qv"), "new");
  ASSERT_TRUE(r.Ok) << r.Error.toStdString();
  const struct stat st = StatOf(Path("theirs.qv"));
  EXPECT_EQ(st.st_uid, NobodyId);
  EXPECT_EQ(st.st_gid, NobodyId);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  EXPECT_EQ(ReadBytes(Path("theirs.qv")), "new");
}

// An ordinary user may rename over root's file in a folder they can write; a plain write would
// be refused, and so is the save.
TEST_F(SaveRulesTest, FileTheUserMayNotWriteIsRefusedAndKept) {
  const std::string why = CannotBecomeNobody();
  if (!why.empty()) GTEST_SKIP() << why;
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
  WriteBytes(Path("roots.qv"), "root's");
  ASSERT_EQ(::chmod(QFile::encodeName(Path("roots.qv")).constData(), 0644), 0);
  WriteBytes(Path("open.qv"), "anyone's");
  ASSERT_EQ(::chmod(QFile::encodeName(Path("open.qv")).constData(), 0666), 0);

  const QString roots = Path("roots.qv");
  const QString open = Path("open.qv");
  const TChildEnd refused = RunInChild({true, -1}, [&] {
    const TSaveResult r = WriteFileSafely(roots, "nobody's");
    return !r.Ok && r.Error == SystemReason(EACCES) ? 0 : 1;
  });
  ASSERT_TRUE(refused.Started) << refused.Why;
  EXPECT_TRUE(refused.Exited);
  EXPECT_EQ(refused.Status, 0) << "the save was not refused with " << strerror(EACCES);
  EXPECT_EQ(ReadBytes(roots), "root's");
  EXPECT_EQ(StatOf(roots).st_uid, 0u);

  // A file everybody may write is saved; the user cannot give it back to root.
  const TChildEnd saved =
      RunInChild({true, -1}, [&] { return WriteFileSafely(open, "nobody's").Ok ? 0 : 1; });
  ASSERT_TRUE(saved.Started) << saved.Why;
  EXPECT_EQ(saved.Status, 0);
  EXPECT_EQ(ReadBytes(open), "nobody's");
  EXPECT_EQ(Entries(), (QStringList{"open.qv", "roots.qv"}));
}

TEST_F(SaveRulesTest, LinksStayLinks) {
  ASSERT_TRUE(QDir(dir.path()).mkpath("sub"));
  WriteBytes(Path("sub/real.qv"), "old");
  Link("sub/real.qv", "to-real.qv");     // relative, read from the link's folder
  Link(Path("to-real.qv"), "chain.qv");  // a link to a link
  Link("made.qv", "sub/dangling.qv");    // names a file not there yet
  Link(Path("no/such/folder/x.qv"), "nowhere.qv");
  Link("loop-b.qv", "loop-a.qv");
  Link("loop-a.qv", "loop-b.qv");
  Link("self.qv", "self.qv");

  const struct {
    const char* name;
    QString error;      // empty: written
    const char* wrote;  // the file that holds the new bytes
  } cases[] = {
      {"to-real.qv", {}, "sub/real.qv"},           {"chain.qv", {}, "sub/real.qv"},
      {"sub/dangling.qv", {}, "sub/made.qv"},      {"nowhere.qv", SystemReason(ENOENT), nullptr},
      {"loop-a.qv", SystemReason(ELOOP), nullptr}, {"self.qv", SystemReason(ELOOP), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray bytes = QByteArray("through ") + c.name;
    const TSaveResult r = WriteFileSafely(Path(c.name), bytes);
    EXPECT_EQ(r.Ok, c.error.isEmpty()) << r.Error.toStdString();
    EXPECT_EQ(r.Error, c.error);
    EXPECT_TRUE(r.Existed) << "the link was there";
    EXPECT_EQ(FileType(Path(c.name)), mode_t(S_IFLNK)) << "the link stays a link";
    if (c.wrote) {
      EXPECT_EQ(FileType(Path(c.wrote)), mode_t(S_IFREG));
      EXPECT_EQ(ReadBytes(Path(c.wrote)), bytes);
    }
  }
  EXPECT_FALSE(QFileInfo::exists(Path("no")));
  EXPECT_EQ(Entries(), (QStringList{"chain.qv", "loop-a.qv", "loop-b.qv", "nowhere.qv", "self.qv",
                                    "sub", "to-real.qv"}));
  EXPECT_EQ(QDir(Path("sub"))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            (QStringList{"dangling.qv", "made.qv", "real.qv"}));
}

// The new file takes the name saved to; another name of the old file keeps the old contents.
TEST_F(SaveRulesTest, HardLinkIsSplit) {
  WriteBytes(Path("a.qv"), "old");
  ASSERT_EQ(::link(QFile::encodeName(Path("a.qv")).constData(),
                   QFile::encodeName(Path("b.qv")).constData()),
            0);
  ASSERT_TRUE(WriteFileSafely(Path("a.qv"), "new").Ok);
  EXPECT_EQ(ReadBytes(Path("a.qv")), "new");
  EXPECT_EQ(ReadBytes(Path("b.qv")), "old");
  EXPECT_EQ(StatOf(Path("b.qv")).st_nlink, 1u);
}

// Only a regular file is replaced; whatever else stands there stays what it was.
TEST_F(SaveRulesTest, SpecialFilesAreRefusedAndKept) {
  ASSERT_TRUE(QDir(dir.path()).mkpath("folder.qv"));
  ASSERT_TRUE(MakeFifo(Path("fifo.qv")));
  const bool devices =
      MakeCharDevice(Path("null.qv"), 1, 3) && MakeCharDevice(Path("full.qv"), 1, 7);
  Link(Path("fifo.qv"), "to-fifo.qv");
  const struct {
    const char* name;
    mode_t type;
    QString error;
  } cases[] = {
      {"folder.qv", S_IFDIR, SystemReason(EISDIR)},  {"fifo.qv", S_IFIFO, "Not a regular file"},
      {"to-fifo.qv", S_IFLNK, "Not a regular file"}, {"null.qv", S_IFCHR, "Not a regular file"},
      {"full.qv", S_IFCHR, "Not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.type == S_IFCHR && !devices) continue;  // mknod refused: not root
    const TSaveResult r = WriteFileSafely(Path(c.name), "csv");
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Error, c.error);
    EXPECT_EQ(FileType(Path(c.name)), c.type);
  }
  EXPECT_EQ(FileType(Path("fifo.qv")), mode_t(S_IFIFO));
  EXPECT_EQ(Entries().size(), devices ? 5 : 3);
}

// Past a file-size limit the write fails with its error; the program is not killed by the
// signal and no temporary file is left.
TEST_F(SaveRulesTest, FileSizeLimitFailsTheWriteInsteadOfKilling) {
  WriteBytes(Path("limited.qv"), "old");
  const QString target = Path("limited.qv");
  const TChildEnd end = RunInChild({false, 100}, [&] {
    const TSaveResult r = WriteFileSafely(target, QByteArray(4096, 'x'));
    return !r.Ok && r.Error == SystemReason(EFBIG) ? 0 : 1;
  });
  ASSERT_TRUE(end.Started) << end.Why;
  EXPECT_TRUE(end.Exited) << "ended by signal " << end.Status;
  EXPECT_EQ(end.Status, 0);
  EXPECT_EQ(ReadBytes(target), "old");
  EXPECT_EQ(Entries(), QStringList{"limited.qv"});
}

}  // namespace
