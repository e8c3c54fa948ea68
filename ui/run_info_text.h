// What a run did, as the window says it: why it stopped, how many steps it executed and how
// long it took ("Стоп: С/П, шагов: 1 234, 52 мс"), and what a run going on does.
#pragma once

#include <QLocale>
#include <QString>

#include "run_report.h"

// The locale of the window's own texts, which are Russian: numbers read «1 234 567» and «34,59»
// whatever the system's locale is.
QLocale InterfaceLocale();

QString StopReasonText(const TRunReport& report);
// Empty while no run has ended.
QString RunInfoText(const TRunReport& report, const QLocale& locale = InterfaceLocale());
// While a program runs: «Работа…», with its speed once it is known (negative: not yet).
QString RunningText(double stepsPerSecond, const QLocale& locale = InterfaceLocale());
