// The window's own configuration file (qv27.conf: the zoom, the language) read only to tell
// whether it can be used: Qt's settings reader passes over a damaged file without a word.
#pragma once

#include <QString>
#include <QtGlobal>

// The file holds a few lines (the zoom, the language); anything past this many bytes is no
// configuration of ours.
constexpr qint64 ConfigMaxBytes = 64 * 1024;

// Why the file at `path` cannot be used (unreadable, too large, not "name=value" lines), or an
// empty text when it can or is not there yet.
QString ConfigFileProblem(const QString& path);
