#include "help_file.h"

#include <errno.h>
#include <string.h>

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <string_view>

#include "help_text.h"

#include "file_access.h"


bool THelpFile::Open(const QString& path) {
  QString error;
  return Open(path, error);
}

bool THelpFile::Open(const QString& path, QString& error) {
  Close();
  name_ = path;
  QByteArray bytes;
  // Only a regular file, read within the bound: one byte more tells a file that is too large.
  if (!ReadRegularFile(path, MaxBytes + 1, bytes, error)) return false;
  if (bytes.size() > MaxBytes) {
    error = QStringLiteral("%1 (more than %2 bytes)")
                .arg(QString::fromLocal8Bit(strerror(EFBIG)))
                .arg(MaxBytes);
    return false;
  }
  // Every section at once, by the rules the page reads the file by too, so that a section is
  // found without going through the file again.
  sections_ = helptext::SplitHelpSections(std::string_view(bytes.constData(), size_t(bytes.size())));
  open_ = true;
  return true;
}

void THelpFile::Close() {
  open_ = false;
  sections_.clear();
}

QStringList THelpFile::ReadSection(const QString& name) {
  QStringList lines;
  if (!open_) return lines;
  ++Reads;
  const auto found = sections_.find(name.toStdString());
  if (found == sections_.end()) return lines;
  for (const std::string& line : found->second) {
    if (lines.size() >= MaxSectionLines) break;
    lines.append(QString::fromStdString(line));
  }
  return lines;
}

QStringList HelpFileCandidates(const QString& exePath, TLanguage language) {
  const QFileInfo exe(exePath);
  const QDir dir = exe.absoluteDir();
  QStringList out;
  const auto add = [&](const QString& name) {
    out << dir.filePath(name) << QDir::cleanPath(dir.filePath("../share/qv27/" + name));
  };
  if (language != TLanguage::Russian)
    add(exe.completeBaseName() + '.' + QLatin1String(LanguageCode(language)) + ".hlp");
  add(exe.completeBaseName() + ".hlp");
  return out;
}

QString FindHelpFile(const QString& exePath, TLanguage language) {
  const QStringList candidates = HelpFileCandidates(exePath, language);
  for (const QString& path : candidates) {
    if (QFileInfo(path).isFile()) return path;
  }
  return candidates.first();
}

QString THelpFile::Decode(const QByteArray& bytes) {
  QStringDecoder decoder("windows-1251");
  // Without a converter for this code page each byte still gives one character, but the wrong one
  // for Cyrillic: CF reads as "Ï", not "П".
  if (!decoder.isValid()) return QString::fromLatin1(bytes);
  return decoder.decode(bytes);
}
