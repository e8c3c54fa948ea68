// Reading a listing. The key names are pressed on a scratch machine in programming mode, which
// stores exactly what keying would store and tells what it waits for next (an F or K key, a
// register, an address digit); the words are read in that light. Hex codes in the text are
// taken as given and checked against the names beside them.
#include <algorithm>
#include <map>
#include <optional>

#include "listing_glyphs.h"
#include "listing_names.h"
#include "listing_text.h"
#include "opcodes.h"
#include "program_cells.h"

namespace {

using listing::Fold;

constexpr int LastStep = TCalcEngine::ProgSize - 1;

constexpr TText kAKey = TText::ExpectKey;
constexpr TText kRegister = TText::ExpectRegister;
constexpr TText kAddress = TText::ExpectAddress;
constexpr TText kSecondDigit = TText::ExpectSecondDigit;
constexpr TText kAfterF = TText::ExpectAfterF;
constexpr TText kAfterK = TText::ExpectAfterK;
constexpr TText kSpace = TText::ExpectSpace;
constexpr TText kNoStep = TText::ExpectStoredStep;
constexpr TText kTooMany = TText::ExpectNoMoreSteps;
constexpr TText kCode = TText::ExpectCode;
// A word in place of an address that is none is read as a label: when no line defines it, it
// may as well have been a mistyped address.
constexpr TText kUndefinedLabel = TText::ExpectAddressOrLabel;
constexpr TText kLabelBetweenSteps = TText::ExpectRestBeforeLabel;
constexpr int MaxCode = 0xFF;

struct TWord {
  std::u32string Text;    // as written
  std::u32string Folded;  // as compared
  int Column = 0;         // of its first character, from 1
};

// What an error quotes of the text it found: a word of a million characters must not become a
// message of a million characters.
std::string Quoted(std::u32string_view found) {
  if (found.size() <= MaxFoundChars) return listing::EncodeUtf8(found);
  return listing::EncodeUtf8(found.substr(0, MaxFoundChars)) + "…";
}

std::string TwoDigits(int step) {
  return step < 10 ? "0" + std::to_string(step) : std::to_string(step);
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

bool AllDigits(std::u32string_view s) {
  if (s.empty()) return false;
  for (char32_t c : s)
    if (!IsDigit(c)) return false;
  return true;
}

// 1..4 hex digits (folded) as a value, or nothing.
std::optional<int> HexNumber(std::u32string_view folded) {
  if (folded.empty() || folded.size() > 4) return std::nullopt;
  int value = 0;
  for (char32_t c : folded) {
    const int d = listing::HexValue(c);
    if (d < 0) return std::nullopt;
    value = value * 16 + d;
  }
  return value;
}

int DecimalNumber(std::u32string_view digits) {
  int value = 0;
  for (char32_t c : digits) value = value * 10 + int(c - U'0');
  return value;
}

// The words of a line before its comment, with their columns, one at a time: a line of a
// hundred thousand words is read only as far as the reader gets.
class TWordReader {
 public:
  explicit TWordReader(std::u32string_view line, size_t from = 0) : line_(line), pos_(from) {}
  bool Next(TWord& w) {
    while (pos_ < line_.size() && listing::IsBlank(line_[pos_])) ++pos_;
    if (pos_ == line_.size()) return false;
    size_t end = pos_;
    while (end < line_.size() && !listing::IsBlank(line_[end])) ++end;
    w.Text = line_.substr(pos_, end - pos_);
    w.Folded = listing::Folded(w.Text);
    w.Column = int(pos_) + 1;
    pos_ = end;
    return true;
  }
  size_t Pos() const { return pos_; }

 private:
  std::u32string_view line_;
  size_t pos_;
};

// A label's name: letters (Latin or Cyrillic), digits and '_', at least one of them no digit,
// so that step numbers stay step numbers.
bool IsLabelName(std::u32string_view folded) {
  bool letter = false;
  for (char32_t c : folded) {
    const bool latin = c >= U'a' && c <= U'z';
    const bool cyrillic = c >= 0x0400 && c <= 0x04FF;
    if (latin || cyrillic || c == U'_')
      letter = true;
    else if (!IsDigit(c))
      return false;
  }
  return letter;
}

// Whether the address reader takes the whole word as address keys ("08", "a3", "7", ВП 5):
// such a word is an address even where it could also be a label.
bool ReadsAsAddress(std::u32string_view rest) {
  if (rest.empty() || AllDigits(rest)) return true;
  if (rest.size() == 2 && (IsDigit(rest[0]) || rest[0] == U'a') && IsDigit(rest[1])) return true;
  const auto digitKey = [](std::u32string_view text, int maxDigit) {
    const listing::TKeyName name = listing::LongestKeyName(text);
    if (name.Length == 0 || name.Part != keys::Part::Face) return size_t(0);
    const int digit = keys::Key(name.Tag).AddressDigit;
    return digit >= 0 && digit <= maxDigit ? name.Length : size_t(0);
  };
  const size_t first = rest[0] == U'a' ? 1 : digitKey(rest, 15);
  if (first == 0) return false;
  if (first == rest.size()) return true;
  return digitKey(rest.substr(first), 9) == rest.size() - first;
}

// A label defined by a word: its name followed by ':' ("цикл:"), or nothing.
std::optional<std::u32string_view> DefinedLabel(std::u32string_view folded) {
  if (folded.size() < 2 || folded.back() != U':') return std::nullopt;
  const std::u32string_view name = folded.substr(0, folded.size() - 1);
  if (!IsLabelName(name)) return std::nullopt;
  return name;
}

bool IsBlankText(std::u32string_view text) {
  return std::all_of(text.begin(), text.end(), [](char32_t c) { return listing::IsBlank(c); });
}

// The column just after the last word.
int EndColumn(std::u32string_view text) {
  size_t end = text.size();
  while (end > 0 && listing::IsBlank(text[end - 1])) --end;
  return int(end) + 1;
}

class TListingReader {
 public:
  TListingReader() { e_.ProgMode = 1; }

  TListingImport Read(std::string_view text);

 private:
  bool Line(std::u32string_view content);
  bool HexLine(const TWord& number, std::u32string_view content, size_t names, int code);
  bool Word(const TWord& w);
  bool Keys(const TWord& w, size_t from, size_t to);
  bool Address(const TWord& w, size_t& pos, size_t to);
  bool Label(int step, const TWord& w);
  bool DefineLabel(std::u32string_view name, const TWord& w);
  bool UseLabel(const TWord& w, size_t& pos, size_t to);
  bool ResolveLabels();
  bool CheckCode(int code, const TWord& w);
  bool StoreCode(int code, const TWord& w);
  bool Press(int tag, const TWord& w, size_t at);
  bool AtEnd();

  bool Fail(const TWord& w, size_t at, TText expected, std::vector<std::string> args = {});
  // Between steps: no shift, register or second address digit pending.
  bool BetweenSteps() const { return !e_.FShift && !e_.KShift && !e_.RegOp && e_.AddrDigits != 1; }
  bool Idle() const { return BetweenSteps() && e_.AddrDigits == 0; }

  TCalcEngine e_;
  bool started_ = false;  // a label or a step was read: the first step is fixed
  int first_ = 0;         // the first step: 0 or the first label
  int lineNumber_ = 0;
  int endLine_ = 1;  // where the last word read ends: the place of an error at the end
  int endColumn_ = 1;
  TListingError error_;

  // Labels by their folded names: the step each names and the line that defined it; and the
  // address bytes that name a label, filled in once every label is known.
  struct TLabel {
    int Step;
    int Line;
  };
  struct TUse {
    int Cell;
    std::u32string Name;
    int Line;
    int Column;
    std::u32string Text;
  };
  std::map<std::u32string, TLabel> labels_;
  std::vector<TUse> uses_;
};

TListingImport TListingReader::Read(std::string_view text) {
  if (text.size() > MaxListingBytes) {
    TListingImport refused;
    refused.Error.TooLong = text.size();
    return refused;
  }
  std::u32string all = listing::DecodeUtf8(text);
  if (!all.empty() && all.front() == 0xFEFF) all.erase(0, 1);

  TListingImport result;
  bool header = true;  // the description: comment lines before anything else
  size_t start = 0;
  while (start <= all.size()) {
    // LF, CR LF or a lone CR (old Macintosh files) end a line.
    size_t end = start;
    while (end < all.size() && all[end] != U'\n' && all[end] != U'\r') ++end;
    const std::u32string_view line(all.data() + start, end - start);
    const size_t next =
        end + (end + 1 < all.size() && all[end] == U'\r' && all[end + 1] == U'\n' ? 2 : 1);
    ++lineNumber_;

    const size_t semicolon = line.find(U';');
    std::u32string_view content = line.substr(0, semicolon);
    const bool blank = IsBlankText(content);
    if (header && blank) {
      if (semicolon != std::u32string_view::npos) {
        std::u32string_view descr = line.substr(semicolon + 1);
        if (!descr.empty() && descr.front() == U' ') descr.remove_prefix(1);
        result.Listing.Descr.push_back(listing::EncodeUtf8(descr));
        start = next;
        continue;
      }
      // Blank lines before the description are passed over; one after it ends it.
      if (!result.Listing.Descr.empty()) header = false;
    } else {
      header = false;
    }
    if (!blank && !Line(content)) {
      result.Error = error_;
      return result;
    }
    start = next;
  }
  if (!AtEnd() || !ResolveLabels()) {
    result.Error = error_;
    return result;
  }
  std::copy(std::begin(e_.Prog), std::end(e_.Prog), std::begin(result.Listing.Prog));
  result.Listing.First = started_ ? first_ : 0;
  result.Listing.End = started_ ? std::clamp(e_.PC, result.Listing.First, LastStep + 1) : 0;
  result.Ok = true;
  return result;
}

bool TListingReader::Line(std::u32string_view content) {
  endLine_ = lineNumber_;
  endColumn_ = EndColumn(content);
  // A label may stand before any line, the written form too.
  size_t from = 0;
  {
    TWordReader first(content);
    TWord w;
    if (first.Next(w)) {
      if (const std::optional<std::u32string_view> name = DefinedLabel(w.Folded)) {
        if (!DefineLabel(*name, w)) return false;
        from = first.Pos();
      }
    }
  }
  // The written form: a bare step number, then the code in hex, then its names if any.
  TWordReader words(content, from);
  TWord number, second;
  if (words.Next(number) && words.Next(second) && number.Folded.size() >= 2 &&
      number.Folded.size() <= 3 && AllDigits(number.Folded) && second.Folded.size() >= 2) {
    if (const std::optional<int> code = HexNumber(second.Folded)) {
      if (*code > MaxCode) return Fail(second, 0, kCode);
      return HexLine(number, content, words.Pos(), *code);
    }
  }
  TWordReader all(content, from);
  for (TWord w; all.Next(w);)
    if (!Word(w)) return false;
  return true;
}

bool TListingReader::HexLine(const TWord& number, std::u32string_view content, size_t names,
                             int code) {
  if (!Label(DecimalNumber(number.Folded), number)) return false;
  if (!BetweenSteps()) return Fail(number, 0, TText::ExpectRestBeforeLine);
  if (e_.PC > LastStep) return Fail(number, 0, kTooMany);
  const int step = e_.PC;
  // Whether this cell is an address follows the listing's rule: the code before it decides.
  const bool address = listing::IsAddressCell(e_.Prog, step);

  const auto store = [&] {
    e_.Execute(code);
    e_.AddrDigits = !address && OperandOf(code) == TOperand::Address ? 2 : 0;
    return true;
  };
  TWordReader rest(content, names);
  TWord firstName, more;
  if (!rest.Next(firstName)) return store();
  const bool single = !rest.Next(more);

  const std::string spelling = CodeSpelling(code, address, keys::Notation::Standard);
  // One word of hex digits in an address cell, or "#HH", is the code itself.
  const std::u32string_view only = firstName.Folded;
  std::optional<int> written;
  if (single && address && only.size() == 2) written = HexNumber(only);
  if (single && only.size() > 1 && only[0] == U'#') written = HexNumber(only.substr(1));
  if (written) return *written == code ? store() : Fail(firstName, 0, TText::ExpectSpelling, {spelling});

  e_.AddrDigits = address ? 2 : 0;
  TWordReader pressed(content, names);
  for (TWord w; pressed.Next(w);)
    if (!Word(w)) return false;
  if (e_.PC != step + 1 || uint16_t(e_.Prog[step]) != code || !BetweenSteps()) {
    error_.Line = lineNumber_;
    error_.Column = firstName.Column;
    // The names as one text, as far as the message quotes them.
    std::u32string found;
    TWordReader quoted(content, names);
    for (TWord w; found.size() <= MaxFoundChars && quoted.Next(w);) {
      if (!found.empty()) found += U' ';
      found += w.Text;
    }
    error_.Found = Quoted(found);
    error_.Expected = TText::ExpectKeysOfCode;
    error_.ExpectedArgs = {listing::HexText(code), spelling};
    return false;
  }
  return true;
}

bool TListingReader::Word(const TWord& w) {
  std::u32string_view f = w.Folded;
  // A comma that ends a longer word only separates it from the next step.
  if (f.size() > 1 && f.back() == U',') f.remove_suffix(1);

  // A step label: "00." "00:" "00)", alone or before the step's keys.
  size_t digits = 0;
  while (digits < f.size() && IsDigit(f[digits])) ++digits;
  if (digits >= 1 && digits <= 3 && digits < f.size() &&
      (f[digits] == U'.' || f[digits] == U':' || f[digits] == U')') &&
      (digits + 1 == f.size() || !IsDigit(f[digits + 1]))) {
    if (!Label(DecimalNumber(f.substr(0, digits)), w)) return false;
    return digits + 1 == f.size() || Keys(w, digits + 1, f.size());
  }
  // A label: "цикл:" before the step it names.
  if (const std::optional<std::u32string_view> name = DefinedLabel(w.Folded))
    return DefineLabel(*name, w);
  // A code in parentheses checks the step before it; "#HH" is a code without keys.
  if (f.size() > 2 && f.front() == U'(' && f.back() == U')') {
    if (const std::optional<int> code = HexNumber(f.substr(1, f.size() - 2)))
      return *code > MaxCode ? Fail(w, 1, kCode) : CheckCode(*code, w);
  }
  if (f.size() > 1 && f.front() == U'#') {
    const std::optional<int> code = HexNumber(f.substr(1));
    if (code && *code <= MaxCode) return StoreCode(*code, w);
    return Fail(w, 0, TText::ExpectCodeAfterHash);
  }
  // A bare number of several digits is an address, and nothing else.
  if (f.size() > 1 && AllDigits(f) && e_.AddrDigits != 2) {
    if (e_.AddrDigits == 1) return Fail(w, 0, kSecondDigit);
    if (e_.RegOp) return Fail(w, 0, kRegister);
    return Fail(w, 0, TText::ExpectKeyOrLabel);
  }
  return Keys(w, 0, f.size());
}

bool TListingReader::Keys(const TWord& w, size_t pos, size_t to) {
  const std::u32string_view f(w.Folded.data(), to);
  size_t stepStart = pos;  // an unknown name is shown with the keys of its step before it
  while (pos < to) {
    if (Idle()) stepStart = pos;
    if (e_.AddrDigits != 0) {
      if (!Address(w, pos, to)) return false;
    } else if (e_.RegOp) {
      const listing::TKeyName reg = listing::LongestRegisterName(f.substr(pos));
      if (reg.Length == 0) return Fail(w, pos, kRegister);
      if (!Press(reg.Tag, w, pos)) return false;
      pos += reg.Length;
    } else {
      const listing::TKeyName name = listing::LongestKeyName(f.substr(pos));
      if (name.Length == 0) return Fail(w, stepStart, kAKey);
      const int tag = name.Tag;
      const bool modeKey = tag == keys::ChangeSign || tag == keys::Exponent;  // АВТ, ПРГ
      switch (name.Part) {
        case keys::Part::Face:
          if (Idle() && (tag == keys::StepForward || tag == keys::StepBack))
            return Fail(w, pos, kNoStep);
          if (e_.FShift && modeKey) return Fail(w, pos, kNoStep);
          if (!Press(tag, w, pos)) return false;
          break;
        case keys::Part::FLegend:
          if (modeKey) return Fail(w, pos, kNoStep);
          // After K the conditions of the top row name the indirect jumps (K x<0 n).
          if (e_.KShift && keys::Key(tag).Row != 0) return Fail(w, pos, kAfterK);
          if (!e_.KShift && !e_.FShift && !Press(keys::F, w, pos)) return false;
          if (!Press(tag, w, pos)) return false;
          break;
        case keys::Part::KLegend:
          if (e_.FShift) return Fail(w, pos, kAfterF);
          if (!e_.KShift && !Press(keys::K, w, pos)) return false;
          if (!Press(tag, w, pos)) return false;
          break;
      }
      pos += name.Length;
    }
    if (pos < to && Idle()) return Fail(w, pos, kSpace);
  }
  return true;
}

// Address digits: a two-digit word ("08", "A3" with A for the point key), a step 100..104, or
// one key at a time (a digit, or the point first).
bool TListingReader::Address(const TWord& w, size_t& pos, size_t to) {
  const std::u32string_view rest(w.Folded.data() + pos, to - pos);
  // A label in place of the address: "БП цикл".
  if (e_.AddrDigits == 2 && pos == 0 && IsLabelName(rest) && !ReadsAsAddress(rest))
    return UseLabel(w, pos, to);
  if (e_.AddrDigits == 2) {
    if (rest.size() == 2 && (IsDigit(rest[0]) || rest[0] == U'a') && IsDigit(rest[1])) {
      const int first = rest[0] == U'a' ? keys::Point : keys::TagOfDigit(int(rest[0] - U'0'));
      if (!Press(first, w, pos) || !Press(keys::TagOfDigit(int(rest[1] - U'0')), w, pos + 1))
        return false;
      pos = to;
      return true;
    }
    if (rest.size() > 3 && AllDigits(rest)) return Fail(w, pos, kAddress);
    if (rest.size() == 3 && AllDigits(rest)) {
      const int step = DecimalNumber(rest);
      if (step < 100 || step > LastStep) return Fail(w, pos, kAddress);
      if (!Press(keys::Point, w, pos) || !Press(keys::TagOfDigit(step - 100), w, pos + 2))
        return false;
      pos = to;
      return true;
    }
    if (rest[0] == U'a') {
      if (!Press(keys::Point, w, pos)) return false;
      ++pos;
      return true;
    }
  }
  const listing::TKeyName name = listing::LongestKeyName(rest);
  const bool face = name.Length > 0 && name.Part == keys::Part::Face;
  const int digit = face ? keys::Key(name.Tag).AddressDigit : -1;
  const bool fits = e_.AddrDigits == 2 ? digit >= 0 : digit >= 0 && digit <= 9;
  if (!fits) return Fail(w, pos, e_.AddrDigits == 2 ? kAddress : kSecondDigit);
  if (!Press(name.Tag, w, pos)) return false;
  pos += name.Length;
  return true;
}

bool TListingReader::Label(int step, const TWord& w) {
  if (step > LastStep) return Fail(w, 0, TText::ExpectStepLabel);
  if (!started_) {
    started_ = true;
    first_ = step;
    e_.PC = step;
    // Labels written before the first step number name that step.
    for (auto& label : labels_) label.second.Step = step;
    return true;
  }
  if (step != e_.PC) {
    return Fail(w, 0, TText::ExpectLabelOfStep, {TwoDigits(e_.PC)});
  }
  return true;
}

bool TListingReader::DefineLabel(std::u32string_view name, const TWord& w) {
  if (!Idle()) return Fail(w, 0, kLabelBetweenSteps);
  if (e_.PC > LastStep || e_.PC < 0) return Fail(w, 0, kTooMany);
  const auto [at, added] = labels_.emplace(std::u32string(name), TLabel{e_.PC, lineNumber_});
  if (!added) {
    return Fail(w, 0, TText::ExpectNewLabel,
                {std::to_string(at->second.Line), TwoDigits(at->second.Step)});
  }
  return true;
}

// The address stored as 00 for now, the label remembered with where it was written.
bool TListingReader::UseLabel(const TWord& w, size_t& pos, size_t to) {
  const int cell = e_.PC;
  if (!Press(keys::TagOfDigit(0), w, pos) || !Press(keys::TagOfDigit(0), w, pos)) return false;
  uses_.push_back({cell, std::u32string(w.Folded.substr(pos, to - pos)), lineNumber_,
                   w.Column + int(pos), w.Text.substr(pos, to - pos)});
  pos = to;
  return true;
}

bool TListingReader::ResolveLabels() {
  for (const TUse& use : uses_) {
    const auto found = labels_.find(use.Name);
    if (found == labels_.end()) {
      error_.Line = use.Line;
      error_.Column = use.Column;
      error_.Found = Quoted(use.Text);
      error_.Expected = kUndefinedLabel;
      error_.ExpectedArgs.clear();
      return false;
    }
    e_.Prog[use.Cell] = program_cells::AddressByte(found->second.Step);
  }
  return true;
}

bool TListingReader::CheckCode(int code, const TWord& w) {
  if (!BetweenSteps()) return Fail(w, 0, TText::ExpectRestBeforeItsCode);
  if (e_.PC <= first_ || !started_) return Fail(w, 0, TText::ExpectStepBeforeCode);
  const int keyed = uint16_t(e_.Prog[e_.PC - 1]);
  if (keyed != code)
    return Fail(w, 0, TText::ExpectKeyedCode, {listing::HexText(keyed)});
  return true;
}

bool TListingReader::StoreCode(int code, const TWord& w) {
  if (!BetweenSteps()) return Fail(w, 0, TText::ExpectRestBeforeCode);
  if (e_.PC > LastStep || e_.PC < 0) return Fail(w, 0, kTooMany);
  const bool address = e_.AddrDigits == 2;
  started_ = true;
  e_.Execute(code);
  e_.AddrDigits = !address && OperandOf(code) == TOperand::Address ? 2 : 0;
  return true;
}

bool TListingReader::Press(int tag, const TWord& w, size_t at) {
  if (e_.PC > LastStep || e_.PC < 0) return Fail(w, at, kTooMany);
  started_ = true;
  e_.DecodeKey(tag);
  return true;
}

bool TListingReader::AtEnd() {
  std::optional<TText> expected;
  if (e_.FShift)
    expected = kAfterF;
  else if (e_.KShift)
    expected = kAfterK;
  else if (e_.RegOp)
    expected = kRegister;
  else if (e_.AddrDigits == 1)
    expected = kSecondDigit;
  else if (e_.AddrDigits == 2 && e_.PC <= LastStep)
    expected = kAddress;
  if (!expected) return true;
  error_.Line = endLine_;
  error_.Column = endColumn_;
  error_.Found.clear();
  error_.Expected = *expected;
  error_.ExpectedArgs.clear();
  return false;
}

bool TListingReader::Fail(const TWord& w, size_t at, TText expected,
                          std::vector<std::string> args) {
  error_.Line = lineNumber_;
  error_.Column = w.Column + int(at);
  error_.Found = Quoted(std::u32string_view(w.Text).substr(at));
  error_.Expected = expected;
  error_.ExpectedArgs = std::move(args);
  return false;
}

}  // namespace

std::string ListingExpectedText(const TListingError& error, TLanguage language) {
  return TextIn(language, error.Expected, error.ExpectedArgs);
}

std::string ListingErrorText(const TListingError& error) {
  if (error.TooLong) {
    return "the text has " + std::to_string(error.TooLong) +
           " bytes, more than a listing may have (" + std::to_string(MaxListingBytes) + ")";
  }
  const std::string found = error.Found.empty() ? "the end of the text" : "'" + error.Found + "'";
  return "line " + std::to_string(error.Line) + ", column " + std::to_string(error.Column) +
         ": found " + found + ", expected " + ListingExpectedText(error, TLanguage::English);
}

TListingImport ImportListing(std::string_view text) { return TListingReader().Read(text); }
