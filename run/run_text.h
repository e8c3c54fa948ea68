// What a run did, as the calculator says it to a user: why it stopped, how many steps it
// executed and how long it took («Стоп: С/П, шагов: 1 234, 52 мс»), and what a run going on
// does. Numbers are written the Russian way (a no-break space between groups of three digits,
// a decimal comma) whatever the locale of the process. UTF-8.
#pragma once

#include <cstdint>
#include <string>

#include "run_report.h"
#include "russian_number.h"  // GroupedNumber

std::string StopReasonText(const TRunReport& report);
// Empty while no run has ended.
std::string RunReportText(const TRunReport& report);
// While a program runs: «Работа…», with its speed once it is known (negative or NaN: not yet).
std::string RunningText(double stepsPerSecond);
