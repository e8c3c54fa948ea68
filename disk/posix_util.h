// Small pieces the reader and the writer share: the system's reasons, descriptors that close
// themselves, names split into folder and file.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>
#include <utility>

namespace disk {

// The system's words for an error number.
std::string Reason(int error);
// Why something that is not a regular file is refused.
std::string NotRegular(const struct stat& st);
// A name the system can take: not empty, no NUL byte inside.
bool Usable(const std::string& name);
// Whose files a save makes: the effective user (node's own under WebAssembly, where the C
// library only pretends).
uid_t SavingUser();
// The permissions a plain write gives a new file: 0666 less the umask (node's, under
// WebAssembly, where the C library keeps one of its own).
mode_t NewFileMode();

// The folder part of a name with its final '/' ("" for a bare name), and a name that opens it.
std::string FolderOf(const std::string& path);
std::string FolderToOpen(const std::string& folder);

// Closes the descriptor when the scope ends, unless Release took it.
class TFd {
 public:
  explicit TFd(int fd = -1) : fd_(fd) {}
  ~TFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int Get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }
  void Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

}  // namespace disk
