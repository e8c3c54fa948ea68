#include "decimal_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace decimal {

size_t Scientific8ByPrintf(double v, char* out) {
  const int n = std::snprintf(out, Scientific8Size, "%.7e", std::fabs(v));
  return n > 0 ? size_t(n) : 0;
}

double ReadByStrtod(const char* text, size_t n) {
  const std::string s(text, n);  // strtod wants the terminating zero
  return std::strtod(s.c_str(), nullptr);
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

size_t Scientific8(double v, char* out) {
  const auto r =
      std::to_chars(out, out + Scientific8Size - 1, std::fabs(v), std::chars_format::scientific, 7);
  *r.ptr = '\0';
  return size_t(r.ptr - out);
}

double Read(const char* text, size_t n) {
  double value = 0.0;
  std::from_chars(text, text + n, value);
  return value;
}

#else

size_t Scientific8(double v, char* out) { return Scientific8ByPrintf(v, out); }
double Read(const char* text, size_t n) { return ReadByStrtod(text, n); }

#endif

}  // namespace decimal
