#include "file_attributes.h"

#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/xattr.h>
#define QV27_XATTR 1
#endif

namespace disk {

void KeepOwner(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)::fchown(fd, uid_t(-1), old.st_gid);
}

#ifdef QV27_XATTR

namespace {

bool Unsupported(int error) { return error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS; }

bool IsLabel(const std::string& name) { return name.compare(0, 9, "security.") == 0; }

// Asks with no room first for the size, then reads; again when it grew in between.
template <typename Read>
bool ReadSized(Read read, std::string& out, int& error) {
  for (;;) {
    const ssize_t size = read(nullptr, 0);
    if (size < 0) {
      error = errno;
      return false;
    }
    out.resize(size_t(size));
    const ssize_t n = read(out.data(), out.size());
    if (n >= 0) {
      out.resize(size_t(n));
      return true;
    }
    if (errno != ERANGE) {
      error = errno;
      return false;
    }
  }
}

// The attribute names of a file; none on a file system without attributes.
bool Names(int fd, std::vector<std::string>& names, int& error) {
  std::string list;
  if (!ReadSized([fd](char* buf, size_t size) { return ::flistxattr(fd, buf, size); }, list,
                 error)) {
    if (!Unsupported(error)) return false;
    list.clear();
  }
  names.clear();
  for (size_t at = 0; at < list.size();) {
    const size_t end = list.find('\0', at);
    const size_t stop = end == std::string::npos ? list.size() : end;
    if (stop > at) names.push_back(list.substr(at, stop - at));
    at = stop + 1;
  }
  return true;
}

// An attribute's value; false with ENODATA when it is gone.
bool Value(int fd, const std::string& name, std::string& value, int& error) {
  return ReadSized(
      [fd, &name](char* buf, size_t size) { return ::fgetxattr(fd, name.c_str(), buf, size); },
      value, error);
}

}  // namespace

bool CopyAttributes(int from, int to, int& error) {
  std::vector<std::string> oldNames, newNames;
  if (!Names(from, oldNames, error) || !Names(to, newNames, error)) return false;
  for (const std::string& name : newNames) {
    if (IsLabel(name) || std::find(oldNames.begin(), oldNames.end(), name) != oldNames.end())
      continue;
    if (::fremovexattr(to, name.c_str()) != 0 && errno != ENODATA) {
      error = errno;
      return false;
    }
  }
  for (const std::string& name : oldNames) {
    std::string value, present;
    int why = 0;
    if (!Value(from, name, value, why)) {
      if (why == ENODATA || IsLabel(name)) continue;  // removed since it was listed
      error = why;
      return false;
    }
    // Setting a label the file already has may still need a permission: leave it.
    if (Value(to, name, present, why) && present == value) continue;
    if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0 && !IsLabel(name)) {
      error = errno;
      return false;
    }
  }
  return true;
}

#else

// Node's file system has no extended attributes to carry.
bool CopyAttributes(int, int, int&) { return true; }

#endif

}  // namespace disk
