/*
 * Answers questions about a path from its text and from what the disk reports at that moment, and
 * keeps no state between calls. The name tests look only at the text, and IsExistingFile applies
 * one of them before it asks the disk. ExamplesFolder and IsExampleProgram share one list of
 * installed folders, to which the second adds the source tree.
 */
#include "file_checks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "file_access.h"

bool HasWildcard(const QString& name) {
  return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

bool IsExistingFile(const QString& name) { return !HasWildcard(name) && IsRegularFile(name); }

bool CanWriteInto(const QString& path) {
  const QFileInfo file(path);
  // An existing name is judged by itself alone: a folder, or a file we may not write, gives false
  // even when the folder around it is writable.
  if (file.exists()) return file.isFile() && file.isWritable();
  const QFileInfo folder(file.absolutePath());
  return folder.isDir() && folder.isWritable();
}

bool IsProgramName(const QString& name) {
  return name.endsWith(QLatin1String(".qv"), Qt::CaseInsensitive);
}

bool IsListingName(const QString& name) {
  return name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
}

namespace {
// The example folders of an installation or a build, in the order they are looked for.
QStringList InstalledExampleFolders() {
  const QDir exe(QCoreApplication::applicationDirPath());
  return {exe.filePath(QStringLiteral("examples")),
          exe.filePath(QStringLiteral("../share/qv27/examples"))};
}
}  // namespace

QString ExamplesFolder() {
  for (const QString& candidate : InstalledExampleFolders()) {
    if (QFileInfo(candidate).isDir()) return QDir::cleanPath(candidate);
  }
  return QString();
}

bool IsExampleProgram(const QString& path) {
  if (path.isEmpty()) return false;
  // Canonical paths make one folder compare equal however it is reached, through links or "..". A
  // missing folder gives an empty path, which must not count as a match.
  const QString folder = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
  if (folder.isEmpty()) return false;
  QStringList candidates = InstalledExampleFolders();
  candidates << QStringLiteral(QV27_SOURCE_EXAMPLES);
  for (const QString& candidate : candidates) {
    const QString known = QFileInfo(candidate).canonicalFilePath();
    if (!known.isEmpty() && known == folder) return true;
  }
  return false;
}
