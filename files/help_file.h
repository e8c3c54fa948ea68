// The help file: 8-bit (Windows-1251) text in sections headed by "[NAME]" lines.
//
// The file is read once when opened, only when it is a regular file and within MaxBytes (a
// help file is some 20 KB; a longer one is refused), and its section headers found in that one
// pass; a section asked for is then taken from memory, so that no help file can hold up the
// window, however its lines fall.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "help_text.h"
#include "language.h"

class THelpFile {
 public:
  // Lines are read in pieces of at most this many characters, the line end included.
  static constexpr int PieceLength = helptext::HelpPieceLength;

  static constexpr qint64 MaxBytes = 1024 * 1024;

  // A section shows at most this many lines (the shipped file's longest has under 100).
  static constexpr int MaxSectionLines = 1000;

  // Reads the file. Returns false (and stays closed) when it cannot be read, is no regular file
  // or is larger than MaxBytes; `error` then says why. A pipe is refused without waiting.
  bool Open(const QString& path);
  bool Open(const QString& path, QString& error);
  void Close();
  bool IsOpen() const { return open_; }
  QString FileName() const { return name_; }

  // The lines of the section "[name]", converted to Unicode, or nothing when the file is closed
  // or has no such header. A header matches only when the whole piece is "[name]" with its line
  // end (the first such piece); the section ends before the next piece that begins with "[",
  // at the end of the file or after MaxSectionLines lines.
  QStringList ReadSection(const QString& name);

  // How many times ReadSection looked a section up; lets callers check they do not re-read.
  int ReadCount() const { return Reads; }

  // The help file's Windows-1251 bytes as Unicode.
  static QString Decode(const QByteArray& bytes);

 private:
  QString name_;
  bool open_ = false;
  helptext::THelpSections sections_;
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
