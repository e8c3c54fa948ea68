/*
 * Carries file names to system calls and the results back. Names become bytes through
 * EncodeFileName, and an empty name or one with a NUL inside is turned down before the direct
 * system calls. Reading and safe writing go to the std::string overloads of disk_file.h instead,
 * and their error text returns as a QString. Both folder listings share one walk and differ in the
 * test an entry must pass.
 */
#include "file_access.h"

#include <dirent.h>
#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "disk_file.h"
#include "file_names.h"

namespace {

// A name the system can take: not empty, no NUL byte inside.
bool Usable(const QByteArray& name) { return !name.isEmpty() && !name.contains('\0'); }

// The size is passed along, so a NUL inside the name stays in the string instead of cutting it
// short to another name.
std::string PlainName(const QString& path) {
  const QByteArray name = EncodeFileName(path);
  return std::string(name.constData(), size_t(name.size()));
}

QStringList SortedByName(QStringList names) {
  // Names equal but for case, such as "A.qv" and "a.qv", fall back to the exact comparison, so
  // their order does not depend on the folder's.
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    const int r = a.compare(b, Qt::CaseInsensitive);
    return r != 0 ? r < 0 : a < b;
  });
  return names;
}

// Visible entries of a folder for which `keep(name bytes, stat)` holds.
template <typename Keep>
QStringList Entries(const QString& folder, Keep keep) {
  const QByteArray dirName = EncodeFileName(folder);
  QStringList names;
  if (!Usable(dirName)) return names;
  DIR* dir = ::opendir(dirName.constData());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name.startsWith('.')) continue;
    struct stat st;
    // The flag 0 follows links, so a link is judged by its target; a dangling one fails here and
    // is left out.
    if (::fstatat(::dirfd(dir), entry->d_name, &st, 0) != 0) continue;
    if (keep(name, st)) names.append(DecodeFileName(name));
  }
  ::closedir(dir);
  return SortedByName(names);
}

}  // namespace

bool ReadRegularFile(const QString& path, qint64 cap, QByteArray& bytes, QString& error) {
  std::string plain, why;
  // A negative cap is raised to 0 first, since as a size_t it would become a huge bound.
  const bool read = ReadRegularFile(PlainName(path), size_t(std::max<qint64>(cap, 0)), plain, why);
  bytes = read ? QByteArray(plain.data(), qsizetype(plain.size())) : QByteArray();
  if (!read) error = QString::fromLocal8Bit(why.c_str());
  return read;
}

bool PathExists(const QString& path) {
  const QByteArray name = EncodeFileName(path);
  struct stat st;
  return Usable(name) && ::lstat(name.constData(), &st) == 0;
}

bool IsRegularFile(const QString& path) {
  const QByteArray name = EncodeFileName(path);
  struct stat st;
  return Usable(name) && ::stat(name.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

TSaveResult WriteFileSafely(const QString& path, const QByteArray& bytes) {
  const TWriteResult plain =
      WriteFileSafely(PlainName(path), std::string_view(bytes.constData(), size_t(bytes.size())));
  TSaveResult result;
  result.Ok = plain.Ok;
  result.Existed = plain.Existed;
  if (!plain.Ok) result.Error = QString::fromLocal8Bit(plain.Error.c_str());
  return result;
}

bool RemoveFile(const QString& path) {
  const QByteArray name = EncodeFileName(path);
  struct stat st;
  // lstat looks at the link itself, so a link to a folder passes and unlink removes the link, not
  // the folder.
  if (!Usable(name) || ::lstat(name.constData(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::unlink(name.constData()) == 0;
}

QString CurrentFolder() {
  std::vector<char> buf(4096);
  while (!::getcwd(buf.data(), buf.size())) {
    if (errno != ERANGE) return QString();
    buf.resize(buf.size() * 2);
  }
  return DecodeFileName(QByteArray(buf.data()));
}

bool SetCurrentFolder(const QString& path) {
  const QByteArray name = EncodeFileName(path);
  return Usable(name) && ::chdir(name.constData()) == 0;
}

QStringList FolderFiles(const QString& folder, const QString& suffix) {
  const QByteArray end = EncodeFileName(suffix).toLower();
  return Entries(folder, [&end](const QByteArray& name, const struct stat& st) {
    return S_ISREG(st.st_mode) && name.toLower().endsWith(end);
  });
}

QStringList Subfolders(const QString& folder) {
  return Entries(folder,
                 [](const QByteArray&, const struct stat& st) { return S_ISDIR(st.st_mode); });
}
