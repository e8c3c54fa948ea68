// What a run did, as the calculator says it to a user: why it stopped, how many steps it
// executed and how long it took («Стоп: С/П, шагов: 1 234, 52 мс», "Stop: R/S, steps: 1,234,
// 52 ms"), and what a run going on does. In the current language, its numbers written its way
// (catalogue.h) whatever the locale of the process. UTF-8.
#pragma once

#include <cstdint>
#include <string>

#include "catalogue.h"
#include "run_report.h"

std::string StopReasonText(const TRunReport& report);
// Empty while no run has ended.
std::string RunReportText(const TRunReport& report);
// While a program runs: «Работа…», with its speed once it is known (negative or NaN: not yet).
std::string RunningText(double stepsPerSecond);
