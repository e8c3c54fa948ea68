// What a run did, as the window says it: why it stopped, how many steps it executed and how
// long it took ("Стоп: С/П, шагов: 1 234, 52 мс").
#pragma once

#include <QLocale>
#include <QString>

#include "run_report.h"

QString StopReasonText(const TRunReport& report);
// Empty while no run has ended.
QString RunInfoText(const TRunReport& report, const QLocale& locale = QLocale());
