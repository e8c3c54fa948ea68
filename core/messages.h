// The texts the calculator reports with to a user, in the current language (catalogue.h),
// written once for every front end: the window turns them into QStrings, the page shows them
// as they are.
#pragma once

#include <string>

#include "calculator_core.h"
#include "catalogue.h"
#include "listing_messages.h"
#include "run_text.h"

namespace messages {

inline std::string NotProgram() { return Text(TText::NotProgram); }
// A program file past the largest the calculator reads or writes.
inline std::string ProgramTooLarge() {
  return Text(TText::ProgramTooLarge, {GroupedNumber(static_cast<long long>(MaxProgramBytes))});
}
// Why a program file's bytes were not loaded; empty when they were.
inline std::string LoadStatus(TCalculatorCore::TLoadStatus status) {
  switch (status) {
    case TCalculatorCore::TLoadStatus::Ok:
      return {};
    case TCalculatorCore::TLoadStatus::NotProgram:
      return NotProgram();
    case TCalculatorCore::TLoadStatus::TooLarge:
      return ProgramTooLarge();
  }
  return {};
}
inline std::string ListingError() { return Text(TText::ListingError); }
// A listing's reading error (where, what was found, what was wanted) or its size past
// MaxListingBytes; empty when it was read.
inline std::string ListingImport(const TListingImport& read) {
  return read.Ok ? std::string() : ListingErrorMessage(read.Error);
}
inline std::string ClearMemory() { return Text(TText::ClearMemory); }
inline std::string NoNumber() { return Text(TText::NoNumber); }
inline std::string ReplaceProgram() { return Text(TText::ReplaceProgram); }

}  // namespace messages
