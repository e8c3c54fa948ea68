#include "listing_messages.h"

#include <string>
#include <string_view>

#include "russian_number.h"

namespace {

// The reader's words for what it expected, and ours. An entry ending in a space is a prefix:
// the rest of the reader's text (a code, a step number, key names) is kept as it stands.
struct TPhrase {
  const char* English;
  const char* Russian;
};
constexpr TPhrase Phrases[] = {
    {"a key name (a step label ends in '.', ':' or ')')",
     "название клавиши (номер шага кончается на «.», «:» или «)»)"},
    {"a key name", "название клавиши"},
    {"a register 0-9 or a-e", "регистр 0–9 или a–e"},
    {"an address: two digits 00-99 or A0-A4", "адрес: две цифры 00–99 или A0–A4"},
    {"the second digit of the address", "вторая цифра адреса"},
    {"a key or an F legend after F", "клавиша или обозначение F после F"},
    {"a key or a K legend after K", "клавиша или обозначение K после K"},
    {"a space before the next step", "пробел перед следующим шагом"},
    {"a key that stores a step (ШГ→ and ШГ← move the step counter, F АВТ and F ПРГ the mode)",
     "клавиша, которая записывает шаг (ШГ→ и ШГ← двигают счётчик шагов, F АВТ и F ПРГ меняют "
     "режим)"},
    {"no more steps: program memory ends at step 104",
     "больше шагов нет: память программ кончается на шаге 104"},
    {"the rest of the step before this line", "окончание шага перед этой строкой"},
    {"the rest of the step before its code", "окончание шага перед его кодом"},
    {"the rest of the step before a code", "окончание шага перед кодом"},
    {"a step before its code", "шаг перед его кодом"},
    {"a code 00-FF after #", "код 00–FF после #"},
    {"a code 00-FF", "код 00–FF"},
    {"a step label 00-104", "номер шага 00–104"},
    {"an address: two digits 00-99 or A0-A4, or a label defined in the listing (its name and ':' "
     "before a step)",
     "адрес: две цифры 00–99 или A0–A4 или метка, определённая в листинге (её имя и «:» перед "
     "шагом)"},
    {"the rest of the step before a label", "окончание шага перед меткой"},
    {"a label not defined before: line ", "метка, которой ещё не было: строка "},
    {"the keys of code ", "клавиши кода "},
    {"the label of step ", "номер шага "},
};

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

std::string Expected(const std::string& english) {
  for (const TPhrase& p : Phrases) {
    const std::string_view key(p.English);
    if (english == key) return p.Russian;
    if (key.back() == ' ' && english.compare(0, key.size(), key) == 0) {
      std::string rest = english.substr(key.size());
      ReplaceAll(rest, " (is a line missing?)", " (не пропущена ли строка?)");
      ReplaceAll(rest, " gave it to step ", " дала её шагу ");
      return p.Russian + rest;
    }
  }
  // "(HH), the code keyed before it" and anything new: as the reader wrote it.
  std::string text = english;
  ReplaceAll(text, ", the code keyed before it", " — код, набранный перед ним");
  return text;
}

}  // namespace

std::string ListingErrorMessage(const TListingError& error) {
  if (error.TooLong) {
    return "Текст слишком длинный для листинга: " + GroupedNumber((long long)error.TooLong) +
           " байт, а можно не больше " + GroupedNumber((long long)MaxListingBytes) + ".";
  }
  const std::string found = error.Found.empty() ? "конец текста" : "«" + error.Found + "»";
  return "Строка " + GroupedNumber((long long)error.Line) + ", позиция " +
         GroupedNumber((long long)error.Column) + ": найдено " + found +
         ", а нужно: " + Expected(error.Expected) + ".";
}
