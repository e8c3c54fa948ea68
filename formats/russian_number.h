// Numbers as the calculator writes them to a user, the Russian way whatever the locale of the
// process: a no-break space between groups of three digits, a decimal comma. UTF-8.
#pragma once

#include <string>

// A fixed-point number with `decimals` places, grouped («34,59», «1 234,50»).
std::string FixedNumber(double value, int decimals);
// An integer with its digits in groups of three («549 179 584»).
std::string GroupedNumber(long long value);
std::string GroupedNumber(unsigned long long value);
