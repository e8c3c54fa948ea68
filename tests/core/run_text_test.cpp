// What a run did, as the title strip and the page write it: every reason a run stops for, in
// Russian and in English, each with its own numbers.
#include "run_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The step number stays 0 for the reasons whose text names no step; the breakpoint and
// out-of-range cases pass their own.
TRunReport Report(TStopReason reason, int64_t steps, int64_t ns, int pc = 0) {
  TRunReport r;
  r.Reason = reason;
  r.Steps = steps;
  r.Nanoseconds = ns;
  r.PC = pc;
  return r;
}

// The unit and the decimals follow the size of the time: 5 250 000 ns is 5,25 мс, 12 400 000 ns is
// cut to 12 мс, and 1 000 000 000 ns becomes 1,00 с. Seconds are grouped like the steps, so 2000 s
// has a no-break space as well.
TEST(RunText, ReportsSayWhyHowManyStepsAndHowLongTheRussianWay) {
  const struct {
    TRunReport report;
    const char* text;
  } cases[] = {
      // Groups of digits apart by a no-break space, a decimal comma.
      {Report(TStopReason::RunStop, 549179584, 34'590'000'000),
       "Стоп: С/П, шагов: 549\u00A0179\u00A0584, 34,59 с"},
      {Report(TStopReason::RunStop, 3, 5'250'000), "Стоп: С/П, шагов: 3, 5,25 мс"},
      {Report(TStopReason::Breakpoint, 1234, 12'400'000, 12),
       "Стоп: точка останова 12, шагов: 1\u00A0234, 12 мс"},
      {Report(TStopReason::Key, 999, 999'400'000), "Стоп: клавиша, шагов: 999, 999 мс"},
      {Report(TStopReason::OutOfRange, 1000, 1'000'000'000, 105),
       "Стоп: шаг 105 вне 0–104, шагов: 1\u00A0000, 1,00 с"},
      {Report(TStopReason::Power, 0, 0), "Стоп: выключатель, шагов: 0, 0,00 мс"},
      {Report(TStopReason::StepLimit, 1000000, 2'000'000'000'000),
       "Стоп: предел шагов, шагов: 1\u00A0000\u00A0000, 2\u00A0000,00 с"},
      {Report(TStopReason::None, 5, 5), ""},
  };
  // Reason None gives an empty text even though that report holds steps and time.
  for (const auto& c : cases) EXPECT_EQ(RunReportText(c.report), c.text);
}

TEST(RunText, EnglishReportsWriteNumbersTheEnglishWay) {
  // The scope object has to live until the last check, since the language is looked up when a text
  // is made.
  const TLanguageScope english(TLanguage::English);
  const struct {
    TRunReport report;
    const char* text;
  } cases[] = {
      {Report(TStopReason::RunStop, 549179584, 34'590'000'000),
       "Stop: R/S, steps: 549,179,584, 34.59 s"},
      {Report(TStopReason::RunStop, 1234, 52'000'000), "Stop: R/S, steps: 1,234, 52 ms"},
      {Report(TStopReason::Breakpoint, 1234, 12'400'000, 12),
       "Stop: breakpoint 12, steps: 1,234, 12 ms"},
      {Report(TStopReason::Key, 3, 5'250'000), "Stop: key, steps: 3, 5.25 ms"},
      {Report(TStopReason::OutOfRange, 1000, 1'000'000'000, 105),
       "Stop: step 105 outside 0–104, steps: 1,000, 1.00 s"},
      {Report(TStopReason::Power, 0, 0), "Stop: power switch, steps: 0, 0.00 ms"},
      {Report(TStopReason::StepLimit, 1000000, 2'000'000'000'000),
       "Stop: step limit, steps: 1,000,000, 2,000.00 s"},
      {Report(TStopReason::None, 5, 5), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(RunReportText(c.report), c.text);
  // The speed is rounded to a whole number, so the .4 is dropped.
  EXPECT_EQ(RunningText(1234567.4), "Running…, steps per second: 1,234,567");
  EXPECT_EQ(RunningText(-1), "Running…");
}

TEST(RunText, ARunGoingOnShowsItsSpeedOnceKnown) {
  EXPECT_EQ(RunningText(1234567.4), "Работа…, шагов в секунду: 1\u00A0234\u00A0567");
  // Zero is a known speed and is shown; a negative number stands for a speed not yet known.
  EXPECT_EQ(RunningText(0), "Работа…, шагов в секунду: 0");
  EXPECT_EQ(RunningText(-1), "Работа…");
  // NaN needs a case of its own, because a comparison such as speed < 0 is false for it and would
  // let it through to be printed.
  EXPECT_EQ(RunningText(std::nan("")), "Работа…");
}

}  // namespace
