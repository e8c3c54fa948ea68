// The key names a description writes in 8-bit text (program files are Windows-1251, which has
// no arrows): «В^», «<->» and «->» are shown as the face prints them, В↑, ↔ and →, and what the
// user types with those signs is kept in the 8-bit spelling, so that a file holds it byte for
// byte. UTF-8.
#pragma once

#include <string>

// «В^» → «В↑», «<->» → «↔», «->» → «→».
std::string DescrFaceSpelling(std::string text);
// The other way: «В↑» → «В^», «↔» → «<->», «→» → «->».
std::string DescrByteSpelling(std::string text);
