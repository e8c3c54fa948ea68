#include "help_text.h"

#include <utility>

#include "cp1251_text.h"

namespace helptext {

namespace {

std::string Trimmed(const std::string& s) {
  const char* blanks = " \t\n\v\f\r";
  const size_t first = s.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

std::string Joined(const std::vector<std::string>& parts, char separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

bool StartsMeaning(const std::string& line, char shift) {
  // More than two bytes, so that a bare "F " with nothing after it does not begin a meaning.
  return line.size() > 2 && line[0] == shift && line[1] == ' ';
}

// The lines from `from` up to the next line that begins a shifted meaning, joined by spaces.
std::string Part(const std::vector<std::string>& lines, size_t from) {
  std::vector<std::string> part;
  for (size_t i = from; i < lines.size(); ++i) {
    // The line at `from` may itself begin a meaning, as when KeyTip passes an F or K line, so only
    // later ones end the part.
    if (i > from && (StartsMeaning(lines[i], 'F') || StartsMeaning(lines[i], 'K'))) break;
    part.push_back(Trimmed(lines[i]));
  }
  return Trimmed(Joined(part, ' '));
}

// The next piece of at most HelpPieceLength characters with its line end, kept as '\n'; a lone
// CR is an ordinary character. False at the end.
bool NextPiece(std::string_view text, size_t& pos, std::string& piece) {
  piece.clear();
  // A line of 78 characters and its end fill one piece. A line of 79 fills a piece without its
  // end, and the '\n' then comes as a piece of its own, which reads as an empty line.
  while (piece.size() < size_t(HelpPieceLength) && pos < text.size()) {
    char c = text[pos++];
    if (c == '\r' && pos < text.size() && text[pos] == '\n') {
      c = '\n';
      ++pos;
    }
    piece += c;
    if (c == '\n') break;
  }
  return !piece.empty();
}

}  // namespace

THelpSections SplitHelpSections(std::string_view bytes) {
  THelpSections sections;
  // Points into the map; std::map keeps its elements in place when others are added, so it stays
  // valid.
  std::vector<std::string>* section = nullptr;
  size_t pos = 0;
  std::string piece;
  while (NextPiece(bytes, pos, piece)) {
    if (piece[0] == '[') {
      // Any piece that begins with '[' closes the section, even one that is no header or is the
      // rest of a long line.
      section = nullptr;
      // The shortest header is "[A]\n", four characters; the name is the piece without its
      // brackets and '\n', hence size - 3.
      if (piece.size() > 3 && piece.compare(piece.size() - 2, 2, "]\n") == 0) {
        const std::string name = Utf8FromCp1251(piece.data() + 1, piece.size() - 3);
        // For a name seen before, section stays null, and the lines under the repeated header are
        // dropped.
        if (!sections.count(name)) section = &sections[name];
      }
      continue;
    }
    if (!section) continue;
    if (piece.back() == '\n') piece.pop_back();
    section->push_back(Utf8FromCp1251(piece.data(), piece.size()));
  }
  return sections;
}

std::string FaceSpelling(std::string line) {
  // Longest first, so that "<-°'\"" is not taken for "<-" and "°'".
  static const std::pair<const char*, const char*> spellings[] = {
      {"<-°'\"", "←°′″"}, {"->°'\"", "→°′″"},  {"<-°'", "←°′"},
      {"->°'", "→°′"},    {"sin^-1", "sin⁻¹"}, {"cos^-1", "cos⁻¹"},
      {"tg^-1", "tg⁻¹"},  {"10^x", "10ˣ"},     {"x^2", "x²"},
      {"e^x", "eˣ"},      {"x^y", "xʸ"},       {"<->", "↔"},
      {"/-/", "/−/"},     {"«-»", "«−»"},      {"«/»", "«÷»"},
      {"В^", "В↑"},       {"->", "→"},         {"<-", "←"},
      {">=", "≥"},        {"<=", "≤"},         {"<>", "≠"},
      {"КвКор", "√"},     {"«пи»", "«π»"},     {"Y - X", "Y − X"},
      {"Y * X", "Y × X"}, {"Y / X", "Y ÷ X"},  {"Клавиша «x»", "Клавиша «×»"},
  };
  // Each pair is replaced throughout the line before the next is tried, so a spelling has to stand
  // before any shorter one it contains: with "->" ahead of "<->", the latter would come out as
  // "<→".
  for (const auto& [from, to] : spellings) {
    const std::string f = from, t = to;
    for (size_t at = line.find(f); at != std::string::npos; at = line.find(f, at + t.size()))
      line.replace(at, f.size(), t);
  }
  return line;
}

std::string Reflowed(const std::vector<std::string>& lines) {
  std::vector<std::string> paragraphs;
  bool open = false;  // the last paragraph takes more lines
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string line = Trimmed(lines[i]);
    if (line.empty()) {
      paragraphs.emplace_back();
      open = false;
      continue;
    }
    const bool ownStart = StartsWith(line, "F ") || StartsWith(line, "K ") ||
                          StartsWith(line, "- ") || StartsWith(line, "– ");
    if (open && !ownStart) {
      paragraphs.back() += ' ' + line;
    } else {
      paragraphs.push_back(line);
    }
    open = i > 0;  // the heading stands alone
  }
  while (!paragraphs.empty() && paragraphs.back().empty()) paragraphs.pop_back();
  return Joined(paragraphs, '\n');
}

std::string FirstSentence(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    // A full stop standing alone between spaces is the point key ("0 . 5"), not an end.
    if (text[i] != '.' || i == 0 || text[i - 1] == ' ') continue;
    // In UTF-8 a '.' byte is never part of a longer character, so cutting after it splits none.
    if (i + 1 == text.size() || text[i + 1] == ' ') return text.substr(0, i + 1);
  }
  return text;
}

std::string KeyTip(const std::vector<std::string>& section) {
  if (section.empty()) return std::string();
  std::vector<std::string> tip{Trimmed(section.front())};
  if (section.size() > 1) tip.push_back(FirstSentence(Part(section, 1)));
  // F comes before K whatever their order in the section, and only the first meaning of each kind
  // is taken.
  for (char shift : {'F', 'K'}) {
    for (size_t i = 1; i < section.size(); ++i) {
      if (!StartsMeaning(section[i], shift)) continue;
      tip.push_back(FirstSentence(Part(section, i)));
      break;
    }
  }
  std::vector<std::string> shown;
  // Empty parts are dropped, so the tip has no blank lines.
  for (std::string& t : tip)
    if (!t.empty()) shown.push_back(std::move(t));
  return Joined(shown, '\n');
}

std::string ControlTip(const std::vector<std::string>& section) {
  if (section.empty()) return std::string();
  std::vector<std::string> rest;
  // Unlike KeyTip, this does not stop at lines that begin with "F " or "K "; they count as
  // ordinary text.
  for (size_t i = 1; i < section.size(); ++i) rest.push_back(Trimmed(section[i]));
  const std::string first = FirstSentence(Trimmed(Joined(rest, ' ')));
  const std::string heading = Trimmed(section.front());
  return first.empty() ? heading : heading + '\n' + first;
}

}  // namespace helptext
