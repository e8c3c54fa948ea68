// Listing files (*.txt) on disk, and the program description between a listing's UTF-8 lines
// and the description lines the machine keeps.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "listing_text.h"

// Reads and imports a listing file; nothing when it cannot be opened or is not a regular file
// (a folder, a pipe, a device), the system's reason then in `error` when given. A file past
// MaxListingBytes is refused by the import.
std::optional<TListingImport> ReadListingFile(const QString& path, QString* error = nullptr);

QStringList DescrFromListing(const std::vector<std::string>& lines);
std::vector<std::string> DescrForListing(const QStringList& lines);
