/*
 * Checks the syntax by hand while rewriting the text in the C locale's notation, then converts the
 * result; pasted text first loses its outer line breaks and takes the same path.
 */
#include "number_read.h"

#include <cmath>
#include <string>

#include "c_locale.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Blanks alone give an empty view, which ReadNumber rejects for lack of digits.
std::string_view Trimmed(std::string_view text, std::string_view blanks) {
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

std::optional<double> ReadNumber(std::string_view text, std::string_view separators) {
  text = Trimmed(text, " \t");
  const size_t n = text.size();
  size_t i = 0;
  std::string c;  // the number rewritten in the C locale's notation
  if (i < n && (text[i] == '+' || text[i] == '-')) c += text[i++];
  int digits = 0;
  bool point = false;
  while (i < n) {
    if (IsDigit(text[i])) {
      c += text[i++];
      ++digits;
    } else if (!point && separators.find(text[i]) != std::string_view::npos) {
      c += '.';
      // A second separator ends the loop and fails the i != n check: "1,234.5" gives nothing.
      point = true;
      ++i;
    } else {
      break;
    }
  }
  // Digits on either side of the separator count, so ".5" passes here and "." does not.
  if (digits == 0) return std::nullopt;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    c += 'e';
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) c += text[i++];
    int expDigits = 0;
    while (i < n && IsDigit(text[i])) {
      c += text[i++];
      ++expDigits;
    }
    if (expDigits == 0) return std::nullopt;
  }
  if (i != n) return std::nullopt;
  const std::optional<double> v = CReadDouble(c);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

std::optional<double> ReadPastedNumber(std::string_view text) {
  return ReadNumber(Trimmed(text, " \t\r\n"), ".,");
}
