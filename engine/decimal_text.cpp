#include "decimal_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace decimal {

namespace {

// The powers of ten a double holds exactly.
constexpr double kExactPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactPow10 = 22;

// |v| scaled by 10^-p with a few roundings at most: 10^|p| is exact up to 10^22 and one
// rounded product of two exact powers beyond.
double ScaleByPow10(double v, int p) {
  const int a = p < 0 ? -p : p;
  double scale;
  if (a <= kMaxExactPow10) {
    scale = kExactPow10[a];
  } else if (a <= 2 * kMaxExactPow10) {
    scale = kExactPow10[kMaxExactPow10] * kExactPow10[a - kMaxExactPow10];
  } else {
    return -1;
  }
  return p > 0 ? v / scale : v * scale;
}

// Writes the eight digits of q (10^7 <= q < 10^8) and the exponent e as "d.ddddddde±xx".
size_t WriteScientific(uint32_t q, int e, char* out) {
  char digits[8];
  for (int i = 7; i >= 0; --i) {
    digits[i] = char('0' + q % 10);
    q /= 10;
  }
  size_t n = 0;
  out[n++] = digits[0];
  out[n++] = '.';
  for (int i = 1; i < 8; ++i) out[n++] = digits[i];
  out[n++] = 'e';
  out[n++] = e < 0 ? '-' : '+';
  const int a = e < 0 ? -e : e;
  if (a >= 100) out[n++] = char('0' + a / 100);
  out[n++] = char('0' + a / 10 % 10);
  out[n++] = char('0' + a % 10);
  out[n] = '\0';
  return n;
}

}  // namespace

size_t Scientific8Quick(double v, char* out) {
  const double a = std::fabs(v);
  // The indicator's range with a margin; anything else goes the exact way.
  if (!(a >= 1e-120 && a < 1e120)) return Scientific8ByPrintf(v, out);
  int e = int(std::floor(std::log10(a)));
  for (int attempt = 0; attempt < 2; ++attempt) {
    const double x = ScaleByPow10(a, e - 7);  // within a few ulps of the exact a / 10^(e-7)
    if (x < 0) break;
    // log10 came out one off. (Near 10^7 and 10^8 the result is the same either way: a value
    // just under a power of ten that rounds up carries into the next exponent below.)
    if (x < 1e7) {
      --e;
      continue;
    }
    if (x >= 1e8) {
      ++e;
      continue;
    }
    const double q = std::floor(x);
    const double frac = x - q;
    // Near a half the few ulps of error might decide the rounding: let the exact path do it.
    // At x < 1e8 an ulp is below 1.5e-8, so 1e-6 leaves a wide margin.
    if (std::fabs(frac - 0.5) < 1e-6) break;
    uint32_t digits = uint32_t(q) + (frac > 0.5 ? 1 : 0);
    int exp = e;
    if (digits == 100000000) {  // 99999999.5 and above round up to the next power of ten
      digits = 10000000;
      ++exp;
    }
    return WriteScientific(digits, exp, out);
  }
  return Scientific8ByPrintf(v, out);
}

double ReadQuick(const char* text, size_t n) {
  // Clinger's fast path: at most 15 significant digits and a power of ten a double holds
  // exactly give the correctly rounded value in one multiplication or division.
  size_t i = 0;
  uint64_t mantissa = 0;
  int digits = 0, scale = 0;
  bool any = false, point = false;
  for (; i < n; ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      any = true;
      if (mantissa == 0 && c == '0') {
        if (point) --scale;
        continue;
      }
      if (digits == 15) return ReadByStrtod(text, n);
      mantissa = mantissa * 10 + uint64_t(c - '0');
      ++digits;
      if (point) --scale;
    } else {
      break;
    }
  }
  if (!any) return ReadByStrtod(text, n);
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int exp = 0, expDigits = 0;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i, ++expDigits) {
      if (exp > 10000) return ReadByStrtod(text, n);
      exp = exp * 10 + (text[i] - '0');
    }
    if (expDigits == 0) return ReadByStrtod(text, n);
    scale += negative ? -exp : exp;
  }
  if (i != n) return ReadByStrtod(text, n);
  if (mantissa == 0) return 0.0;
  if (scale < -kMaxExactPow10 || scale > kMaxExactPow10) return ReadByStrtod(text, n);
  const double m = double(mantissa);  // exact: below 10^15 < 2^53
  return scale < 0 ? m / kExactPow10[-scale] : m * kExactPow10[scale];
}

