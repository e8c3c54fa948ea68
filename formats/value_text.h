// A stack or register value as the memory views show it, the desktop's and the page's alike.
#pragma once

#include <string>

// General format with 15 significant digits: 0, 3.14159265358979, 0.0001, 1E-5, 1E20, 1.5E-7.
// Fixed notation while the value has at most 15 integer digits and a magnitude of at least
// 0.0001; trailing zeros and a bare point are dropped, the exponent has no plus sign and no
// leading zeros. Both zeros are "0"; NaN and the infinities are "NAN", "INF" and "-INF". The
// decimal separator is '.': a view that shows another puts it in.
std::string MemoryValueText(double value);
