// The lines of a description (a program file's two, a listing's), UTF-8, held as one text in
// which every line is followed by '\n'. A program file may hold millions of lines: a string for
// each would cost 32 bytes of bookkeeping per line (half a gigabyte for a file of empty lines),
// this costs one byte. A '\n' inside a line given to it starts another line, as in the file.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

class TDescrLines {
 public:
  // Goes through the lines in order; each is a view into the text.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string_view*;
    using reference = std::string_view;

    const_iterator() = default;
    std::string_view operator*() const { return std::string_view(text_ + pos_, end_ - pos_); }
    const_iterator& operator++();
    const_iterator operator++(int) {
      const_iterator was = *this;
      ++*this;
      return was;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
      return a.pos_ == b.pos_;
    }
    friend bool operator!=(const const_iterator& a, const const_iterator& b) { return !(a == b); }

   private:
    friend class TDescrLines;
    const_iterator(const char* text, size_t size, size_t pos);
    const char* text_ = nullptr;
    size_t size_ = 0;
    size_t pos_ = 0;  // start of the line; size_ at the end
    size_t end_ = 0;  // its '\n'
  };
  using value_type = std::string_view;
  using iterator = const_iterator;

  TDescrLines() = default;
  TDescrLines(std::initializer_list<std::string_view> lines);
  // A list of lines converts as it is (the listing reader gives one).
  TDescrLines(const std::vector<std::string>& lines);  // NOLINT(google-explicit-constructor)
  // From a text in the form Text() gives: every line followed by '\n' (a last line without
  // one is taken too).
  static TDescrLines FromText(std::string text);

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const_iterator begin() const { return const_iterator(text_.data(), text_.size(), 0); }
  const_iterator end() const {
    return const_iterator(text_.data(), text_.size(), text_.size());
  }
  std::string_view back() const;  // the last line; not for an empty description

  void push_back(std::string_view line);
  void AppendEmptyLines(size_t count) {
    text_.append(count, '\n');
    count_ += count;
  }
  void clear() {
    text_.clear();
    count_ = 0;
  }

  // Every line followed by '\n'; empty for no lines.
  const std::string& Text() const { return text_; }
  std::vector<std::string> Lines() const;

  friend bool operator==(const TDescrLines& a, const TDescrLines& b) {
    return a.count_ == b.count_ && a.text_ == b.text_;
  }
  friend bool operator!=(const TDescrLines& a, const TDescrLines& b) { return !(a == b); }

 private:
  void Counted(size_t from);  // counts the lines appended from `from` and ends the last one
  std::string text_;
  size_t count_ = 0;
};
