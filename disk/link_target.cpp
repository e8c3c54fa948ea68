/*
 * Walks a chain of symbolic links by hand, one lstat and one readlink a step, until the name is
 * missing or no link. Each link is checked against its folder and owner before it is read.
 */
#include "link_target.h"

#include <errno.h>
#include <unistd.h>

#include <vector>

#include "posix_util.h"

namespace disk {

namespace {

bool Fail(int& error, int code) {
  error = code;
  return false;
}

// The rule of fs.protected_symlinks for a link standing at `path`.
bool MayFollow(const std::string& path, const struct stat& link, int& error) {
  struct stat folder;
  if (::stat(FolderToOpen(FolderOf(path)).c_str(), &folder) != 0) return Fail(error, errno);
  const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
  if (!shared || link.st_uid == folder.st_uid || link.st_uid == SavingUser()) return true;
  return Fail(error, EACCES);
}

}  // namespace

bool ResolveTarget(const std::string& name, TTarget& target, int& error) {
  constexpr int MaxLinks = 40;  // the system's own limit
  target.Path = name;
  for (int links = 0;; ++links) {
    // ENOENT also covers a missing folder; Stat means nothing then.
    if (::lstat(target.Path.c_str(), &target.Stat) != 0) {
      if (errno != ENOENT) return Fail(error, errno);
      target.Exists = false;
      return true;
    }
    if (!S_ISLNK(target.Stat.st_mode)) {
      target.Exists = true;
      return true;
    }
    // Forty links are followed; a forty-first ends the walk, which is how a loop is caught.
    if (links == MaxLinks) return Fail(error, ELOOP);
    if (!MayFollow(target.Path, target.Stat, error)) return false;
    // readlink cuts silently, so one spare byte shows a link that grew: size 10 gives 11 bytes,
    // and 11 read is refused. A reported size of 0 gets 256.
    std::vector<char> buf(size_t(target.Stat.st_size > 0 ? target.Stat.st_size : 255) + 1);
    const ssize_t n = ::readlink(target.Path.c_str(), buf.data(), buf.size());
    if (n < 0) return Fail(error, errno);
    if (size_t(n) >= buf.size()) return Fail(error, ENAMETOOLONG);  // changed under us
    const std::string link(buf.data(), size_t(n));
    if (link.empty()) return Fail(error, ENOENT);
    // A relative link is read from the folder the link stands in.
    target.Path = link[0] == '/' ? link : FolderOf(target.Path) + link;
  }
}

}  // namespace disk
