// Work done in a child process (child_start.h) and waited for, and the special files a save
// must not replace, made in the test's own folder.
#pragma once

#include <errno.h>
#include <grp.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
#include <string>

#include "../disk/child_start.h"

struct TChildEnd {
  bool Started = false;
  bool Exited = false;  // ended by exit, not by a signal
  int Status = -1;      // exit status, or the signal that ended it
  std::string Why;      // why it could not be started
};

// A copy of the program at `program` in `folder` that NobodyId may run: the checkout (and the
// build in it) may lie in a folder other users cannot enter, a private home or /root. The
// program links only system libraries, so the copy runs alone. Empty with `why` set when no
// such copy can be made here (the scratch folder itself out of the user's reach).
inline QString CopyForNobody(const QString& program, const QString& folder, std::string& why);

// Runs `work` in a forked child under the limits; its return value is the child's exit status.
inline TChildEnd RunInChild(const TChildLimits& limits, const std::function<int()>& work) {
  TChildEnd end;
  if (limits.AsNobody && !CannotBecomeNobody().empty()) {
    end.Why = CannotBecomeNobody();
    return end;
  }
  const pid_t pid = StartChild(limits, work);
  if (pid < 0) {
    end.Why = std::string("fork: ") + strerror(errno);
    return end;
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) {
    end.Why = std::string("waitpid: ") + strerror(errno);
    return end;
  }
  end.Started = true;
  end.Exited = WIFEXITED(status);
  end.Status = end.Exited ? WEXITSTATUS(status) : WTERMSIG(status);
  return end;
}

// A FIFO or a character device node at `path` (mknod needs root); false when the system refuses.
inline bool MakeFifo(const QString& path) {
  return ::mkfifo(QFile::encodeName(path).constData(), 0666) == 0;
}
// The device numbers of the system's null (1, 3) and full (1, 7) devices: a node made with them
// acts as those devices do, without touching the system's own nodes.
inline bool MakeCharDevice(const QString& path, unsigned major, unsigned minor) {
  return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(major, minor)) == 0;
}

inline mode_t FileType(const QString& path) {
  struct stat st;
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return 0;
  return st.st_mode & S_IFMT;
}

inline QString CopyForNobody(const QString& program, const QString& folder, std::string& why) {
  const QString copy = folder + QStringLiteral("/") + program.section(QLatin1Char('/'), -1);
  const QByteArray folderName = QFile::encodeName(folder), copyName = QFile::encodeName(copy);
  QFile::remove(copy);
  if (::chmod(folderName.constData(), 0755) != 0 || !QFile::copy(program, copy) ||
      ::chmod(copyName.constData(), 0755) != 0) {
    why = "cannot copy " + program.toStdString() + " to " + copy.toStdString();
    return QString();
  }
  const TChildEnd end = RunInChild({true, -1}, [&] {
    return ::access(copyName.constData(), X_OK) == 0 ? 0 : 1;
  });
  if (!end.Started || !end.Exited || end.Status != 0) {
    why = "the user nobody cannot run " + copy.toStdString() +
          ": a folder above it is closed to other users (set TMPDIR to an open folder)";
    return QString();
  }
  return copy;
}
