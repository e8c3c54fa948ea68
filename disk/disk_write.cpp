#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "disk_file.h"
#include "file_attributes.h"
#include "link_target.h"
#include "posix_util.h"
#include "replacement.h"

using disk::Reason;
using disk::TFd;

namespace {

bool WriteAll(int fd, std::string_view bytes, int& error) {
  const char* data = bytes.data();
  size_t size = bytes.size();
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    data += n;
    size -= size_t(n);
  }
  return true;
}

// Waits until the file is on the disk. A file system that cannot sync does not fail the save.
bool Sync(int fd, int& error) {
  if (::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP || errno == ENOSYS) return true;
  error = errno;
  return false;
}

TWriteResult Failed(TWriteResult result, int error) {
  result.Error = Reason(error);
  return result;
}

// One attempt; `linkRefused` asks for another with a named file.
TWriteResult Write(const std::string& path, std::string_view bytes, TNewFile how,
                   bool& linkRefused) {
  linkRefused = false;
  TWriteResult result;
  if (!disk::Usable(path)) return Failed(result, ENOENT);
  struct stat st;
  result.Existed = ::lstat(path.c_str(), &st) == 0;
  disk::TTarget target;
  int error = 0;
  if (!disk::ResolveTarget(path, target, error)) return Failed(result, error);

  // The rename needs only the folder's permission; the file's own decides, as for a plain
  // write (read-only, another user's file, an immutable one). What the probe opened is what
  // the replacement takes its owner, permissions and attributes from.
  TFd old;
  struct stat oldStat {};
  if (target.Exists) {
    // Renaming over a folder, pipe or device would destroy it: refuse.
    if (!S_ISREG(target.Stat.st_mode)) {
      result.Error = disk::NotRegular(target.Stat);
      return result;
    }
    old.Reset(
        ::open(target.Path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW));
    if (old.Get() < 0 || ::fstat(old.Get(), &oldStat) != 0) return Failed(result, errno);
    if (!S_ISREG(oldStat.st_mode)) {
      result.Error = disk::NotRegular(oldStat);
      return result;
    }
  }

  // The new file stands in the same folder, so that the rename stays on one file system.
  const std::string folder = disk::FolderOf(target.Path);
  const std::string base = target.Path.substr(folder.size());
  disk::RemoveLeftovers(folder, base);
  disk::TReplacement file;
  if (!file.Create(folder, base, how, error)) return Failed(result, error);
  if (target.Exists) {
    disk::KeepOwner(file.Fd(), oldStat);
    if (!disk::CopyAttributes(old.Get(), file.Fd(), error)) return Failed(result, error);
  }
  // Permissions are a courtesy: some file systems (FAT) cannot keep them. After the owner (a
  // change of owner clears the set-id bits) and the ACL (whose mask the group bits are).
  if (target.Exists)
    (void)::fchmod(file.Fd(), oldStat.st_mode & 07777);
  else if (file.NamedFromStart())
    (void)::fchmod(file.Fd(), disk::NewFileMode());
  if (!WriteAll(file.Fd(), bytes, error) || !Sync(file.Fd(), error) ||
      !file.Replace(target.Path, error, linkRefused))
    return Failed(result, error);

  // The new name itself reaches the disk with the folder.
  TFd dir(::open(disk::FolderToOpen(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() >= 0) (void)::fsync(dir.Get());
  result.Ok = true;
  return result;
}

}  // namespace

TWriteResult WriteFileSafely(const std::string& path, std::string_view bytes, TNewFile how) {
#ifdef SIGXFSZ
  // Past a file-size limit (ulimit -f) a write must fail with EFBIG and leave the old file,
  // instead of the signal ending the program; at every save, in case something set it back.
  (void)::signal(SIGXFSZ, SIG_IGN);
#endif
  bool linkRefused = false;
  TWriteResult result = Write(path, bytes, how, linkRefused);
  // A system that makes unnamed files but will not name them (no /proc, say).
  if (linkRefused) result = Write(path, bytes, TNewFile::Named, linkRefused);
  return result;
}

TWriteResult WriteFileSafely(const std::string& path, std::string_view bytes) {
  return WriteFileSafely(path, bytes, TNewFile::Unnamed);
}
