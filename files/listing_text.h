// Programs as text. A listing writes one step per line: the step number, the code in hex and
// the code spelled as the keys that produce it, after the program description as comment lines:
//
//   ; Сумма квадратов
//   00  60  П→X 0
//   01  22  F x²
//
// Reading takes that form and what people type from books: steps without codes, several on a
// line, with or without labels ("00." "00:" "00)"), in either notation, in ASCII, with the
// compact forms of published listings (ИП0, КП1, Кx<0 2, x<0 31, БП 08). Key names are read
// as key presses in programming mode, so a listing gives exactly what keying it gives. Plain
// C++ over the engine: UTF-8 in, UTF-8 out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc_engine.h"
#include "key_table.h"

struct TListing {
  int16_t Prog[TCalcEngine::ProgSize] = {};  // steps the text leaves out hold 0x00
  std::vector<std::string> Descr;            // the program description, one entry per line
};

struct TListingError {
  int Line = 0;          // from 1
  int Column = 0;        // from 1, in characters
  std::string Found;     // the text found there; empty at the end of the text
  std::string Expected;  // what would have been right there
};

// "line 3, column 7: found 'Z', expected a register 0-9 or a-e"; at the end of the text
// "found the end of the text".
std::string ListingErrorText(const TListingError& error);

struct TListingImport {
  bool Ok = false;
  TListing Listing;     // when Ok
  TListingError Error;  // when not
};

// The code spelled as its keys in a notation ("F sin", "X→П 4", "K П→X a"); "#HH" for codes no
// key sequence gives. An address cell is its two hex digits ("25", "A0").
std::string CodeSpelling(int code, bool addressCell, keys::Notation notation);

// The whole listing: the description as "; " lines, then steps 0 up to the last one that is
// not 0x00 (and the address cell of a jump that ends the program).
std::string ExportListing(const int16_t* prog, const std::vector<std::string>& descr,
                          keys::Notation notation);

// The step lines of steps `first` to `last` alone, as the whole listing writes them.
std::string ExportSteps(const int16_t* prog, int first, int last, keys::Notation notation);

// Reads a listing. Changes nothing anywhere: the caller puts the result into the machine.
TListingImport ImportListing(std::string_view text);
