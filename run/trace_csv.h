// The trace as CSV text (UTF-8, one line per step ending in LF, oldest first) under the header
//   n,step,code,keys,X,Y,Z,T,X1,changed
// n       number of the step since the trace was cleared (1, 2, ...)
// step    the step it ran at, in decimal
// code    the cell's code in hex as the listing writes it (two digits, upper case)
// keys    the code spelled as a listing spells it, in the standard notation ("F sin",
//         "K БП 3", "25" for an address cell, "#1F" for a code no key sequence gives)
// X..X1   the stack after the step
// changed what else the step changed, separated by spaces: "R3=5" for a register (0..9, a..e),
//         "RS0=12" for an entry of the return stack (0 the most recent); empty when nothing
// Numbers are the shortest text that reads back as the same double; "nan", "inf", "-inf" for
// the values that are no number. A field is quoted only when it holds a comma or a quote.
#pragma once

#include <string>

#include "trace.h"

// The header line, without its line end.
extern const char* const TraceCsvHeader;

// One step as a CSV line, without its line end.
std::string TraceCsvLine(const TTraceStep& step);

// The changed column of one step.
std::string TraceChangedText(const TTraceStep& step);

// A number as the CSV writes it.
std::string TraceNumberText(double v);

// A field as CSV writes it: quoted (its quotes doubled) only when it holds a comma, a quote or
// a line break.
std::string CsvField(const std::string& field);

// The header and every kept step, oldest first; with `onlyStep` >= 0 only the steps that ran
// at that step.
std::string TraceCsv(const TTrace& trace, int onlyStep = -1);
