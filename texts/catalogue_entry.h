// One catalogue's table: every identifier with its text in that language. A language is one
// such table (catalogue_<code>.cpp) listed in catalogue.cpp; tests fail on an identifier it
// lacks or leaves empty.
#pragma once

#include <cstddef>

#include "catalogue.h"

struct TCatalogueEntry {
  TText Id;
  const char* Text;
};

struct TCatalogueTable {
  const TCatalogueEntry* Entries;
  size_t Size;
};

extern const TCatalogueTable RussianCatalogue;
extern const TCatalogueTable EnglishCatalogue;
