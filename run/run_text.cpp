#include "run_text.h"

#include <algorithm>
#include <cmath>

#include "c_locale.h"

namespace {

constexpr const char* GroupSeparator = "\u00A0";

// A fixed-point number with `decimals` places, grouped, with a decimal comma.
std::string FixedNumber(double value, int decimals) {
  const std::string c = CFormat("%.*f", decimals, value);
  const size_t point = c.find('.');
  const std::string whole = c.substr(0, point);
  const bool negative = !whole.empty() && whole[0] == '-';
  std::string out = negative ? "-" : "";
  const std::string digits = whole.substr(negative ? 1 : 0);
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += GroupSeparator;
    out += digits[i];
  }
  if (point != std::string::npos) out += "," + c.substr(point + 1);
  return out;
}

}  // namespace

std::string GroupedNumber(long long value) { return FixedNumber(double(value), 0); }

std::string StopReasonText(const TRunReport& report) {
  switch (report.Reason) {
    case TStopReason::None:
      return {};
    case TStopReason::RunStop:
      return "С/П";
    case TStopReason::Key:
      return "клавиша";
    case TStopReason::Breakpoint:
      return "точка останова " + std::to_string(report.PC);
    case TStopReason::OutOfRange:
      return "шаг " + std::to_string(report.PC) + " вне 0–104";
    case TStopReason::Power:
      return "выключатель";
    case TStopReason::StepLimit:
      return "предел шагов";
  }
  return {};
}

std::string RunReportText(const TRunReport& report) {
  if (report.Reason == TStopReason::None) return {};
  const double ms = double(report.Nanoseconds) / 1e6;
  const std::string time =
      ms < 1000 ? FixedNumber(ms, ms < 10 ? 2 : 0) + " мс" : FixedNumber(ms / 1000, 2) + " с";
  // Steps are whole numbers: grouped as integers, never through a double.
  std::string steps;
  const std::string digits = std::to_string(report.Steps);
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && digits[i - 1] != '-' && (digits.size() - i) % 3 == 0) steps += GroupSeparator;
    steps += digits[i];
  }
  return "Стоп: " + StopReasonText(report) + ", шагов: " + steps + ", " + time;
}

std::string RunningText(double stepsPerSecond) {
  if (!(stepsPerSecond >= 0)) return "Работа…";
  return "Работа…, шагов в секунду: " +
         GroupedNumber(std::llround(std::min(stepsPerSecond, 1e15)));
}
