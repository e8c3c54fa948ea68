// Numbers as people type or paste them: the memory fields' text and a number from the clipboard.
#pragma once

#include <optional>
#include <string_view>

// The number the whole text spells: optional blanks, an optional sign, digits with at most one
// decimal separator (any of `separators`), an optional exponent (E or e, optional sign,
// digits), optional blanks. Nothing when the text is anything else or the value is too large
// for a double: a register must never receive an infinity from a typing slip.
std::optional<double> ReadNumber(std::string_view text, std::string_view separators);

// A number pasted from elsewhere: either '.' or ',' as the separator, and line breaks as well
// as blanks around it (a copied table cell ends in one).
std::optional<double> ReadPastedNumber(std::string_view text);
