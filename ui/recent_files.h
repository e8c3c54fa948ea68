// The files opened lately, most recent first, kept in the window's configuration file
// (qv27.conf) from one start to the next.
#pragma once

#include <QString>
#include <QStringList>

namespace recent {

// How many names are kept.
constexpr int Count = 8;

// The names, most recent first (absolute, as opened); those no longer there are left out.
QStringList Files();
// `path` goes first; a name already listed moves up, the oldest past Count goes.
void Add(const QString& path);

}  // namespace recent
