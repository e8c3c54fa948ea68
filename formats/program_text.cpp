#include "program_text.h"

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

#include "c_locale.h"
#include "cp1251_text.h"

const char* const SectionNames[SectionCount] = {
    "[PROGRAM]", "[STACK]", "[REGISTERS]", "[FILE_DESCR]", "[PROG_DESCR]", "[OPTIONS]",
};

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int SectionOf(const char* s, ptrdiff_t n) {
  if (n == 0 || s[0] != '[') return -1;  // most pieces: at once
  for (int i = 0; i < SectionCount; ++i) {
    if (ptrdiff_t(std::strlen(SectionNames[i])) == n &&
        std::memcmp(SectionNames[i], s, size_t(n)) == 0)
      return i;
  }
  return -1;
}

// A cursor over the file's bytes that hands out line pieces and hexadecimal numbers.
class TCursor {
 public:
  TCursor(const char* data, ptrdiff_t size) : Pos(data), End(data + size) {}

  const char* Pos;

  // The next piece of at most LinePiece characters without its line end (CR LF or LF); a piece
  // that fills a whole line takes the line end with it, so a line of exactly LinePiece
  // characters is one piece. False at the end of the input.
  bool ReadPiece(const char*& start, ptrdiff_t& length) {
    if (Pos == End) return false;
    start = Pos;
    // A line end within the piece's reach, or just after a full piece.
    const ptrdiff_t reach = std::min<ptrdiff_t>(End - Pos, LinePiece + 1);
    const char* nl = static_cast<const char*>(std::memchr(Pos, '\n', size_t(reach)));
    ptrdiff_t n = nl ? nl - Pos : reach;
    if (nl && n > 0 && Pos[n - 1] == '\r') --n;  // CR LF
    length = std::min<ptrdiff_t>(n, LinePiece);
    Pos += length;
    SkipLineEnd();
    return true;
  }

  // Passes over empty lines (LF or CR LF) and says how many there were.
  size_t SkipEmptyLines() {
    size_t lines = 0;
    for (;;) {
      if (Pos < End && *Pos == '\n') {
        ++Pos;
      } else if (End - Pos >= 2 && Pos[0] == '\r' && Pos[1] == '\n') {
        Pos += 2;
      } else {
        break;
      }
      ++lines;
    }
    return lines;
  }

  // One number as "%x" reads it: white space (line ends too) skipped, an optional sign, an
  // optional 0x, hex digits. Keeps the low 16 bits. On failure the cursor stands on the
  // character that could not start a number.
  bool ReadHex(int16_t& value) {
    while (Pos < End && IsSpace(*Pos)) ++Pos;
    const char* p = Pos;
    bool negative = false;
    if (p < End && (*p == '+' || *p == '-')) negative = *p++ == '-';
    if (End - p >= 3 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && HexValue(p[2]) >= 0) p += 2;
    if (p == End || HexValue(*p) < 0) return false;
    uint32_t v = 0;  // wraps: only the low 16 bits are kept anyway
    for (; p < End && HexValue(*p) >= 0; ++p) v = v * 16u + uint32_t(HexValue(*p));
    if (negative) v = 0u - v;
    const uint32_t low = v & 0xFFFFu;
    value = static_cast<int16_t>(low >= 0x8000u ? int32_t(low) - 0x10000 : int32_t(low));
    Pos = p;
    return true;
  }

 private:
  void SkipLineEnd() {
    if (Pos < End && *Pos == '\n') {
      ++Pos;
    } else if (End - Pos >= 2 && Pos[0] == '\r' && Pos[1] == '\n') {
      Pos += 2;
    }
  }

  const char* End;
};

// strtod on a piece: leading white space skipped, the longest number taken, 0 when none.
double PieceToDouble(const char* s, ptrdiff_t n) {
  char buf[LinePiece + 1];
  std::memcpy(buf, s, size_t(n));
  buf[n] = 0;
  return strtod_l(buf, nullptr, CLocale());
}

// atol on a piece: white space, an optional sign, decimal digits; saturates like strtol.
long long PieceToInteger(const char* s, ptrdiff_t n) {
  ptrdiff_t i = 0;
  while (i < n && IsSpace(s[i])) ++i;
  bool negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const long long limit = std::numeric_limits<long long>::max();
  long long v = 0;
  for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i) {
    const int d = s[i] - '0';
    if (v > (limit - d) / 10) return negative ? std::numeric_limits<long long>::min() : limit;
    v = v * 10 + d;
  }
  return negative ? -v : v;
}

// The UTF-8 of each Windows-1251 byte: its length and up to three bytes.
struct TUtf8Of {
  unsigned char Length;
  char Bytes[3];
};
const TUtf8Of* Utf8Table() {
  static const auto* table = [] {
    auto* t = new TUtf8Of[256];
    for (int b = 0; b < 256; ++b) {
      const char16_t c = Cp1251Char(static_cast<unsigned char>(b));
      TUtf8Of& u = t[b];
      if (c < 0x80) {
        u = {1, {char(c), 0, 0}};
      } else if (c < 0x800) {
        u = {2, {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F)), 0}};
      } else {
        u = {3, {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))}};
      }
    }
    return t;
  }();
  return table;
}

