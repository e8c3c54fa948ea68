// Scratch folders under /tmp that another user can reach (tests run as root start children as
// `nobody`), files in them, and work done in a child process as another user or under a limit.
#pragma once

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "child_start.h"
#include "disk_file.h"

inline void PrintTo(TNewFile how, std::ostream* os) {
  *os << (how == TNewFile::Unnamed ? "unnamed" : "named");
}

namespace disktest {

inline std::string SystemReason(int error) { return strerror(error); }

// A folder of its own under /tmp (not under the checkout, which may be private), removed with
// all it holds at the end; world-writable unless asked otherwise, so that `nobody` may work in
// it.
class TScratch {
 public:
  explicit TScratch(mode_t mode = 0777) {
    char name[] = "/tmp/qv27-disk-XXXXXX";
    if (::mkdtemp(name)) {
      path_ = name;
      ::chmod(name, mode);
    }
  }
  ~TScratch() {
    if (path_.empty()) return;
    ::nftw(
        path_.c_str(),
        [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p), 0; }, 16,
        FTW_DEPTH | FTW_PHYS);
  }
  TScratch(const TScratch&) = delete;
  TScratch& operator=(const TScratch&) = delete;

  bool Valid() const { return !path_.empty(); }
  const std::string& Dir() const { return path_; }
  std::string Path(const std::string& name) const { return path_ + "/" + name; }

  // Every entry of the folder (hidden ones too), sorted.
  std::vector<std::string> Entries(const std::string& sub = {}) const {
    std::vector<std::string> names;
    DIR* dir = ::opendir((sub.empty() ? path_ : Path(sub)).c_str());
    if (!dir) return names;
    while (const dirent* e = ::readdir(dir))
      if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string path_;
};

inline bool WriteBytes(const std::string& path, const std::string& bytes, mode_t mode = 0644) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return false;
  const bool ok = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
  return ::close(fd) == 0 && ok && ::chmod(path.c_str(), mode) == 0;
}

inline std::string ReadBytes(const std::string& path) {
  std::string bytes, error;
  if (!ReadRegularFile(path, size_t(1) << 30, bytes, error)) return "<unreadable: " + error + ">";
  return bytes;
}

inline mode_t FileType(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

inline struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path << ": " << strerror(errno);
  return st;
}

// Sets a name's times (not a link's target's) `seconds` into the past.
inline bool Age(const std::string& path, long seconds) {
  struct timespec times[2];
  ::clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= seconds;
  times[1] = times[0];
  return ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// The file system under `folder` makes unnamed files (O_TMPFILE).
inline bool MakesUnnamedFiles(const std::string& folder) {
#ifdef O_TMPFILE
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
#else
  (void)folder;
  return false;
#endif
}

// How a child ended: "exit N" or "signal N", for comparing and printing.
inline std::string Ending(pid_t pid) {
  if (pid < 0) return std::string("fork: ") + strerror(errno);
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return std::string("waitpid: ") + strerror(errno);
  return WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                           : "signal " + std::to_string(WTERMSIG(status));
}

inline std::string RunInChild(const TChildLimits& limits, const std::function<int()>& work) {
  return Ending(StartChild(limits, work));
}

}  // namespace disktest
