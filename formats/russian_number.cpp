/*
 * Prints the number in plain notation, then groups the whole part's digits from the right and puts
 * a comma for the point.
 */
#include "russian_number.h"

#include "c_locale.h"

namespace {
constexpr const char* GroupSeparator = "\u00A0";

// "-1234567" as "-1 234 567".
std::string Grouped(const std::string& whole) {
  const bool negative = !whole.empty() && whole[0] == '-';
  std::string out = negative ? "-" : "";
  const std::string digits = whole.substr(negative ? 1 : 0);
  for (size_t i = 0; i < digits.size(); ++i) {
    // True when a multiple of three digits remains: in "1234567" before i = 1 and i = 4.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += GroupSeparator;
    out += digits[i];
  }
  return out;
}
}  // namespace

std::string FixedNumber(double value, int decimals) {
  const std::string c = CFormat("%.*f", decimals, value);
  const size_t point = c.find('.');
  std::string out = Grouped(c.substr(0, point));
  // With 0 decimals there is no point, and the whole string was grouped above.
  if (point != std::string::npos) out += "," + c.substr(point + 1);
  return out;
}

// Whole numbers as integers, never through a double.
std::string GroupedNumber(long long value) { return Grouped(std::to_string(value)); }
std::string GroupedNumber(unsigned long long value) { return Grouped(std::to_string(value)); }
