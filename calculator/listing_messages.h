// A listing's reading error as the window reports it, in Russian: where it is, what was found
// there and what would have been right.
#pragma once

#include <QString>

#include "listing_text.h"

QString ListingErrorMessage(const TListingError& error);
