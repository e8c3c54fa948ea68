#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "disk_file.h"
#include "posix_util.h"

using disk::NotRegular;
using disk::Reason;

namespace {

bool Fail(std::string& error, int code) {
  error = Reason(code);
  return false;
}

bool FailNotRegular(std::string& error, const struct stat& st) {
  error = NotRegular(st);
  return false;
}

}  // namespace

bool ReadRegularFile(const std::string& path, size_t cap, std::string& bytes, std::string& error) {
  bytes.clear();
  if (!disk::Usable(path)) return Fail(error, ENOENT);
  struct stat st;
  // Look before opening: opening a pipe waits for a writer, opening a device may act on it.
  if (::stat(path.c_str(), &st) != 0) return Fail(error, errno);
  if (!S_ISREG(st.st_mode)) return FailNotRegular(error, st);
  // Non-blocking in case something else was put there after the look.
  disk::TFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.Get() < 0) return Fail(error, errno);
  if (::fstat(fd.Get(), &st) != 0) return Fail(error, errno);
  if (!S_ISREG(st.st_mode)) return FailNotRegular(error, st);
  // One allocation for a file that does not grow while it is read.
  bytes.reserve(std::min<uintmax_t>(cap, uintmax_t(std::max<off_t>(st.st_size, 0))));
  char buf[65536];
  while (bytes.size() < cap) {
    const ssize_t n = ::read(fd.Get(), buf, std::min(sizeof buf, cap - bytes.size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      bytes.clear();
      return Fail(error, errno);
    }
    if (n == 0) break;
    bytes.append(buf, size_t(n));
  }
  return true;
}

TBoundedRead ReadFileWithin(const std::string& path, size_t limit) {
  TBoundedRead read;
  const size_t cap = limit == SIZE_MAX ? limit : limit + 1;
  read.Ok = ReadRegularFile(path, cap, read.Bytes, read.Error);
  if (read.Bytes.size() > limit) {
    read.TooLarge = true;
    read.Bytes.resize(limit);
  }
  return read;
}
