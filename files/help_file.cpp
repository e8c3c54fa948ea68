#include "help_file.h"

#include <errno.h>
#include <string.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <string_view>

#include "help_text.h"

bool THelpFile::Open(const QString& path) {
  QString error;
  return Open(path, error);
}

bool THelpFile::Open(const QString& path, QString& error) {
  Close();
  File.setFileName(path);
  struct stat st;
  // Look before opening: a pipe would wait for a writer; a folder opens "successfully".
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
    error = QString::fromLocal8Bit(strerror(errno));
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    error = QString::fromLocal8Bit(strerror(EISDIR));
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = QStringLiteral("Not a regular file");
    return false;
  }
  if (st.st_size > MaxBytes) {
    error = QStringLiteral("%1 (more than %2 bytes)")
                .arg(QString::fromLocal8Bit(strerror(EFBIG)))
                .arg(MaxBytes);
    return false;
  }
  if (!File.open(QIODevice::ReadOnly)) {
    error = File.errorString();
    return false;
  }
  return true;
}

void THelpFile::Close() {
  if (File.isOpen()) File.close();
}

QStringList THelpFile::ReadSection(const QString& name) {
  QStringList lines;
  if (!File.isOpen()) return lines;
  ++Reads;
  if (!File.seek(0)) return lines;
  const QByteArray text = File.read(MaxBytes);
  const helptext::THelpSections sections =
      helptext::SplitHelpSections(std::string_view(text.constData(), size_t(text.size())));
  const auto found = sections.find(name.toStdString());
  if (found == sections.end()) return lines;
  for (const std::string& line : found->second) lines.append(QString::fromStdString(line));
  return lines;
}

QStringList HelpFileCandidates(const QString& exePath) {
  const QFileInfo exe(exePath);
  const QString name = exe.completeBaseName() + ".hlp";
  const QDir dir = exe.absoluteDir();
  return {dir.filePath(name), QDir::cleanPath(dir.filePath("../share/qv27/" + name))};
}

QString FindHelpFile(const QString& exePath) {
  const QStringList candidates = HelpFileCandidates(exePath);
  for (const QString& path : candidates) {
    if (QFileInfo(path).isFile()) return path;
  }
  return candidates.first();
}

QString THelpFile::Decode(const QByteArray& bytes) {
  QStringDecoder decoder("windows-1251");
  if (!decoder.isValid()) return QString::fromLatin1(bytes);
  return decoder.decode(bytes);
}
