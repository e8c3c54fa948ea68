/*
 * Lines are appended to one string, and Counted keeps the two invariants that the rest relies on:
 * a text that is not empty ends in '\n', and count_ is the number of '\n' in it. Iterators and the
 * views they give point into that string, so a change to the text can leave them dangling.
 */
#include "descr_lines.h"

#include <cstring>

TDescrLines::const_iterator::const_iterator(const char* text, size_t size, size_t pos)
    : text_(text), size_(size), pos_(pos), end_(pos) {
  if (pos_ < size_) {
    const void* nl = std::memchr(text_ + pos_, '\n', size_ - pos_);
    end_ = nl ? size_t(static_cast<const char*>(nl) - text_) : size_;
  }
}

TDescrLines::const_iterator& TDescrLines::const_iterator::operator++() {
  *this = const_iterator(text_, size_, end_ + 1);
  // After the last line end_ + 1 equals size_, the position that end() has.
  return *this;
}

TDescrLines::TDescrLines(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) push_back(line);
}

TDescrLines::TDescrLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) push_back(line);
}

TDescrLines TDescrLines::FromText(std::string text) {
  TDescrLines d;
  if (text.empty()) return d;
  d.text_ = std::move(text);
  d.Counted(0);
  return d;
}

std::string_view TDescrLines::back() const {
  // For "a\nb\n" this is "a\nb", and what follows its last '\n' is "b". An empty text would make
  // the size wrap round.
  const std::string_view all(text_.data(), text_.size() - 1);  // without the last '\n'
  const size_t nl = all.rfind('\n');
  return nl == std::string_view::npos ? all : all.substr(nl + 1);
}

void TDescrLines::push_back(std::string_view line) {
  const size_t at = text_.size();
  text_.append(line);
  Counted(at);
}

std::vector<std::string> TDescrLines::Lines() const {
  std::vector<std::string> out;
  out.reserve(count_);
  for (std::string_view line : *this) out.emplace_back(line);
  return out;
}

void TDescrLines::Counted(size_t from) {
  // An empty line appends nothing, and the text may already end in the '\n' of the line before;
  // without this test the new line would be lost. Pushing "a\n" adds one line, not two.
  const bool nothing = from == text_.size();
  for (const char* p = text_.data() + from; (p = static_cast<const char*>(std::memchr(
                                                 p, '\n', size_t(text_.data() + text_.size() - p))));
       ++p)
    ++count_;
  // A line just appended gets its '\n'; a text that already ends in one is complete.
  if (nothing || text_.back() != '\n') {
    text_ += '\n';
    ++count_;
  }
}
