#include "catalogue.h"

#include <array>
#include <cstdio>

#include "catalogue_entry.h"

namespace {

constexpr size_t Ids = size_t(TText::Count);

const char* const Names[] = {
#define QV27_TEXT_NAME(name) #name,
    QV27_TEXTS(QV27_TEXT_NAME)
#undef QV27_TEXT_NAME
};

// A table indexed by identifier, made once from the language's list.
struct TIndexed {
  std::array<const char*, Ids> Texts{};
  explicit TIndexed(const TCatalogueTable& table) {
    for (size_t i = 0; i < table.Size; ++i) {
      const size_t id = size_t(table.Entries[i].Id);
      if (id < Ids) Texts[id] = table.Entries[i].Text;
    }
  }
};

const TIndexed& Indexed(TLanguage language) {
  static const TIndexed russian(RussianCatalogue), english(EnglishCatalogue);
  return language == TLanguage::Russian ? russian : english;
}

std::string Filled(const char* text, const std::vector<std::string>& args) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (p[0] == '{' && p[1] >= '1' && p[1] <= '9' && p[2] == '}') {
      const size_t n = size_t(p[1] - '1');
      if (n < args.size()) out += args[n];
      p += 2;
    } else {
      out += *p;
    }
  }
  return out;
}

// The digits of a whole number in groups of three, the language's sign between them.
std::string Grouped(const std::string& digits, const std::string& sign) {
  const bool negative = !digits.empty() && digits[0] == '-';
  std::string out = negative ? "-" : "";
  const std::string rest = digits.substr(negative ? 1 : 0);
  for (size_t i = 0; i < rest.size(); ++i) {
    if (i > 0 && (rest.size() - i) % 3 == 0) out += sign;
    out += rest[i];
  }
  return out;
}

}  // namespace

const char* CatalogueText(TLanguage language, TText id) {
  const size_t i = size_t(id);
  return i < Ids ? Indexed(language).Texts[i] : nullptr;
}

const char* TextName(TText id) { return size_t(id) < Ids ? Names[size_t(id)] : ""; }

std::string TextIn(TLanguage language, TText id, const std::vector<std::string>& args) {
  const char* text = CatalogueText(language, id);
  // A language without the text says it in Russian rather than nothing (a test catches it).
  if (!text || !*text) text = CatalogueText(TLanguage::Russian, id);
  return text ? Filled(text, args) : std::string();
}

std::string Text(TText id, const std::vector<std::string>& args) {
  return TextIn(CurrentLanguage(), id, args);
}

std::string GroupedNumber(long long value) {
  return Grouped(std::to_string(value), Text(TText::GroupSign));
}

std::string FixedNumber(double value, int decimals) {
  // Whatever the process's locale gives "%f" for the point (one byte or several), it is what
  // stands between the whole digits and the decimals.
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  const std::string c = buffer;
  const size_t point = c.find_first_not_of("-0123456789");
  if (point == 0 || (point == 1 && c[0] == '-')) return c;  // "nan", "inf"
  std::string out = Grouped(c.substr(0, point), Text(TText::GroupSign));
  if (point == std::string::npos) return out;
  const size_t decimalsAt = c.find_first_of("0123456789", point);
  if (decimalsAt != std::string::npos) out += Text(TText::DecimalSign) + c.substr(decimalsAt);
  return out;
}

std::string WithDecimalSign(std::string number) {
  const size_t point = number.find('.');
  if (point != std::string::npos) number.replace(point, 1, Text(TText::DecimalSign));
  return number;
}
