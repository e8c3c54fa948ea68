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
#include "catalogue.h"
#include "descr_lines.h"
#include "key_table.h"

struct TListing {
  int16_t Prog[TCalcEngine::ProgSize] = {};  // steps the text leaves out hold 0x00
  std::vector<std::string> Descr;            // the program description, one entry per line
  // The steps the text wrote: First up to End - 1 (End == First: none), as a paste inserts them.
  int First = 0;
  int End = 0;
};

// The longest listing text read, in bytes. 105 steps take about 3 KB, and a long description
// (a thousand lines) some 80 KB more; anything longer is refused as a whole, never cut, so that
// no import or paste keeps the window from painting.
constexpr size_t MaxListingBytes = 256 * 1024;

// How much of what was found an error quotes, in characters; a longer word is cut with "…".
constexpr size_t MaxFoundChars = 40;

struct TListingError {
  int Line = 0;          // from 1
  int Column = 0;        // from 1, in characters
  std::string Found;     // the text found there (at most MaxFoundChars and "…"); empty at the end
  // What would have been right there, as a catalogue's text with its arguments.
  TText Expected = TText::ExpectKey;
  std::vector<std::string> ExpectedArgs;
  size_t TooLong = 0;    // not 0: the text's size in bytes, past MaxListingBytes; nothing was read
};

// What would have been right, in a language: "a register 0-9 or a-e", «регистр 0–9 или a–e».
std::string ListingExpectedText(const TListingError& error, TLanguage language);

// The runner's English, whatever the language chosen: "line 3, column 7: found 'Z', expected a
// register 0-9 or a-e"; at the end of the text "found the end of the text"; "the text has N
// bytes, more than a listing may have (262144)".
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
std::string ExportListing(const int16_t* prog, const TDescrLines& descr, keys::Notation notation);

// The listing with labels («Экспорт с метками»), to edit as text: the description, then one
// instruction a line without step numbers or codes, every step a direct jump, call, condition
// or loop names given the label "M05:" before it, and each such address written as that label
// ("БП M05"), so that lines may be added and removed freely. It reads back to the same codes.
std::string ExportListingWithLabels(const int16_t* prog, const TDescrLines& descr,
                                    keys::Notation notation);

// The step lines of steps `first` to `last` alone, as the whole listing writes them.
std::string ExportSteps(const int16_t* prog, int first, int last, keys::Notation notation);

// Reads a listing. Changes nothing anywhere: the caller puts the result into the machine. Lines
// end in LF, CR LF or a lone CR; codes are 00-FF; a text past MaxListingBytes is refused.
TListingImport ImportListing(std::string_view text);
