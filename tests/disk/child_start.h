// A child process under conditions a test cannot set for itself: another user (the tests run as
// root here and in CI), a file-size limit with its signal at the default. Plain POSIX, for the
// tests of the plain writer and of the window's file access alike.
#pragma once

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

#include <functional>
#include <string>

// The user an "ordinary user" test runs as.
constexpr uid_t NobodyId = 65534;

struct TChildLimits {
  bool AsNobody = false;
  long long FileSizeLimit = -1;  // bytes; -1 for none
};

// Why a child cannot run as another user here, or empty when it can (root only).
inline std::string CannotBecomeNobody() {
  if (::geteuid() != 0) return "not running as root: cannot run a child as another user";
  return {};
}

// Starts `work` in a forked child under the limits; its return value is the child's exit
// status (126: the limits could not be set). -1 when fork failed.
inline pid_t StartChild(const TChildLimits& limits, const std::function<int()>& work) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  if (limits.AsNobody &&
      (::setgroups(0, nullptr) != 0 || ::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0))
    ::_exit(126);
  if (limits.FileSizeLimit >= 0) {
    const struct rlimit small = {rlim_t(limits.FileSizeLimit), rlim_t(limits.FileSizeLimit)};
    ::signal(SIGXFSZ, SIG_DFL);
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) ::_exit(126);
  }
  ::_exit(work());
}
