// Any bytes given to the listing reader: no crash, no undefined behaviour, errors that point
// into the text and quote it shortly, and a program read back from its own export unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "listing_text.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "listing_fuzz: %s\n", what);
    std::abort();
  }
}

void CheckError(const TListingError& e, size_t size) {
  if (e.TooLong) {
    Check(e.TooLong == size && size > MaxListingBytes, "size refusal");
    return;
  }
  Check(e.Line >= 1 && e.Column >= 1, "error place");
  // At most MaxFoundChars characters and the ellipsis, in UTF-8 bytes.
  Check(e.Found.size() <= MaxFoundChars * 4 + 3, "error quote length");
  Check(!ListingExpectedText(e, TLanguage::English).empty(), "error without what was expected");
}

// The export in a notation reads back as the same 105 cells.
void CheckRoundTrip(const TListing& listing, keys::Notation notation) {
  const std::string text = ExportListing(listing.Prog, listing.Descr, notation);
  const TListingImport back = ImportListing(text);
  Check(back.Ok, "own export refused");
  for (int i = 0; i < TCalcEngine::ProgSize; ++i)
    Check(back.Listing.Prog[i] == listing.Prog[i], "cell changed on the way back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TListingImport r = ImportListing(text);
  if (!r.Ok) {
    CheckError(r.Error, size);
    (void)ListingErrorText(r.Error);
    return 0;
  }
  for (int16_t cell : r.Listing.Prog) Check(cell >= 0 && cell <= 0xFF, "cell outside a byte");
  CheckRoundTrip(r.Listing, keys::Notation::Standard);
  CheckRoundTrip(r.Listing, keys::Notation::Alternative);
  return 0;
}
