// Program memory written as hex codes, so that listing tests compare readable strings.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "calc_engine.h"
#include "listing_glyphs.h"
#include "listing_text.h"

// The first `count` cells as "60 22 41", then "+" and the step of every later cell that is not
// 0x00, so that a stray code past the expected ones shows in the comparison.
inline std::string MemoryText(const int16_t* prog, int count) {
  std::string out;
  for (int i = 0; i < TCalcEngine::ProgSize; ++i) {
    if (i >= count && prog[i] == 0) continue;
    if (!out.empty()) out += ' ';
    if (i >= count) out += "+" + std::to_string(i) + ":";
    out += listing::HexText(prog[i]);
  }
  return out;
}

// The number of codes in "60 22 41".
inline int CodeCount(const std::string& codes) {
  std::istringstream in(codes);
  int n = 0;
  for (std::string word; in >> word;) ++n;
  return n;
}

// Imports the text and returns its memory as MemoryText of as many cells as `expected` holds;
// an import error comes back as its message.
inline std::string ImportedCodes(const std::string& text, const std::string& expected) {
  const TListingImport r = ImportListing(text);
  if (!r.Ok) return "error: " + ListingErrorText(r.Error);
  return MemoryText(r.Listing.Prog, CodeCount(expected));
}
