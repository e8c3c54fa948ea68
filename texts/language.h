// The language the calculator speaks to its user. One for the whole process: the front end
// chooses it (the system's preferred languages, or the user's setting) before it shows a text,
// and every text the core writes from then on is in it. Program files and listings are the
// same in every language.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class TLanguage { Russian, English };

// Every language the catalogue holds, in the order the settings offer them.
constexpr TLanguage Languages[] = {TLanguage::Russian, TLanguage::English};

// Russian until a front end chooses: the texts the tests and the runner's golden cases expect.
TLanguage CurrentLanguage();
void SetLanguage(TLanguage language);

// "ru", "en": what the window's configuration and the page's storage keep.
const char* LanguageCode(TLanguage language);
// The language's name in itself («Русский», "English"), as the settings offer it.
const char* LanguageName(TLanguage language);
// The language of a code ("ru", "en-US", "ru_RU.UTF-8"), false for none of ours.
bool LanguageOfCode(std::string_view code, TLanguage& language);
// The language for a user who prefers these languages, most preferred first (a system's or a
// browser's list: "ru-RU", "en-GB", ...): Russian where Russian comes first, otherwise English.
TLanguage PreferredLanguage(const std::vector<std::string>& preferred);

// Sets a language for as long as it lives, then puts the one before back (tests, a report
// written in another language than the one shown).
class TLanguageScope {
 public:
  explicit TLanguageScope(TLanguage language) : before_(CurrentLanguage()) {
    SetLanguage(language);
  }
  ~TLanguageScope() { SetLanguage(before_); }
  TLanguageScope(const TLanguageScope&) = delete;
  TLanguageScope& operator=(const TLanguageScope&) = delete;

 private:
  TLanguage before_;
};
