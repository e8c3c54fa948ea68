#include "run_text.h"

#include <algorithm>
#include <cmath>

std::string StopReasonText(const TRunReport& report) {
  switch (report.Reason) {
    case TStopReason::None:
      return {};
    case TStopReason::RunStop:
      return Text(TText::StopRunStop);
    case TStopReason::Key:
      return Text(TText::StopKey);
    case TStopReason::Breakpoint:
      return Text(TText::StopBreakpoint, {std::to_string(report.PC)});
    case TStopReason::OutOfRange:
      return Text(TText::StopOutOfRange, {std::to_string(report.PC)});
    case TStopReason::Power:
      return Text(TText::StopPower);
    case TStopReason::StepLimit:
      return Text(TText::StopStepLimit);
  }
  return {};
}

std::string RunReportText(const TRunReport& report) {
  if (report.Reason == TStopReason::None) return {};
  const double ms = double(report.Nanoseconds) / 1e6;
  const std::string time = ms < 1000 ? Text(TText::Milliseconds, {FixedNumber(ms, ms < 10 ? 2 : 0)})
                                     : Text(TText::Seconds, {FixedNumber(ms / 1000, 2)});
  // Steps are whole numbers: grouped as integers, never through a double.
  return Text(TText::RunReport,
              {StopReasonText(report), GroupedNumber(static_cast<long long>(report.Steps)), time});
}

std::string RunningText(double stepsPerSecond) {
  if (!(stepsPerSecond >= 0)) return Text(TText::Running);
  return Text(TText::RunningSpeed, {GroupedNumber(std::llround(std::min(stepsPerSecond, 1e15)))});
}
