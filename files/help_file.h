// The help file: 8-bit (Windows-1251) text in sections headed by "[NAME]" lines.
//
// The file is opened once and stays open; every request reads it again from the start, so a
// help file edited while the program runs is picked up at the next section asked for.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

class THelpFile {
 public:
  // Lines are read in pieces of at most this many characters, the line end included.
  static constexpr int PieceLength = 79;

  // Opens the file for reading. Returns false (and stays closed) when it cannot be opened.
  bool Open(const QString& path);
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
  // Reads the next piece into `piece` (line end kept as '\n'; CR LF counts as one character).
  // Returns false at the end of the file.
  bool ReadPiece(QByteArray& piece);

  QFile File;
  int Reads = 0;
};

// Where to look for the help file of the executable `exePath`: first the executable's path with
// its extension replaced by ".hlp" (qv27 -> qv27.hlp beside it), then, for an installed program,
// the data folder ../share/qv27/<name>.hlp relative to the executable's folder.
QStringList HelpFileCandidates(const QString& exePath);

// The first candidate that exists, or the first candidate when none does.
QString FindHelpFile(const QString& exePath);
