#include "value_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "c_locale.h"

namespace {

constexpr int Digits = 15;

// The magnitude's first 15 significant digits, rounded half away from zero on its exact
// decimal value (printf would round an exact tie to even: 83690553992214.25 must show
// ...214.3 as it always has), and the decimal exponent of the first.
void SignificantDigits(double magnitude, std::string& digits, int& exponent) {
  const locale_t old = uselocale(CLocale());
  // 21 correctly rounded digits decide the rounding, unless the six after the fifteenth read
  // 500000: then the value may be an exact tie, and its exact expansion (at most 767
  // significant digits for any double) decides.
  char quick[40];
  std::snprintf(quick, sizeof quick, "%.20e", magnitude);
  char exact[820];
  const char* shown = quick;
  if (std::strncmp(quick + 2 + Digits - 1, "500000", 6) == 0) {
    std::snprintf(exact, sizeof exact, "%.800e", magnitude);
    shown = exact;
  }
  uselocale(old);
  digits.assign(1, shown[0]);
  digits.append(shown + 2, Digits - 1);  // past "d."
  exponent = std::atoi(std::strchr(shown, 'e') + 1);
  if (shown[2 + Digits - 1] < '5') return;
  int i = Digits - 1;
  for (; i >= 0 && digits[size_t(i)] == '9'; --i) digits[size_t(i)] = '0';
  if (i >= 0) {
    ++digits[size_t(i)];
  } else {
    digits.insert(0, 1, '1');
    digits.pop_back();
    ++exponent;
  }
}

void DropTrailingZeros(std::string& s) {
  if (s.find('.') == std::string::npos) return;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
}

}  // namespace

std::string MemoryValueText(double value) {
  if (value == 0) return "0";  // also turns -0 into 0
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

  std::string digits;
  int exp = 0;
  SignificantDigits(std::fabs(value), digits, exp);
  std::string out = value < 0 ? "-" : "";
  if (exp < -4 || exp >= Digits) {
    std::string mantissa = digits.substr(0, 1) + "." + digits.substr(1);
    DropTrailingZeros(mantissa);
    return out + mantissa + "E" + std::to_string(exp);
  }
  std::string fixed;
  if (exp >= 0) {
    fixed = digits.substr(0, size_t(exp) + 1) + "." + digits.substr(size_t(exp) + 1);
  } else {
    fixed = "0." + std::string(size_t(-exp - 1), '0') + digits;
  }
  DropTrailingZeros(fixed);
  return out + fixed;
}
