// A file system of a few kilobytes of its own, mounted for one test, so that "no space left on
// device" comes from the kernel as it does on a full disk. Mounting needs root (or the mount
// capability); where it is refused, Why() says so and the test skips.
#pragma once

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <algorithm>

class TSmallFilesystem {
 public:
  TSmallFilesystem(const QString& folder, int kilobytes) : folder_(folder) {
    QDir().mkpath(folder);
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) ==
        0) {
      mounted_ = true;
    } else {
      why_ = QStringLiteral("cannot mount a small tmpfs here (%1); run as root to test a full disk")
                 .arg(QString::fromLocal8Bit(strerror(errno)));
    }
  }
  ~TSmallFilesystem() {
    if (mounted_) ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
  }
  TSmallFilesystem(const TSmallFilesystem&) = delete;
  TSmallFilesystem& operator=(const TSmallFilesystem&) = delete;

  bool Mounted() const { return mounted_; }
  QString Why() const { return why_; }
  QString Path(const QString& name) const { return folder_ + '/' + name; }

  // Writes a filler file until the file system is full; true when it reported no space.
  bool Fill() {
    const int fd = ::open(QFile::encodeName(Path(FillerName)).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    filled_ = 0;
    const QByteArray block(4096, 'f');
    ssize_t n;
    while ((n = ::write(fd, block.constData(), size_t(block.size()))) > 0) filled_ += n;
    const bool full = n < 0 && errno == ENOSPC;
    ::close(fd);
    return full;
  }
  // Gives back this many bytes of the filler.
  bool Free(qint64 bytes) {
    filled_ = std::max<qint64>(0, filled_ - bytes);
    return ::truncate(QFile::encodeName(Path(FillerName)).constData(), filled_) == 0;
  }

  static constexpr const char* FillerName = "filler";

 private:
  QString folder_;
  bool mounted_ = false;
  QString why_;
  qint64 filled_ = 0;
};
