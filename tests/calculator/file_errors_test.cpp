// What the user is told when a file cannot be opened or saved: which file, and why; a file
// named on the command line also on standard error; a folder that takes no file is named.
#include <errno.h>
#include <gtest/gtest.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "calculator.h"
#include "dialogs.h"
#include "scripted_dialogs.h"

namespace {

class FileErrorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    calc.Files().SetSettingsFolder(dir.filePath("app"));
  }
  void TearDown() override { EXPECT_EQ(dialogs.Pending(), 0u) << "a scripted box never came"; }
  QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
  void ExpectCantOpen(const QString& path, int error) {
    dialogs.ExpectError(QStringLiteral("Файл не открывается.\n«%1»: %2")
                            .arg(path, QString::fromLocal8Bit(strerror(error))),
                        QStringLiteral("Ошибка открытия"));
  }

  QTemporaryDir dir;
  TScriptedDialogs dialogs;
  TCalculator calc{dialogs};
};

// A folder that refuses new files: read-only permissions for an ordinary user, a read-only
// mount for root (whom permissions do not stop).
class TReadOnlyFolder {
 public:
  explicit TReadOnlyFolder(const QString& path) : path_(path) {
    QDir().mkpath(path);
    const QByteArray name = QFile::encodeName(path);
    if (::geteuid() == 0) {
      mounted_ = ::mount("tmpfs", name.constData(), "tmpfs", MS_RDONLY, "size=16k") == 0;
      if (!mounted_) why_ = std::string("cannot mount a read-only tmpfs: ") + strerror(errno);
    } else if (::chmod(name.constData(), 0555) != 0) {
      why_ = std::string("chmod: ") + strerror(errno);
    }
  }
  ~TReadOnlyFolder() {
    const QByteArray name = QFile::encodeName(path_);
    if (mounted_) ::umount2(name.constData(), MNT_DETACH);
    ::chmod(name.constData(), 0755);
  }
  TReadOnlyFolder(const TReadOnlyFolder&) = delete;
  TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;
  const std::string& Why() const { return why_; }

 private:
  QString path_;
  bool mounted_ = false;
  std::string why_;
};

TEST_F(FileErrorsTest, OpenAndImportNameTheFileAndTheReason) {
  QDir(dir.path()).mkdir("folder.qv");
  QDir(dir.path()).mkdir("folder.txt");
  const struct {
    const char* name;
    int error;
  } cases[] = {{"missing.qv", ENOENT},
               {"folder.qv", EISDIR},
               {"missing.txt", ENOENT},
               {"folder.txt", EISDIR}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectCantOpen(Path(c.name), c.error);
    EXPECT_FALSE(calc.Files().OpenNamed(Path(c.name)));
  }
}

// The command line says it on standard error as well, in the runner's words; the window's
// own Open does not.
TEST_F(FileErrorsTest, CommandLineOpenErrorGoesToStandardErrorToo) {
  for (const char* name : {"missing.qv", "missing.txt"}) {
    SCOPED_TRACE(name);
    ExpectCantOpen(Path(name), ENOENT);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(calc.Files().OpenFromCommandLine(Path(name)));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              QStringLiteral("qv27: cannot open '%1': %2\n")
                  .arg(Path(name), QString::fromLocal8Bit(strerror(ENOENT)))
                  .toStdString());
  }
  ExpectCantOpen(Path("missing.qv"), ENOENT);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(calc.Files().OpenNamed(Path("missing.qv")));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(FileErrorsTest, SaveIntoReadOnlyFolderNamesTheFolder) {
  const QString folder = Path("locked");
  const TReadOnlyFolder locked(folder);
  if (!locked.Why().empty()) GTEST_SKIP() << locked.Why();
  const QString target = folder + "/prog.qv";
  calc.Core().SetRegister(0, 1);
  const int error = ::geteuid() == 0 ? EROFS : EACCES;
  dialogs.ExpectError(QStringLiteral("Файл не сохраняется: в папку «%1» нельзя записывать.\n"
                                     "«%2»: %3")
                          .arg(folder, target, QString::fromLocal8Bit(strerror(error))),
                      QStringLiteral("Ошибка сохранения"));
  EXPECT_FALSE(calc.Files().SaveAs(target));
  EXPECT_TRUE(calc.Files().CurFileName().isEmpty()) << "a failed save names no file";

  // A file that cannot be written in a folder that can: the file alone is named.
  QDir(dir.path()).mkdir("taken.qv");
  dialogs.ExpectError(QStringLiteral("Файл не сохраняется.\n«%1»: %2")
                          .arg(Path("taken.qv"), QStringLiteral("Is a directory")),
                      QStringLiteral("Ошибка сохранения"));
  EXPECT_FALSE(calc.Files().SaveAs(Path("taken.qv")));
}

}  // namespace
