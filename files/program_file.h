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

// The bound of program_text.h (a file and its save each at most MaxProgramBytes), one rule for
// reading and writing: a file past it is refused when read (never read as its start) and never
// written, so a description is kept whole or not saved at all, with the reason.
constexpr qint64 MaxFileBytes = qint64(MaxProgramBytes);
// The file list's preview stops after this much of the file's description.
constexpr qsizetype MaxPreviewBytes = 1024 * 1024;

// What a file held (program_text.h); the descriptions stay UTF-8 lines held as one text, so
// that a file of millions of lines costs little more than its size.
using TFileContents = TProgramContents;

// Why a file past the bound is neither read nor written.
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

// Reads a program file. Only Ok may change anything: a file that cannot be opened, is past the
// bound or is not a program file leaves every caller's state as it was. A pipe is refused
// without waiting.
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
// and says why. A file past the bound is not written.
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

// Description lines of a memo's text and back: one line per '\n' (a CR before it dropped), an
// empty text has none.
QStringList DescrLinesFromText(const QString& text);
QString DescrTextFromLines(const QStringList& lines);
// The same for the calculator's lines.
TDescrLines DescrUtf8LinesFromText(const QString& text);
QString DescrTextFromLines(const TDescrLines& lines);
// The calculator's lines as Qt strings and back.
QStringList DescrQtLines(const TDescrLines& lines);
TDescrLines DescrFromQtLines(const QStringList& lines);

// What a description view shows: the whole text, or, for a description too long to be edited
// in a view (a file may hold millions of lines, which a text view would take seconds and
// gigabytes to lay out), its start; the description itself stays whole and is saved whole.
constexpr int MaxShownLines = 5000;
constexpr qsizetype MaxShownBytes = 256 * 1024;
struct TDescrView {
  QString Text;
  bool Whole = true;  // false: Text is the start of it
};
TDescrView DescrView(const TDescrLines& lines);
// The same for a text with lines ended by '\n' (the preview).
TDescrView DescrView(const QString& text);

// True when the name part of the path (after the last '/', '\' or ':') is exactly "QV27.qv":
// such a file that cannot be opened is passed over without a message.
bool IsSettingsFileName(const QString& path);
