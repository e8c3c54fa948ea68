/*
 * Words a reading error in the current language: a nonzero TooLong reports only the size and the
 * limit, otherwise the place, what was found (an empty Found reads as the text's end) and what was
 * expected.
 */
#include "listing_messages.h"

#include <string>

std::string ListingErrorMessage(const TListingError& error) {
  if (error.TooLong) {
    return Text(TText::ListingTooLong,
                {GroupedNumber(static_cast<long long>(error.TooLong)),
                 GroupedNumber(static_cast<long long>(MaxListingBytes))});
  }
  const std::string found =
      error.Found.empty() ? Text(TText::ListingFoundEnd) : Text(TText::ListingFound, {error.Found});
  return Text(TText::ListingErrorAt, {GroupedNumber(error.Line), GroupedNumber(error.Column),
                                      found, ListingExpectedText(error, CurrentLanguage())});
}
