#include "listing_file.h"

#include <QFile>
#include <QFileInfo>

#include "program_file.h"

std::optional<TListingImport> ReadListingFile(const QString& path) {
  if (path.isEmpty() || QFileInfo(path).isDir()) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.read(MaxFileBytes);
  return ImportListing(std::string_view(bytes.constData(), size_t(bytes.size())));
}

QStringList DescrFromListing(const std::vector<std::string>& lines) {
  QStringList out;
  for (const std::string& line : lines) out << QString::fromStdString(line);
  return out;
}

std::vector<std::string> DescrForListing(const QStringList& lines) {
  std::vector<std::string> out;
  for (const QString& line : lines) out.push_back(line.toStdString());
  return out;
}
