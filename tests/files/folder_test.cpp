// Folders as the file tab sees them: the program files and subfolders it lists, the current
// folder, removing a file.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>

#include "file_access.h"
#include "file_names.h"
#include "files_test_util.h"

namespace {

// Runs the folder functions on real entries in a temporary folder made anew for each test. One
// test checks which names the listings admit and in what order; the other goes through the current
// folder and file removal with a name that is not valid UTF-8. SetUp stops a test early if the
// temporary folder could not be made.
class FolderTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString Path(const QString& name) const { return dir.filePath(name); }
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
};

TEST_F(FolderTest, ListsVisibleProgramFilesAndSubfoldersByNameIgnoringCase) {
  for (const char* name : {"b.qv", "A.QV", "c.Qv", "notes.txt", ".hidden.qv", "qv", "x.qv.bak"})
    WriteBytes(Path(name), "[STACK]\r\n");
  for (const char* name : {"Sub", "alpha", ".git", "dir.qv"})
    ASSERT_TRUE(QDir(dir.path()).mkdir(name));
  // Matching the extension is not enough: a pipe is left out, and so is a folder named "dir.qv".
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.qv")).constData(), 0644), 0);
  // Links count as what they lead to: link.qv is listed as a file, to-alpha as a subfolder, and
  // the broken link in neither.
  ASSERT_TRUE(QFile::link(Path("b.qv"), Path("link.qv")));
  ASSERT_TRUE(QFile::link(Path("missing"), Path("broken.qv")));
  ASSERT_TRUE(QFile::link(Path("alpha"), Path("to-alpha")));

  EXPECT_EQ(FolderFiles(dir.path(), ".qv"), (QStringList{"A.QV", "b.qv", "c.Qv", "link.qv"}));
  EXPECT_EQ(Subfolders(dir.path()), (QStringList{"alpha", "dir.qv", "Sub", "to-alpha"}));
  EXPECT_EQ(FolderFiles(Path("missing"), ".qv"), QStringList{});
}

TEST_F(FolderTest, CurrentFolderAndRemovalTakeNamesThatAreNotUtf8) {
  // The three bytes are no UTF-8 sequence, so only DecodeFileName and EncodeFileName carry the
  // name there and back.
  const QString odd = DecodeFileName(QFile::encodeName(dir.path()) + "/\xe0\xe1\xe2");
  ASSERT_EQ(::mkdir(EncodeFileName(odd).constData(), 0755), 0);
  const QString before = CurrentFolder();
  ASSERT_TRUE(SetCurrentFolder(odd));
  const QString inside = CurrentFolder();
  WriteBytes("f.qv", "");
  const QStringList listed = FolderFiles(".", ".qv");
  // The current folder belongs to the whole process, so it is put back before the results are
  // compared.
  ASSERT_TRUE(SetCurrentFolder(before));
  EXPECT_EQ(EncodeFileName(inside), EncodeFileName(odd));
  EXPECT_EQ(listed, QStringList{"f.qv"});
  EXPECT_EQ(Subfolders(dir.path()).size(), 1);
  EXPECT_EQ(Subfolders(dir.path()).value(0), odd.mid(odd.lastIndexOf('/') + 1));
  EXPECT_FALSE(SetCurrentFolder(Path("no-such-folder")));
  EXPECT_EQ(CurrentFolder(), before);

  EXPECT_TRUE(IsRegularFile(odd + "/f.qv"));
  EXPECT_FALSE(IsRegularFile(odd));
  EXPECT_FALSE(RemoveFile(odd)) << "a folder is not removed";
  EXPECT_TRUE(RemoveFile(odd + "/f.qv"));
  EXPECT_FALSE(IsRegularFile(odd + "/f.qv"));
  EXPECT_FALSE(RemoveFile(odd + "/f.qv"));
  ::rmdir(EncodeFileName(odd).constData());  // QTemporaryDir cannot name it to remove it
}

}  // namespace
