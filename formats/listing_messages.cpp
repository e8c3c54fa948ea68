#include "listing_messages.h"

#include <string>

std::string ListingErrorMessage(const TListingError& error) {
  if (error.TooLong) {
    return Text(TText::ListingTooLong,
                {std::to_string(error.TooLong), std::to_string(MaxListingBytes)});
  }
  const std::string found =
      error.Found.empty() ? Text(TText::ListingFoundEnd) : Text(TText::ListingFound, {error.Found});
  return Text(TText::ListingErrorAt, {std::to_string(error.Line), std::to_string(error.Column),
                                      found, ListingExpectedText(error, CurrentLanguage())});
}
