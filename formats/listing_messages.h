// A listing's reading error as the window and the page report it, in the current language:
// where it is, what was found there and what would have been right.
#pragma once

#include <string>

#include "listing_text.h"

// UTF-8.
std::string ListingErrorMessage(const TListingError& error);
