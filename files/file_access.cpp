#include "file_access.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "file_names.h"

namespace {

QString Reason(int error) { return QString::fromLocal8Bit(strerror(error)); }

bool Fail(QString& error, int code) {
  error = Reason(code);
  return false;
}

bool Fail(int& error, int code) {
  error = code;
  return false;
}

QString NotRegular(const struct stat& st) {
  return S_ISDIR(st.st_mode) ? Reason(EISDIR) : QStringLiteral("Not a regular file");
}

// A name the system can take: not empty, no NUL byte inside.
bool Usable(const QByteArray& name) { return !name.isEmpty() && !name.contains('\0'); }

// Closes the descriptor when the scope ends, unless Release took it.
class TFd {
 public:
  explicit TFd(int fd) : fd_(fd) {}
  ~TFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int Get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

bool WriteAll(int fd, const char* data, qint64 size, int& error) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size_t(size));
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    data += n;
    size -= n;
  }
  return true;
}

// Waits until the file is on the disk. A file system that cannot sync does not fail the save.
bool Sync(int fd) {
  return ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP || errno == ENOSYS;
}

// The permissions a newly created file gets: 0666 less the umask. The umask can only be read by
// setting it; the program has one thread.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// What a save replaces: the file at the end of any symbolic links, or the name a plain write
// through them would create.
struct TTarget {
  QByteArray Path;
  bool Exists = false;
  struct stat Stat {};
};

// Follows symbolic links one at a time, as the system does when it opens a file: a link whose
// file is missing names the file to create, and a loop is refused (ELOOP), so a link stays a
// link whatever the save finds at its end.
bool ResolveTarget(const QByteArray& name, TTarget& target, int& error) {
  constexpr int MaxLinks = 40;  // the system's own limit
  target.Path = name;
  for (int links = 0;; ++links) {
    if (::lstat(target.Path.constData(), &target.Stat) != 0) {
      if (errno != ENOENT) return Fail(error, errno);
      target.Exists = false;
      return true;
    }
    if (!S_ISLNK(target.Stat.st_mode)) {
      target.Exists = true;
      return true;
    }
    if (links == MaxLinks) return Fail(error, ELOOP);
    std::vector<char> buf(size_t(target.Stat.st_size > 0 ? target.Stat.st_size : 255) + 1);
    const ssize_t n = ::readlink(target.Path.constData(), buf.data(), buf.size());
    if (n < 0) return Fail(error, errno);
    if (size_t(n) >= buf.size()) return Fail(error, ENAMETOOLONG);  // changed under us
    const QByteArray link(buf.data(), n);
    if (link.isEmpty()) return Fail(error, ENOENT);
    // A relative link is read from the folder the link stands in.
    target.Path =
        link.startsWith('/') ? link : target.Path.left(target.Path.lastIndexOf('/') + 1) + link;
  }
}

// The replacement keeps the old file's owner and group where the process may give them (root
// may; a user may keep a group of theirs); otherwise it belongs to whoever saves.
void KeepOwner(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)::fchown(fd, uid_t(-1), old.st_gid);
}

QStringList SortedByName(QStringList names) {
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    const int r = a.compare(b, Qt::CaseInsensitive);
    return r != 0 ? r < 0 : a < b;
  });
  return names;
}

// Visible entries of a folder for which `keep(name bytes, stat)` holds.
template <typename Keep>
QStringList Entries(const QString& folder, Keep keep) {
  const QByteArray dirName = EncodeFileName(folder);
  QStringList names;
  if (!Usable(dirName)) return names;
  DIR* dir = ::opendir(dirName.constData());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name.startsWith('.')) continue;
    struct stat st;
    if (::fstatat(::dirfd(dir), entry->d_name, &st, 0) != 0) continue;
    if (keep(name, st)) names.append(DecodeFileName(name));
  }
  ::closedir(dir);
  return SortedByName(names);
}

}  // namespace

bool ReadRegularFile(const QString& path, qint64 cap, QByteArray& bytes, QString& error) {
  bytes.clear();
  const QByteArray name = EncodeFileName(path);
  if (!Usable(name)) return Fail(error, ENOENT);
  struct stat st;
  // Look before opening: opening a pipe waits for a writer, opening a device may act on it.
  if (::stat(name.constData(), &st) != 0) return Fail(error, errno);
  if (!S_ISREG(st.st_mode)) {
    error = NotRegular(st);
    return false;
  }
  // Non-blocking in case something else was put there after the look.
  TFd fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.Get() < 0) return Fail(error, errno);
  if (::fstat(fd.Get(), &st) != 0) return Fail(error, errno);
  if (!S_ISREG(st.st_mode)) {
    error = NotRegular(st);
    return false;
  }
  char buf[65536];
  while (bytes.size() < cap) {
    const ssize_t n =
        ::read(fd.Get(), buf, size_t(std::min<qint64>(sizeof buf, cap - bytes.size())));
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(error, errno);
    }
    if (n == 0) break;
    bytes.append(buf, n);
  }
  return true;
}

