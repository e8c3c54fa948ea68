// What a file name names, as Open, Save and the file tab decide it: plain file-system logic.
#pragma once

#include <QString>
#include <QStringList>

// A name with a wildcard (the file list's mask "*.qv") names no file. Linux would accept "*"
// and "?" in a file name, but a file created under the mask would then be opened by every
// later Open of the mask.
bool HasWildcard(const QString& name);
// Only a regular file (or a link to one) exists; a wildcard names none.
bool IsExistingFile(const QString& name);
// A save into `path` can succeed: an existing file we may write, or a new one in a folder we
// may write.
bool CanWriteInto(const QString& path);

// A program file ends in ".qv", a listing in ".txt" (letter case ignored): Open imports a
// listing.
bool IsProgramName(const QString& name);
bool IsListingName(const QString& name);

// Where the example programs are: beside the executable, or in the installed data folder;
// empty when there are none.
QString ExamplesFolder();
// A file of one of the example folders: installed, beside the executable, in the source tree.
bool IsExampleProgram(const QString& path);
