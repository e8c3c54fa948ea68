/*
 * Both directions go through one table, replacing each pair throughout the text before the next
 * pair is tried.
 */
#include "descr_spelling.h"

#include <utility>

namespace {

// 8-bit spelling and face spelling; "<->" before "->", which it holds.
constexpr std::pair<const char*, const char*> Spellings[] = {
    {"В^", "В↑"}, {"<->", "↔"}, {"->", "→"}};

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // The search goes on after the inserted text, so a replacement is not searched again for the
  // same spelling.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

std::string DescrFaceSpelling(std::string text) {
  for (const auto& [bytes, face] : Spellings) text = Replaced(std::move(text), bytes, face);
  return text;
}

std::string DescrByteSpelling(std::string text) {
  // Order does not matter this way: no face sign holds another, and no 8-bit spelling holds a face
  // sign.
  for (const auto& [bytes, face] : Spellings) text = Replaced(std::move(text), face, bytes);
  return text;
}
