/*
 * Numbers are formatted and read under a C locale that each call sets for its own thread with
 * uselocale and takes off again before it returns, so other threads keep theirs.
 */
#include "c_locale.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

locale_t CLocale() {
  static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
  return loc;
}

std::string CFormat(const char* format, ...) {
  const locale_t old = uselocale(CLocale());
  char buf[64];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  std::string out;
  if (n >= 0 && size_t(n) < sizeof buf) {
    out.assign(buf, size_t(n));
  } else if (n > 0) {
    // One byte more than the text, for the null that vsnprintf writes; the first pass used up
    // args, so it is started again.
    out.resize(size_t(n) + 1);
    va_start(args, format);
    std::vsnprintf(&out[0], out.size(), format, args);
    va_end(args);
    out.resize(size_t(n));
  }
  uselocale(old);
  return out;
}

std::optional<double> CReadDouble(const std::string& text) {
  const locale_t old = uselocale(CLocale());
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  uselocale(old);
  // The whole text must be used up: "1.5x" gives nothing, not 1.5.
  if (text.empty() || end != text.c_str() + text.size()) return std::nullopt;
  return v;
}
