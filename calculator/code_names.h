// A stored code spelled as the keys that key it in, as the program listing draws it: key faces
// and legends as text, registers and address digits above 9 as the letters A..E. The trace
// writes these names; they follow the standard key notation.
#pragma once

#include <string>

// Names separated by spaces, for example "F sin", "X→П B", "K БП 3", or "2 5" for an address
// cell. UTF-8; empty for a code the listing leaves blank.
std::string CodeKeyNames(int code, bool addressCell);
