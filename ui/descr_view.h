// A description as the window shows it (В↑, ↔, → for the 8-bit «В^», «<->», «->»), and what
// the user typed there as the calculator keeps it (descr_spelling.h).
#pragma once

#include <QString>

#include "descr_spelling.h"

inline QString FaceSpelled(const QString& descr) {
  return QString::fromStdString(DescrFaceSpelling(descr.toStdString()));
}
inline QString ByteSpelled(const QString& descr) {
  return QString::fromStdString(DescrByteSpelling(descr.toStdString()));
}
