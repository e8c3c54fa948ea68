/*
 * Turns errors, names and the saving user's identity into the forms file calls need, asking node's
 * process object under WebAssembly and the C library elsewhere.
 */
#include "posix_util.h"

#include <errno.h>
#include <string.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace disk {

std::string Reason(int error) { return strerror(error); }

std::string NotRegular(const struct stat& st) {
  return S_ISDIR(st.st_mode) ? Reason(EISDIR) : "Not a regular file";
}

bool Usable(const std::string& name) {
  // A NUL inside would end the name early at c_str(), and the call would reach another file.
  return !name.empty() && name.find('\0') == std::string::npos;
}

uid_t SavingUser() {
#ifdef __EMSCRIPTEN__
  // clang-format off
  static const uid_t user = uid_t(EM_ASM_INT({
    return (typeof process !== 'undefined' && process.geteuid) ? process.geteuid() : 0;
  }));
  // clang-format on
  return user;
#else
  return ::geteuid();
#endif
}

mode_t NewFileMode() {
#ifdef __EMSCRIPTEN__
  // clang-format off
  const mode_t mask = mode_t(EM_ASM_INT({
    if (typeof process === 'undefined' || !process.umask) return 0o022;
    const mask = process.umask(0);
    process.umask(mask);
    return mask;
  }));
  // clang-format on
#else
  // The umask can only be read by setting it back at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
#endif
  // With umask 022 this gives 0644.
  return 0666 & ~mask;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  // Keeping the slash lets folder plus name rebuild the path: "a/b" gives "a/", "/b" gives "/".
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Opening "" fails with ENOENT, so the current folder needs ".".
std::string FolderToOpen(const std::string& folder) { return folder.empty() ? "." : folder; }

}  // namespace disk
