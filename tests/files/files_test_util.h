// Helpers for the program-file tests: files built from lines, sections cut out of written
// files, readable failure output for Qt strings.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << '"' << b.toStdString() << '"'; }

// The lines joined, each followed by CR LF.
inline QByteArray Crlf(std::initializer_list<std::string> lines) {
  QByteArray out;
  for (const std::string& line : lines) {
    out.append(line.data(), qsizetype(line.size()));
    out.append("\r\n");
  }
  return out;
}

// A file's lines split at CR LF; the text after the last CR LF is dropped (written files end
// with one).
inline std::vector<std::string> LinesOf(const QByteArray& bytes) {
  std::vector<std::string> lines;
  qsizetype start = 0;
  for (qsizetype at; (at = bytes.indexOf("\r\n", start)) >= 0; start = at + 2)
    lines.push_back(bytes.mid(start, at - start).toStdString());
  return lines;
}

// The `count` lines after the header line `header` in a written file.
inline std::vector<std::string> LinesAfter(const QByteArray& bytes, const std::string& header,
                                           size_t count) {
  const std::vector<std::string> lines = LinesOf(bytes);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == header) {
      const size_t end = std::min(lines.size(), i + 1 + count);
      return std::vector<std::string>(lines.begin() + long(i) + 1, lines.begin() + long(end));
    }
  }
  ADD_FAILURE() << "no line " << header;
  return {};
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(f.write(bytes), bytes.size());
}

inline QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "<unreadable>";
  return f.readAll();
}