bool PathExists(const QString& path) {
  const QByteArray name = EncodeFileName(path);
  struct stat st;
  return Usable(name) && ::lstat(name.constData(), &st) == 0;
}

bool IsRegularFile(const QString& path) {
  const QByteArray name = EncodeFileName(path);
  struct stat st;
  return Usable(name) && ::stat(name.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

TSaveResult WriteFileSafely(const QString& path, const QByteArray& bytes) {
  // Past a file-size limit (ulimit -f) a write must fail with EFBIG and leave the old file,
  // instead of the signal ending the program with the temporary file left behind.
  static const bool sizeSignalIgnored = ::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
  (void)sizeSignalIgnored;

  TSaveResult result;
  const QByteArray name = EncodeFileName(path);
  if (!Usable(name)) {
    result.Error = Reason(ENOENT);
    return result;
  }
  struct stat st;
  result.Existed = ::lstat(name.constData(), &st) == 0;
  TTarget target;
  int error = 0;
  if (!ResolveTarget(name, target, error)) {
    result.Error = Reason(error);
    return result;
  }
  mode_t mode = NewFileMode();
  if (target.Exists) {
    // Renaming over a folder, pipe or device would destroy it: refuse.
    if (!S_ISREG(target.Stat.st_mode)) {
      result.Error = NotRegular(target.Stat);
      return result;
    }
    // The rename needs only the folder's permission; the file's own decides, as for a plain
    // write (read-only, another user's file, an immutable one).
    TFd probe(::open(target.Path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (probe.Get() < 0) {
      result.Error = Reason(errno);
      return result;
    }
    mode = target.Stat.st_mode & 07777;
  }

  // The temporary file stands in the same folder, so that the rename stays on one file system.
  const qsizetype slash = target.Path.lastIndexOf('/');
  const QByteArray folder = target.Path.left(slash + 1);
  const QByteArray base = target.Path.mid(slash + 1).left(200);  // room for the marks in a name
  QByteArray temp = folder + "." + base + ".XXXXXX";
  TFd fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd.Get() < 0) {
    result.Error = Reason(errno);
    return result;
  }
  if (target.Exists) KeepOwner(fd.Get(), target.Stat);
  auto check = [&error](bool ok) {
    if (!ok && error == 0) error = errno;
    return ok;
  };
  // Permissions are a courtesy: some file systems (FAT) cannot keep them. After the owner: a
  // change of owner clears the set-id bits.
  (void)::fchmod(fd.Get(), mode);
  const bool written = WriteAll(fd.Get(), bytes.constData(), bytes.size(), error) &&
                       check(Sync(fd.Get())) &&
                       // A file system may report a failed write only when the file is closed.
                       check(::close(fd.Release()) == 0) &&
                       check(::rename(temp.constData(), target.Path.constData()) == 0);
  if (!written) {
    ::unlink(temp.constData());
    result.Error = Reason(error);
    return result;
  }
  // The new name itself reaches the disk with the folder.
  const QByteArray folderName = folder.isEmpty() ? QByteArray(".") : folder;
  TFd dir(::open(folderName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() >= 0) ::fsync(dir.Get());
  result.Ok = true;
  return result;
}

bool RemoveFile(const QString& path) {
  const QByteArray name = EncodeFileName(path);
  struct stat st;
  if (!Usable(name) || ::lstat(name.constData(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::unlink(name.constData()) == 0;
}

QString CurrentFolder() {
  std::vector<char> buf(4096);
  while (!::getcwd(buf.data(), buf.size())) {
    if (errno != ERANGE) return QString();
    buf.resize(buf.size() * 2);
  }
  return DecodeFileName(QByteArray(buf.data()));
}

bool SetCurrentFolder(const QString& path) {
  const QByteArray name = EncodeFileName(path);
  return Usable(name) && ::chdir(name.constData()) == 0;
}

QStringList FolderFiles(const QString& folder, const QString& suffix) {
  const QByteArray end = EncodeFileName(suffix).toLower();
  return Entries(folder, [&end](const QByteArray& name, const struct stat& st) {
    return S_ISREG(st.st_mode) && name.toLower().endsWith(end);
  });
}

QStringList Subfolders(const QString& folder) {
  return Entries(folder,
                 [](const QByteArray&, const struct stat& st) { return S_ISDIR(st.st_mode); });
}
