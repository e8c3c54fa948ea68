#include "listing_file.h"

#include "file_access.h"

std::optional<TListingImport> ReadListingFile(const QString& path, QString* error) {
  // Only a regular file: a pipe or a device never makes the reader wait.
  QByteArray bytes;
  QString reason;
  // One byte past the bound is enough for the import to refuse a longer file as a whole.
  if (!ReadRegularFile(path, qint64(MaxListingBytes) + 1, bytes, reason)) {
    if (error) *error = reason;
    return std::nullopt;
  }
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
