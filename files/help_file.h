// The help file: 8-bit (Windows-1251) text in sections headed by "[NAME]" lines.
//
// The file is opened once and stays open; every request reads it again from the start, so a
// help file edited while the program runs is picked up at the next section asked for. A help
// file is some 20 KB; one past MaxBytes is refused when opened (and read no further than that
// if it grows later), so that no help file can hold up the window.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include "language.h"

class THelpFile {
 public:
  // Lines are read in pieces of at most this many characters, the line end included.
  static constexpr int PieceLength = 79;

  static constexpr qint64 MaxBytes = 1024 * 1024;

  // Opens the file for reading. Returns false (and stays closed) when it cannot be opened, is
  // no regular file or is larger than MaxBytes; `error` then says why.
  bool Open(const QString& path);
  bool Open(const QString& path, QString& error);
  void Close();
  bool IsOpen() const { return File.isOpen(); }
  QString FileName() const { return File.fileName(); }

  // The lines of the section "[name]", converted to Unicode, or nothing when the file is closed
  // or has no such header. A header matches only when the whole piece is "[name]" with its line
  // end; the section ends before the next piece that begins with "[" or at the end of the file.
  QStringList ReadSection(const QString& name);

  // How many times ReadSection went through the file; lets callers check they do not re-read.
  int ReadCount() const { return Reads; }

  // The help file's Windows-1251 bytes as Unicode.
  static QString Decode(const QByteArray& bytes);

 private:
  QFile File;
  int Reads = 0;
};

// Where to look for the help file of the executable `exePath` in a language: first the
// executable's path with its extension replaced by ".hlp" (qv27 -> qv27.hlp beside it), then,
// for an installed program, the data folder ../share/qv27/<name>.hlp relative to the
// executable's folder. Russian's is <name>.hlp, another language's <name>.<code>.hlp
// (qv27.en.hlp), looked for first, then the Russian one while a language has none.
QStringList HelpFileCandidates(const QString& exePath,
                               TLanguage language = CurrentLanguage());

// The first candidate that exists, or the first candidate when none does.
QString FindHelpFile(const QString& exePath, TLanguage language = CurrentLanguage());
