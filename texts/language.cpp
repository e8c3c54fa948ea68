/*
 * One atomic value holds the language for the whole process, so any thread may read or set it.
 * Tags are cut to their lower-case primary part before they are compared, and the lookup by code
 * and the choice by preference share that step.
 */
#include "language.h"

#include <atomic>
#include <cctype>

namespace {

std::atomic<TLanguage> current{TLanguage::Russian};

// The language part of a tag: "en" of "en-US", "ru" of "ru_RU.UTF-8", lower case.
std::string Primary(std::string_view code) {
  std::string out;
  for (char c : code) {
    if (c == '-' || c == '_' || c == '.' || c == '@') break;
    out += char(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

}  // namespace

TLanguage CurrentLanguage() { return current.load(std::memory_order_relaxed); }
void SetLanguage(TLanguage language) { current.store(language, std::memory_order_relaxed); }

const char* LanguageCode(TLanguage language) {
  return language == TLanguage::Russian ? "ru" : "en";
}

const char* LanguageName(TLanguage language) {
  return language == TLanguage::Russian ? "Русский" : "English";
}

bool LanguageOfCode(std::string_view code, TLanguage& language) {
  const std::string primary = Primary(code);
  for (TLanguage l : Languages) {
    if (primary == LanguageCode(l)) {
      language = l;
      return true;
    }
  }
  return false;
}

TLanguage PreferredLanguage(const std::vector<std::string>& preferred) {
  for (const std::string& tag : preferred) {
    // A tag with nothing before its first separator is passed over; the first other one decides
    // alone, so "de-DE", "ru-RU" gives English.
    if (Primary(tag).empty()) continue;
    return Primary(tag) == "ru" ? TLanguage::Russian : TLanguage::English;
  }
  return TLanguage::English;
}
