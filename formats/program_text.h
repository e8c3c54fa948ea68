// The program file's text (*.qv) to and from its contents, in plain C++: the machine, two
// descriptions and the settings as CR LF text in six named sections. Descriptions are UTF-8
// here and Windows-1251 in the text. The desktop reads and writes files through this (with Qt
// for the file system), the page through its downloads and uploads.
//
// Reading follows the sections as they stand: any order, at most six of them, a missing one
// leaves its part as it was, value sections are taken by count of lines, and every line is read
// in pieces of at most 79 characters. Lines may end in CR LF or in LF alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc_engine.h"
#include "descr_lines.h"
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

// The bound on a program file, one rule for reading and for writing: the file itself, and what
// a save of what it holds would write, are each at most MaxProgramBytes. A save writes every
// description line as pieces of at most LinePiece characters with CR LF each, which may double a
// file of LF-only lines; so every file the reader accepts can be saved, every file saved reads
// back, and every file of at most AlwaysReadBytes is within the bound. A file past it is refused
// when read (never read as its start) and never written.
constexpr size_t AlwaysReadBytes = 16 * 1024 * 1024;
// The value sections as a save writes them at their longest: six headers, 105 cells of eight
// hex digits, 20 values of 24 characters, 64 options (the longest take about 2.1 KB).
constexpr size_t MaxValueSectionsBytes = 4096;
constexpr size_t MaxProgramBytes = 2 * AlwaysReadBytes + MaxValueSectionsBytes;

// At most what a save of the file's contents writes: MaxValueSectionsBytes and, for every piece
// of a description the reader takes, its characters and a CR LF. One pass, nothing kept.
size_t SavedProgramBytes(const char* data, size_t size);
// The rule above: the bytes and their save both within MaxProgramBytes.
bool WithinProgramBound(const char* data, size_t size);
inline bool WithinProgramBound(const std::string& bytes) {
  return WithinProgramBound(bytes.data(), bytes.size());
}

// What a file held, as raw values. Every section fills its values from the first one on, so
// each part is a prefix: the first ...Count values were read, the rest must stay as they were.
// A section read twice overwrites the earlier values it reaches.
struct TProgramContents {
  bool Held[SectionCount] = {};  // the sections whose header was read

  int ProgCount = 0;
  int16_t Prog[TCalcEngine::ProgSize] = {};  // low 16 bits of each number

  int StackCount = 0;
  double Stack[StackValues] = {};  // X1, X, Y, Z, T

  int RegCount = 0;
  double Reg[TCalcEngine::RegCount] = {};

  // Loading replaces both descriptions, so these are complete whether held or not. UTF-8.
  TDescrLines FileDescr;
  TDescrLines ProgDescr;

  int OptionsCount = 0;
  long long Options[OptionValues] = {};  // as written, not yet clamped

  // A program file has at least one section header. Anything else (an empty file, text,
  // random bytes) is some other file, and loading it would only clear the descriptions.
  bool IsProgramFile() const;
};

// Parses the bytes of a program file. Never fails: anything that is not a section is passed
// over, malformed values read as 0.
TProgramContents ParseProgramText(const char* data, size_t size);

// Puts the program cells, stack and registers the file held into the machine and renders X
// into the display register (which sets Error for |X| >= 1e100). Everything else (PC, mode,
// shifts, return stack, entry state, a run in progress) stays. The caller refreshes the
// indicator and the view afterwards, once the settings are applied too.
void ApplyToEngine(const TProgramContents& file, TCalcEngine& engine);

// Puts the settings the file held into the record, in the order they are written: notation
// choices through NotationChoice, key codes through KeyCode, speed and angle clamped.
void ApplyOptions(const TProgramContents& file, TSettings& settings);

// The settings a load leaves: `now` with the file's options put in (ApplyOptions), or nothing
// when the file held no options section and the settings stay as they are.
std::optional<TSettings> SettingsAfterLoad(const TProgramContents& file, const TSettings& now);

// A stack or register value as the file writes it: the shortest "%.Ng", N from 6 up to 17,
// that strtod reads back as the same double (sign of zero and infinities included). Values
// that six digits hold come out as "%g" writes them; NaN is written "nan".
std::string ProgramValueText(double value);

// The whole file for this machine, descriptions (UTF-8) and settings. Each description line is
// one line of the file (a longer line reads back as several); text not in Windows-1251 becomes
// '?'.
std::string FormatProgramText(const TCalcEngine& engine, const TDescrLines& fileDescr,
                              const TDescrLines& progDescr, const TSettings& settings);

// The "[FILE_DESCR]" section of the bytes as Windows-1251 bytes, each line followed by '\n'
// and kept whole however long, at most `maxBytes` of them; empty when there is no such
// section.
std::string ExtractFileDescrBytes(const char* data, size_t size, size_t maxBytes);
