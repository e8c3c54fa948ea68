// The result tape: what a program stopped with at each С/П it executed and at each breakpoint,
// the values the user put on it («На ленту») and where a new program came in, oldest first.
// The calculator records a line only when a run stops or the user asks, never per step, so a
// run at any speed costs the same with the tape as without it. The last Capacity lines are kept
// (a ring: a new line past the bound replaces the oldest).
//
// Lines as text (the window shows them, copies them and saves them; the runner writes them), in
// the current language, numbers with its decimal sign; in Russian:
//   С/П, шаг 12: 1,5624999  X = 1,5624999999999998
//   Точка останова, шаг 07: ЕГГОГ  X = 1e+100
//   На ленту: 2,5  X = 2,5
//   Загружена программа: gcd.qv
//   Загружен листинг: gcd.txt
// The indicator is written as the user reads it (decimal comma, no blank sign cell, one blank
// before the exponent: "1,2345678 -05"), X as a program file writes it (the shortest text
// that reads back as the same double), here with a decimal comma.
//
// And as CSV (UTF-8, LF line ends) under the header
//   n,kind,step,indicator,x,file
// n          number of the line since the tape was cleared (1, 2, ...)
// kind       run-stop, breakpoint, user, program or listing
// step       the step of the С/П, or the step a breakpoint stopped before; empty otherwise
// indicator  as the text line writes it
// x          X with a decimal point ("nan", "inf", "-inf"); empty for a load
// file       the loaded file's name; empty otherwise
// A field is quoted only when it holds a comma, a quote or a line break.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class TTapeKind { RunStop, Breakpoint, User, Program, Listing };

struct TTapeLine {
  uint64_t Number = 0;  // given by the tape: 1, 2, ... since it was cleared
  TTapeKind Kind = TTapeKind::User;
  int Step = -1;      // RunStop and Breakpoint only
  std::string Shown;  // the indicator as the user reads it (TapeShownText)
  double X = 0;
  std::string Source;  // Program and Listing: the file's name, empty when it had none
};

class TTape {
 public:
  static constexpr size_t Capacity = 10000;

  // Numbers the line and keeps it; past Capacity the oldest line goes.
  void Add(TTapeLine line);
  void Clear();
  size_t Size() const { return lines_.size(); }
  bool Empty() const { return lines_.empty(); }
  // 0 is the oldest line kept.
  const TTapeLine& At(size_t i) const { return lines_[(head_ + i) % lines_.size()]; }
  // Lines added since the tape was cleared, the ones no longer kept included.
  uint64_t Added() const { return added_; }

 private:
  std::vector<TTapeLine> lines_;
  size_t head_ = 0;  // the oldest line once the ring is full
  uint64_t added_ = 0;
};

// The indicator's text (IndicatorText: " 1.5624999", " 5.       -01", " ЕГГОГ") as the user
// reads it: "1,5624999", "5 -01", "ЕГГОГ" (the CSV's form; a line writes the language's sign).
std::string TapeShownText(const std::string& indicatorText);

std::string TapeLineText(const TTapeLine& line);
// Every kept line, each followed by LF.
std::string TapeText(const TTape& tape);

extern const char* const TapeCsvHeader;  // without its line end
std::string TapeCsvLine(const TTapeLine& line);
// The header and every kept line, each followed by LF.
std::string TapeCsv(const TTape& tape);
