// Program files (*.qv): the machine, two descriptions and the settings as CR LF text in six
// named sections. Shared by the window and the command-line tools; nothing here touches a
// widget or shows a message, callers do that.
//
// Reading follows the sections as they stand: any order, at most six of them, a missing one
// leaves its part as it was, value sections are taken by count of lines, and every line is read
// in pieces of at most 79 characters. Lines may end in CR LF or in LF alone.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "calc_engine.h"
#include "file_access.h"
#include "settings.h"

enum TSection : int {
  secProgram = 0,
  secStack = 1,
  secRegisters = 2,
  secFileDescr = 3,
  secProgDescr = 4,
  secOptions = 5,
};
constexpr int SectionCount = 6;
// Header lines by section index.
extern const char* const SectionNames[SectionCount];

constexpr int StackValues = 5;    // X1, X, Y, Z, T
constexpr int OptionValues = 64;  // notation, hex display, 60 key codes, speed, angle unit
constexpr int LinePiece = 79;     // longest line the reader takes in one piece

// The largest program file read or written. A program file is a few kilobytes; the bound keeps
// any input cheap and is one rule both ways: a longer file is refused when read (never read as
// its start) and never written, so a description is kept whole or not saved at all, with the
// reason. The file list's preview stops after MaxPreviewBytes of text.
constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;
constexpr qsizetype MaxPreviewBytes = 1024 * 1024;

// What a file held, as raw values. Every section fills its values from the first one on, so
// each part is a prefix: the first ...Count values were read, the rest must stay as they were.
// A section read twice overwrites the earlier values it reaches.
struct TFileContents {
  bool Held[SectionCount] = {};  // the sections whose header was read

  int ProgCount = 0;
  int16_t Prog[TCalcEngine::ProgSize] = {};  // low 16 bits of each number

  int StackCount = 0;
  double Stack[StackValues] = {};  // X1, X, Y, Z, T

  int RegCount = 0;
  double Reg[TCalcEngine::RegCount] = {};

  // Loading replaces both descriptions, so these are complete whether held or not.
  QStringList FileDescr;
  QStringList ProgDescr;

  int OptionsCount = 0;
  long long Options[OptionValues] = {};  // as written, not yet clamped

  // A program file has at least one section header. Anything else (an empty file, text,
  // random bytes) is some other file, and loading it would only clear the descriptions.
  bool IsProgramFile() const;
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

// Puts the program cells, stack and registers the file held into the machine and renders X
// into the display register (which sets Error for |X| >= 1e100). Everything else (PC, mode,
// shifts, return stack, entry state, a run in progress) stays. The caller refreshes the
// indicator and the view afterwards, once the settings are applied too.
void ApplyToEngine(const TFileContents& file, TCalcEngine& engine);

// Puts the settings the file held into the record, in the order they are written: notation
// choices through NotationChoice, key codes through KeyCode, speed and angle clamped.
void ApplyOptions(const TFileContents& file, TSettings& settings);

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

// True when the name part of the path (after the last '/', '\' or ':') is exactly "QV27.qv":
// such a file that cannot be opened is passed over without a message.
bool IsSettingsFileName(const QString& path);
