#include "replacement.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>

#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(O_TMPFILE)
#include <sys/random.h>
#define QV27_UNNAMED_FILES 1
#endif

namespace disk {

namespace {

constexpr size_t BaseRoom = 200;  // of a name's 255 bytes, room for the marks
constexpr size_t TempLetters = 6;

bool IsLetterOrDigit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

#ifdef QV27_UNNAMED_FILES
constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int NameTries = 100;

// Six letters or digits nobody can guess (a planted name only costs another try).
std::string RandomLetters() {
  static uint64_t state = uint64_t(::getpid()) << 32 ^ uint64_t(::time(nullptr));
  uint64_t bits = 0;
  if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != ssize_t(sizeof bits)) {
    struct timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    state += 0x9e3779b97f4a7c15ULL ^ uint64_t(now.tv_nsec);
    bits = state;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9ULL;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111ebULL;
    bits ^= bits >> 31;
  }
  std::string letters;
  for (size_t i = 0; i < TempLetters; ++i, bits /= sizeof Alphabet - 1)
    letters += Alphabet[bits % (sizeof Alphabet - 1)];
  return letters;
}
#endif

}  // namespace

std::string TempPrefix(const std::string& base) { return "." + base.substr(0, BaseRoom) + "."; }

bool IsTempName(const std::string& name, const std::string& prefix) {
  if (name.size() != prefix.size() + TempLetters || name.compare(0, prefix.size(), prefix) != 0)
    return false;
  for (size_t i = prefix.size(); i < name.size(); ++i)
    if (!IsLetterOrDigit(name[i])) return false;
  return true;
}

void RemoveLeftovers(const std::string& folder, const std::string& base) {
  DIR* dir = ::opendir(FolderToOpen(folder).c_str());
  if (!dir) return;
  const std::string prefix = TempPrefix(base);
  const uid_t user = SavingUser();
  const time_t now = ::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!IsTempName(name, prefix)) continue;
    const std::string path = folder + name;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != user) continue;
    if (st.st_mtime > now - LeftoverSeconds) continue;  // young, or from the future
    ::unlink(path.c_str());
  }
  ::closedir(dir);
}

TReplacement::~TReplacement() {
  if (!placed_ && !temp_.empty()) ::unlink(temp_.c_str());
}

bool TReplacement::Create(const std::string& folder, const std::string& base, TNewFile how,
                          int& error) {
  folder_ = folder;
  prefix_ = TempPrefix(base);
#ifdef QV27_UNNAMED_FILES
  if (how == TNewFile::Unnamed) {
    // 0666: a new file gets what the umask or the folder's default ACL leave, as with a plain
    // write; a replacement gets the old file's permissions before it has a name.
    fd_.Reset(::open(FolderToOpen(folder).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (fd_.Get() >= 0) return true;
    // Not a file system that makes unnamed files (or a kernel that does not know them).
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      error = errno;
      return false;
    }
  }
#else
  (void)how;
#endif
  std::string temp = folder_ + prefix_ + std::string(TempLetters, 'X');
  fd_.Reset(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd_.Get() < 0) {
    error = errno;
    return false;
  }
  temp_ = temp;
  return true;
}

bool TReplacement::Link(int& error, bool& linkRefused) {
#ifdef QV27_UNNAMED_FILES
  // Through /proc the owner may link the file; AT_EMPTY_PATH needs a capability but no /proc.
  const std::string self = "/proc/self/fd/" + std::to_string(fd_.Get());
  bool throughProc = true;
  for (int tries = 0; tries < NameTries; ++tries) {
    const std::string temp = folder_ + prefix_ + RandomLetters();
    const int linked =
        throughProc ? ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW)
                    : ::linkat(fd_.Get(), "", AT_FDCWD, temp.c_str(), AT_EMPTY_PATH);
    if (linked == 0) {
      temp_ = temp;
      return true;
    }
    if (errno == EEXIST) continue;  // taken, perhaps on purpose: never replaced
    if (throughProc && errno == ENOENT) {
      throughProc = false;
      continue;
    }
    error = errno;
    linkRefused = errno == ENOENT || errno == EPERM || errno == EINVAL || errno == ENOSYS ||
                  errno == EOPNOTSUPP || errno == EXDEV;
    return false;
  }
  error = EEXIST;
  return false;
#else
  (void)linkRefused;
  error = EINVAL;
  return false;
#endif
}

bool TReplacement::Replace(const std::string& target, int& error, bool& linkRefused) {
  linkRefused = false;
#ifndef __EMSCRIPTEN__
  // Touched now, so that no save takes a file that took long to sync for a leftover. (Under
  // WebAssembly "now" would be read as 1970; node's one write is recent enough.)
  (void)::futimens(fd_.Get(), nullptr);
#endif
  if (temp_.empty() && !Link(error, linkRefused)) return false;
  if (::close(fd_.Release()) != 0 || ::rename(temp_.c_str(), target.c_str()) != 0) {
    error = errno;
    return false;
  }
  placed_ = true;
  return true;
}

}  // namespace disk