// The UTF-8 of a piece's Windows-1251 bytes into `out`; its length.
size_t PieceUtf8(const char* s, ptrdiff_t n, char (&out)[3 * LinePiece + 2]) {
  const TUtf8Of* const table = Utf8Table();
  char* p = out;
  for (ptrdiff_t i = 0; i < n; ++i) {
    const TUtf8Of& u = table[static_cast<unsigned char>(s[i])];
    std::memcpy(p, u.Bytes, 3);  // the buffer has room for three more at any point
    p += u.Length;
  }
  return size_t(p - out);
}

// Where the description pieces go: into the lines (reading), or only counted (measuring).
struct TDescrSink {
  bool Keep = false;
  size_t SavedBytes = 0;  // each piece and its CR LF, as a save writes it
  void Take(TDescrLines& lines, const char* s, ptrdiff_t n) {
    SavedBytes += size_t(n) + 2;
    if (!Keep) return;
    char utf8[3 * LinePiece + 2];
    lines.push_back(std::string_view(utf8, PieceUtf8(s, n, utf8)));
  }
  void TakeEmpty(TDescrLines& lines, size_t count) {
    SavedBytes += 2 * count;
    if (Keep) lines.AppendEmptyLines(count);
  }
};

// Takes description pieces until a header (left for the next search) or the end.
void ReadDescription(TCursor& in, TDescrLines& lines, TDescrSink& sink) {
  const char* s;
  ptrdiff_t n;
  for (;;) {
    // Runs of empty lines at once: a file may hold millions.
    if (const size_t empty = in.SkipEmptyLines()) sink.TakeEmpty(lines, empty);
    const char* mark = in.Pos;
    if (!in.ReadPiece(s, n)) return;
    if (SectionOf(s, n) >= 0) {
      in.Pos = mark;
      return;
    }
    sink.Take(lines, s, n);
  }
}

// Reads up to `count` pieces as values; returns how many there were before the input ended.
template <typename T, typename Convert>
int ReadValues(TCursor& in, T* values, int count, Convert convert) {
  const char* s;
  ptrdiff_t n;
  int i = 0;
  for (; i < count && in.ReadPiece(s, n); ++i) values[i] = convert(s, n);
  return i;
}

// printf under the C locale, so a value is written with '.' whatever the process's locale.
template <typename... Args>
void AppendFormatted(std::string& out, const char* format, Args... args) {
  char buf[64];
  const locale_t old = uselocale(CLocale());
  const int n = snprintf(buf, sizeof buf, format, args...);
  uselocale(old);
  if (n > 0) out.append(buf, size_t(std::min<int>(n, sizeof buf - 1)));
  out.append("\r\n");
}

void AppendLine(std::string& out, const std::string& line) {
  out.append(line);
  out.append("\r\n");
}

// A description line in Windows-1251; an empty one (a file may hold millions) at once.
void AppendDescrLine(std::string& out, std::string_view line) {
  if (line.empty()) {
    out.append("\r\n");
  } else {
    AppendLine(out, Cp1251FromUtf8(line));
  }
}

}  // namespace

namespace {

// The reader, keeping the descriptions or only measuring them.
void Parse(const char* data, size_t size, TProgramContents& f, TDescrSink& sink) {
  TCursor in(data, ptrdiff_t(size));
  const char* s;
  ptrdiff_t n;
  // Six sections at most: a seventh header is not looked at.
  for (int sections = 0; sections < SectionCount; ++sections) {
    int section = -1;
    while (section < 0 && in.ReadPiece(s, n)) section = SectionOf(s, n);
    if (section < 0) break;
    f.Held[section] = true;
    switch (section) {
      case secProgram: {
        int i = 0;
        while (i < TCalcEngine::ProgSize && in.ReadHex(f.Prog[i])) ++i;
        // The search for the next header goes on from the character that stopped the numbers.
        f.ProgCount = std::max(f.ProgCount, i);
        break;
      }
      case secStack:
        f.StackCount = std::max(f.StackCount, ReadValues(in, f.Stack, StackValues, PieceToDouble));
        break;
      case secRegisters:
        f.RegCount =
            std::max(f.RegCount, ReadValues(in, f.Reg, TCalcEngine::RegCount, PieceToDouble));
        break;
      case secFileDescr:
        ReadDescription(in, f.FileDescr, sink);
        break;
      case secProgDescr:
        ReadDescription(in, f.ProgDescr, sink);
        break;
      case secOptions:
        f.OptionsCount =
            std::max(f.OptionsCount, ReadValues(in, f.Options, OptionValues, PieceToInteger));
        break;
    }
  }
}

}  // namespace

TProgramContents ParseProgramText(const char* data, size_t size) {
  TProgramContents f;
  TDescrSink sink;
  sink.Keep = true;
  Parse(data, size, f, sink);
  return f;
}

size_t SavedProgramBytes(const char* data, size_t size) {
  TProgramContents values;  // the descriptions stay empty
  TDescrSink sink;
  Parse(data, size, values, sink);
  return MaxValueSectionsBytes + sink.SavedBytes;
}

