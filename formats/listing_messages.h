// A listing's reading error as the window reports it, in Russian: where it is, what was found
// there and what would have been right.
#pragma once

#include <string>

#include "listing_text.h"

// UTF-8.
std::string ListingErrorMessage(const TListingError& error);
