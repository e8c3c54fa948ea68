// The indicator as text, read from what the twelve cells light: one character per cell
// (a blank cell is a space), a "." right after the character whose cell lights its point,
// trailing blanks dropped. Examples: "-12.5", " 5.       -01", " ЕГГОГ", " 5E        01".
// The text is UTF-8 (the error word and the Г shape are Cyrillic).
#pragma once

#include <string>

#include "indicator_driver.h"
#include "seg_cell.h"

// The character a cell shows for a set of visible segments. `hex_codes` reads the letter
// shapes as the hex digits of program codes (G alone is A) instead of what they look like
// (G alone is a minus). Unknown shapes give "?".
std::string SegmentGlyph(TIndiSegments visible, bool hex_codes);

// All twelve cells; a null cell reads as blank. Without a lit point the cells hold the
// programming display, so the letter shapes are read as hex digits.
std::string IndicatorText(const TIndicatorDriver::Cells& cells);

// The driver's cells, or "" before it has any.
std::string IndicatorText(const TIndicatorDriver& driver);