size_t Scientific8ByPrintf(double v, char* out) {
  const int n = std::snprintf(out, Scientific8Size, "%.7e", std::fabs(v));
  return n > 0 ? size_t(n) : 0;
}

double ReadByStrtod(const char* text, size_t n) {
  // strtod wants the terminating zero; the display's texts are short.
  char buf[64];
  if (n < sizeof buf) {
    std::memcpy(buf, text, n);
    buf[n] = '\0';
    return std::strtod(buf, nullptr);
  }
  const std::string s(text, n);
  return std::strtod(s.c_str(), nullptr);
}

// v as `digits` significant digits: the correctly rounded ones, or the next ones up or down
// when only they read back as v (just above a power of two the gap below v is half the gap
// above it, so the nearest text may fall outside what reads back as v while its neighbour
// does not). False when none of the three reads back.
bool ShortestCandidate(double v, int digits, char* sci, size_t size) {
  std::snprintf(sci, size, "%.*e", digits - 1, v);
  if (std::strtod(sci, nullptr) == v) return true;
  const char* e = std::strchr(sci, 'e');
  uint64_t m = 0;
  for (const char* p = sci; p < e; ++p)
    if (*p >= '0' && *p <= '9') m = m * 10 + uint64_t(*p - '0');
  const int exp = std::atoi(e + 1) - (digits - 1);
  const char* sign = v < 0 ? "-" : "";
  for (const uint64_t c : {m + 1, m - 1}) {
    if (c == 0) continue;
    char text[48];
    std::snprintf(text, sizeof text, "%s%llue%d", sign, (unsigned long long)c, exp);
    if (std::strtod(text, nullptr) != v) continue;
    std::string d = std::to_string(c);
    const int sciExp = exp + int(d.size()) - 1;
    std::string out = sign;
    out += d[0];
    if (d.size() > 1) out += "." + d.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", sciExp < 0 ? '-' : '+', sciExp < 0 ? -sciExp : sciExp);
    out += tail;
    std::snprintf(sci, size, "%s", out.c_str());
    return true;
  }
  return false;
}

size_t ShortestByPrintf(double v, char* out) {
  // The fewest significant digits that read back as v.
  char sci[48];
  for (int digits = 1; digits <= 17; ++digits)
    if (ShortestCandidate(v, digits, sci, sizeof sci)) break;
  // sci is "[-]d[.ddd]e±xx": take the digits without trailing zeros and the exponent.
  const char* p = sci;
  std::string text;
  if (*p == '-') text += *p++;
  std::string digits;
  for (; *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  const int exp = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string scientific = text + digits[0];
  if (digits.size() > 1) scientific += "." + digits.substr(1);
  char e[16];
  std::snprintf(e, sizeof e, "e%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
  scientific += e;

  std::string fixed = text;
  const int n = int(digits.size());
  if (exp >= 0) {
    if (n <= exp + 1) {
      // A whole number is written with all its digits, exactly, as %.0f writes it (beyond
      // 2^53 these are not the shortest digits padded with zeros).
      char whole[400];
      std::snprintf(whole, sizeof whole, "%.0f", std::fabs(v));
      fixed += whole;
    } else {
      fixed += digits.substr(0, size_t(exp + 1)) + "." + digits.substr(size_t(exp + 1));
    }
  } else {
    fixed += "0." + std::string(size_t(-exp - 1), '0') + digits;
  }
  const std::string& best = fixed.size() <= scientific.size() ? fixed : scientific;
  std::memcpy(out, best.c_str(), best.size() + 1);
  return best.size();
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

size_t Shortest(double v, char* out) {
  const auto r = std::to_chars(out, out + ShortestSize - 1, v);
  *r.ptr = '\0';
  return size_t(r.ptr - out);
}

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

size_t Shortest(double v, char* out) { return ShortestByPrintf(v, out); }
size_t Scientific8(double v, char* out) { return Scientific8Quick(v, out); }
double Read(const char* text, size_t n) { return ReadQuick(text, n); }

#endif

}  // namespace decimal
