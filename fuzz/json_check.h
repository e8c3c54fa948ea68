// A small strict JSON reader for the fuzz targets (RFC 8259: one value, nothing after it but
// blanks, strings of UTF-8), enough to tell that what the writer made parses and to read its
// fields back.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz_check.h"

// One node of the parsed tree. The reader appends to Items and Fields and does not reset a node it
// is given, so hand it a fresh one.
struct TJsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object } Type = Kind::Null;
  std::string Text;  // a number as written, a string decoded to UTF-8, "true" or "false"
  std::vector<TJsonValue> Items;
  std::vector<std::pair<std::string, TJsonValue>> Fields;  // in order, as written

  // With a repeated name the first field wins. The pointer leads into Fields, so it holds only
  // while this value lives and Fields is unchanged; null means no such field.
  const TJsonValue* Field(const std::string& name) const {
    for (const auto& [key, value] : Fields)
      if (key == name) return &value;
    return nullptr;
  }
};

// Recursive descent over one text, with at_ as the shared position, never past the end. A failed
// Word leaves at_ alone and a failed Eat passes only blanks, so another form can be tried after
// them; any other failure ends the parse.
class TJsonReader {
 public:
  // The whole text as one value; false when it is no JSON.
  static bool Parse(std::string_view text, TJsonValue& out) {
    TJsonReader r(text);
    if (!r.Value(out, 0)) return false;
    r.Blanks();
    return r.at_ == text.size();
  }

 private:
  explicit TJsonReader(std::string_view text) : s_(text) {}

  void Blanks() {
    while (at_ < s_.size() &&
           (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\n' || s_[at_] == '\r'))
      ++at_;
  }
  bool Eat(char c) {
    Blanks();
    if (at_ < s_.size() && s_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  // Near the end substr gives a shorter piece, which then compares unequal, so no length test is
  // needed.
  bool Word(const char* w) {
    const std::string_view word(w);
    if (s_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }
  bool Digits() {
    const size_t from = at_;
    while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') ++at_;
    return at_ > from;
  }
  bool Number(TJsonValue& v) {
    const size_t from = at_;
    if (at_ < s_.size() && s_[at_] == '-') ++at_;
    // A leading 0 is the whole integer part: of "01" only the 0 is taken, and the 1 left over
    // makes the caller fail.
    if (at_ < s_.size() && s_[at_] == '0') {
      ++at_;
    } else if (!Digits()) {
      return false;
    }
    // The comma operator steps past the point before Digits looks, so "1." is refused for want of
    // a digit.
    if (at_ < s_.size() && s_[at_] == '.' && (++at_, !Digits())) return false;
    if (at_ < s_.size() && (s_[at_] == 'e' || s_[at_] == 'E')) {
      ++at_;
      if (at_ < s_.size() && (s_[at_] == '+' || s_[at_] == '-')) ++at_;
      if (!Digits()) return false;
    }
    v.Type = TJsonValue::Kind::Number;
    v.Text = std::string(s_.substr(from, at_ - from));
    return true;
  }
  bool Hex4(unsigned& u) {
    if (at_ + 4 > s_.size()) return false;
    u = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = s_[at_++];
      u <<= 4;
      if (c >= '0' && c <= '9') u |= unsigned(c - '0');
      else if (c >= 'a' && c <= 'f') u |= unsigned(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') u |= unsigned(c - 'A' + 10);
      else return false;
    }
    return true;
  }
  // Expects a code point that is no surrogate; String joins pairs first. U+20AC takes the
  // three-byte branch and becomes E2 82 AC.
  static void PutUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
      out += char(cp);
    } else if (cp < 0x800) {
      out += char(0xC0 | (cp >> 6));
      out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += char(0xE0 | (cp >> 12));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    } else {
      out += char(0xF0 | (cp >> 18));
      out += char(0x80 | ((cp >> 12) & 0x3F));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    }
  }
  bool String(std::string& out) {
    if (at_ >= s_.size() || s_[at_] != '"') return false;
    ++at_;
    std::string raw;  // the bytes between escapes, checked as UTF-8 at the end
    for (;;) {
      if (at_ >= s_.size()) return false;
      const unsigned char c = static_cast<unsigned char>(s_[at_++]);
      if (c == '"') break;
      if (c < 0x20) return false;
      if (c != '\\') {
        raw += char(c);
        continue;
      }
      if (at_ >= s_.size()) return false;
      const char e = s_[at_++];
      static const char plain[] = "\"\\/bfnrt", meant[] = "\"\\/\b\f\n\r\t";
      // The two tables run in parallel: the letter n is at index 5 of plain, and index 5 of meant
      // is the newline.
      const char* hit = e ? std::char_traits<char>::find(plain, 8, e) : nullptr;
      if (hit) {
        raw += meant[hit - plain];
        continue;
      }
      if (e != 'u') return false;
      unsigned u = 0;
      if (!Hex4(u)) return false;
      char32_t cp = u;
      if (u >= 0xD800 && u <= 0xDBFF) {  // a pair of surrogates
        unsigned low = 0;
        if (!Word("\\u") || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
        // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        cp = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
      } else if (u >= 0xDC00 && u <= 0xDFFF) {
        return false;
      }
      PutUtf8(raw, cp);
    }
    if (!IsUtf8(raw)) return false;
    out = std::move(raw);
    return true;
  }
  bool Value(TJsonValue& v, int depth) {
    // Bounds the recursion, and so the stack. The outermost value has depth 0, so 65 levels pass
    // and a 66th is refused.
    if (depth > 64) return false;
    Blanks();
    if (at_ >= s_.size()) return false;
    const char c = s_[at_];
    if (c == '{') {
      ++at_;
      v.Type = TJsonValue::Kind::Object;
      // The empty object is settled before the loop, because inside it a field must follow every
      // comma; "{}" passes and a trailing comma does not.
      if (Eat('}')) return true;
      do {
        Blanks();
        std::string key;
        if (!String(key) || !Eat(':')) return false;
        TJsonValue field;
        if (!Value(field, depth + 1)) return false;
        v.Fields.emplace_back(std::move(key), std::move(field));
      } while (Eat(','));
      return Eat('}');
    }
    if (c == '[') {
      ++at_;
      v.Type = TJsonValue::Kind::Array;
      if (Eat(']')) return true;
      do {
        TJsonValue item;
        if (!Value(item, depth + 1)) return false;
        v.Items.push_back(std::move(item));
      } while (Eat(','));
      return Eat(']');
    }
    if (c == '"') {
      v.Type = TJsonValue::Kind::String;
      return String(v.Text);
    }
    if (Word("true") || Word("false")) {
      v.Type = TJsonValue::Kind::Bool;
      // Word has already moved at_ past the match, so the last two letters tell which it was: "ue"
      // or "se".
      v.Text = s_[at_ - 1] == 'e' && s_[at_ - 2] == 'u' ? "true" : "false";
      return true;
    }
    if (Word("null")) return true;
    // Whatever starts no other kind of value ends here, and Number refuses it unless it begins
    // with a minus or a digit.
    return Number(v);
  }

  std::string_view s_;
  size_t at_ = 0;
};