bool WithinProgramBound(const char* data, size_t size) {
  return size <= MaxProgramBytes && SavedProgramBytes(data, size) <= MaxProgramBytes;
}

bool TProgramContents::IsProgramFile() const {
  return std::any_of(std::begin(Held), std::end(Held), [](bool held) { return held; });
}

void ApplyToEngine(const TProgramContents& file, TCalcEngine& engine) {
  std::copy(file.Prog, file.Prog + file.ProgCount, engine.Prog);
  double* const stack[StackValues] = {&engine.X1, &engine.X, &engine.Y, &engine.Z, &engine.T};
  for (int i = 0; i < file.StackCount; ++i) *stack[i] = file.Stack[i];
  std::copy(file.Reg, file.Reg + file.RegCount, engine.Reg);
  engine.XToDisplay();
}

void ApplyOptions(const TProgramContents& file, TSettings& settings) {
  const int n = file.OptionsCount;
  const long long* v = file.Options;
  if (n > 0) settings.KeyNotation = NotationChoice(v[0]);
  if (n > 1) settings.HexDisplay = NotationChoice(v[1]);
  for (int i = 2; i < std::min(n, 2 + 2 * KeyMapKeys); ++i)
    settings.KeyMap[(i - 2) / 2][(i - 2) % 2] = KeyCode(v[i]);
  if (n > 62) settings.Speed = ClampSpeed(v[62]);
  if (n > 63) settings.AngleUnit = ClampAngleUnit(v[63]);
}

std::optional<TSettings> SettingsAfterLoad(const TProgramContents& file, const TSettings& now) {
  if (!file.Held[secOptions]) return std::nullopt;
  TSettings settings = now;
  ApplyOptions(file, settings);
  return settings;
}

std::string ProgramValueText(double value) {
  if (std::isnan(value)) return "nan";
  char buf[40];
  const locale_t old = uselocale(CLocale());
  int n = 0;
  for (int digits = 6; digits <= 17; ++digits) {
    n = snprintf(buf, sizeof buf, "%.*g", digits, value);
    const double back = strtod_l(buf, nullptr, CLocale());  // as the reader takes it
    // 17 digits always give the value back; -0 must stay -0.
    if (back == value && std::signbit(back) == std::signbit(value)) break;
  }
  uselocale(old);
  return std::string(buf, size_t(std::clamp<int>(n, 0, sizeof buf - 1)));
}

std::string FormatProgramText(const TCalcEngine& engine, const TDescrLines& fileDescr,
                              const TDescrLines& progDescr, const TSettings& settings) {
  std::string out;
  out.reserve(2048 + fileDescr.Text().size() + progDescr.Text().size() +
              fileDescr.size() + progDescr.size());
  AppendLine(out, SectionNames[secFileDescr]);
  for (std::string_view line : fileDescr) AppendDescrLine(out, line);
  AppendLine(out, SectionNames[secProgDescr]);
  for (std::string_view line : progDescr) AppendDescrLine(out, line);
  AppendLine(out, SectionNames[secProgram]);
  // A cell widened to 32 bits: a negative one is written with eight digits.
  for (int16_t cell : engine.Prog) AppendFormatted(out, "%x", unsigned(int(cell)));
  AppendLine(out, SectionNames[secStack]);
  for (double v : {engine.X1, engine.X, engine.Y, engine.Z, engine.T})
    AppendLine(out, ProgramValueText(v));
  AppendLine(out, SectionNames[secRegisters]);
  for (double v : engine.Reg) AppendLine(out, ProgramValueText(v));
  AppendLine(out, SectionNames[secOptions]);
  AppendFormatted(out, "%i", settings.KeyNotation);
  AppendFormatted(out, "%i", settings.HexDisplay);
  for (const auto& codes : settings.KeyMap) {
    for (uint16_t code : codes) AppendFormatted(out, "%u", unsigned(code));
  }
  // The speed control's position is a signed 16-bit value.
  AppendFormatted(out, "%i", int(static_cast<int16_t>(settings.Speed)));
  AppendFormatted(out, "%i", settings.AngleUnit);
  return out;
}

std::string ExtractFileDescrBytes(const char* data, size_t size, size_t maxBytes) {
  // Whole lines here: the preview shows a long line as one line.
  const char* p = data;
  const char* const end = data + size;
  auto next_line = [&](const char*& start, ptrdiff_t& length) {
    if (p == end) return false;
    start = p;
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
    const char* stop = nl ? nl : end;
    p = nl ? nl + 1 : end;
    length = stop - start;
    if (nl && length > 0 && start[length - 1] == '\r') --length;
    return true;
  };
  const char* s;
  ptrdiff_t n;
  bool found = false;
  while (!found && next_line(s, n)) found = SectionOf(s, n) == secFileDescr;
  std::string bytes;
  while (found && bytes.size() < maxBytes && next_line(s, n) && SectionOf(s, n) < 0) {
    bytes.append(s, std::min(size_t(n), maxBytes - bytes.size()));
    bytes += '\n';
  }
  return bytes;
}
