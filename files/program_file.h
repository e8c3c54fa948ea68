// Program files (*.qv) on disk, for the window and the command-line tools: the file's text and
// its contents are program_text.h's (plain C++, shared with the browser page); this layer
// reads and writes the files and gives the descriptions as Qt strings. Nothing here touches a
// widget or shows a message, callers do that.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

#include "calc_engine.h"
#include "file_access.h"
#include "program_text.h"
#include "settings.h"

// The largest program file read or written. A program file is a few kilobytes; the bound keeps
// any input cheap and is one rule both ways: a longer file is refused when read (never read as
// its start) and never written, so a description is kept whole or not saved at all, with the
// reason. The file list's preview stops after MaxPreviewBytes of text.
constexpr qint64 MaxFileBytes = qint64(MaxProgramBytes);
constexpr qsizetype MaxPreviewBytes = 1024 * 1024;

// What a file held (program_text.h), with the descriptions as Qt strings for the window.
struct TFileContents : TProgramContents {
  QStringList FileDescr;  // the same lines as the UTF-8 ones of TProgramContents
  QStringList ProgDescr;
};

// Why a file past MaxFileBytes is neither read nor written.
QString TooLargeReason();

// Parses the bytes of a program file. Never fails: anything that is not a section is passed
// over, malformed values read as 0.
TFileContents ParseProgramFile(const char* data, qsizetype size);
inline TFileContents ParseProgramFile(const QByteArray& bytes) {
  return ParseProgramFile(bytes.constData(), bytes.size());
}

enum class TReadStatus {
  Ok,
  CannotOpen,  // missing, unreadable, or not a regular file (a folder, a pipe, a device)
  NotProgram,  // read, but no line of it is a section header
};

struct TReadResult {
  TReadStatus Status = TReadStatus::CannotOpen;
  TFileContents Contents;  // what the file held; meaningful only when Ok
  QString Error;           // why it could not be opened, the system's words
};

// Reads a program file. Only Ok may change anything: a file that cannot be opened, is larger
// than MaxFileBytes or is not a program file leaves every caller's state as it was. A pipe is
// refused without waiting.
TReadResult ReadProgramFile(const QString& path);

// ApplyToEngine and ApplyOptions of program_text.h take the contents.

// A stack or register value as the file writes it: the shortest "%.Ng", N from 6 up to 17,
// that strtod reads back as the same double (sign of zero and infinities included). Values
// that six digits hold come out as "%g" writes them; NaN is written "nan".
QByteArray FormatValue(double value);

// The whole file for this machine, descriptions and settings. Each description line is one
// line of the file (a longer line reads back as several); text not in Windows-1251 becomes '?'.
QByteArray FormatProgramFile(const TCalcEngine& engine, const QStringList& fileDescr,
                             const QStringList& progDescr, const TSettings& settings);

// Writes the file through a temporary file beside it that replaces it only once complete
// (WriteFileSafely): a save that fails at any point leaves what stood there before untouched
// and says why. A file that would be larger than MaxFileBytes is not written.
TSaveResult SaveProgramFile(const QString& path, const TCalcEngine& engine,
                            const QStringList& fileDescr, const QStringList& progDescr,
                            const TSettings& settings);
// The same for a file's bytes as FormatProgramFile gives them.
TSaveResult WriteProgramFile(const QString& path, const QByteArray& bytes);

// The "[FILE_DESCR]" section of the bytes as one text, each line followed by '\n' and kept
// whole however long; empty when there is no such section.
QString ExtractFileDescr(const char* data, qsizetype size);
inline QString ExtractFileDescr(const QByteArray& bytes) {
  return ExtractFileDescr(bytes.constData(), bytes.size());
}
// The same for a file: the file list's preview. Empty when the file cannot be opened; a pipe
// is not waited for.
QString ReadFileDescr(const QString& path);

// Description lines of a memo's text and back: one line per '\n', an empty text has none.
QStringList DescrLinesFromText(const QString& text);
QString DescrTextFromLines(const QStringList& lines);
// The same for the calculator's UTF-8 lines.
std::vector<std::string> DescrUtf8LinesFromText(const QString& text);
QString DescrTextFromLines(const std::vector<std::string>& lines);

// True when the name part of the path (after the last '/', '\' or ':') is exactly "QV27.qv":
// such a file that cannot be opened is passed over without a message.
bool IsSettingsFileName(const QString& path);
