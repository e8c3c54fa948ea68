// The core's texts by identifier, each with its arguments, written out in the current language
// (language.h) by the catalogue of that language (catalogue_ru.cpp, catalogue_en.cpp). No text
// is ever recognised by its wording: a front end asks for an identifier, never compares words.
// A catalogue's text names its arguments {1}, {2}, ...; UTF-8.
#pragma once

#include <string>
#include <vector>

#include "language.h"

// Every identifier, with what its arguments are.
#define QV27_TEXTS(X) \
  /* Numbers: the signs a number is written with. */ \
  X(DecimalSign) \
  X(GroupSign) /* between groups of three digits */ \
  /* Loads and questions. */ \
  X(NotProgram) \
  X(ProgramTooLarge) /* {1} bytes */ \
  X(ListingError) \
  X(ClearMemory) \
  X(NoNumber) \
  X(ReplaceProgram) \
  /* Why a run stopped and what it did. */ \
  X(StopRunStop) \
  X(StopKey) \
  X(StopBreakpoint) /* {1} step */ \
  X(StopOutOfRange) /* {1} step */ \
  X(StopPower) \
  X(StopStepLimit) \
  X(RunReport) /* {1} why, {2} steps, {3} time */ \
  X(Milliseconds) /* {1} */ \
  X(Seconds) /* {1} */ \
  X(Running) \
  X(RunningSpeed) /* {1} steps per second */ \
  /* The indicator read aloud. */ \
  X(SpokenError) \
  X(SpokenNegative) /* {1} the number */ \
  X(SpokenPower) /* {1} mantissa, {2} exponent */ \
  /* The tape's lines. */ \
  X(TapeRunStop) /* {1} step, {2} value */ \
  X(TapeBreakpoint) /* {1} step, {2} value */ \
  X(TapeUser) /* {1} value */ \
  X(TapeProgram) \
  X(TapeProgramNamed) /* {1} file */ \
  X(TapeListing) \
  X(TapeListingNamed) /* {1} file */ \
  /* A listing's errors: where, what was found there, what was wanted. */ \
  X(ListingTooLong) /* {1} bytes, {2} the most a listing may have */ \
  X(ListingErrorAt) /* {1} line, {2} column, {3} found, {4} expected */ \
  X(ListingFound) /* {1} the text found */ \
  X(ListingFoundEnd) /* the end of the text was found */ \
  X(ExpectKeyOrLabel) \
  X(ExpectKey) \
  X(ExpectRegister) \
  X(ExpectAddress) \
  X(ExpectSecondDigit) \
  X(ExpectAfterF) \
  X(ExpectAfterK) \
  X(ExpectSpace) \
  X(ExpectStoredStep) \
  X(ExpectNoMoreSteps) \
  X(ExpectRestBeforeLine) \
  X(ExpectRestBeforeItsCode) \
  X(ExpectRestBeforeCode) \
  X(ExpectStepBeforeCode) \
  X(ExpectCodeAfterHash) \
  X(ExpectCode) \
  X(ExpectStepLabel) \
  X(ExpectKeysOfCode) /* {1} code, {2} its keys */ \
  X(ExpectLabelOfStep) /* {1} step */ \
  X(ExpectSpelling) /* {1} the code's keys */ \
  X(ExpectAddressOrLabel) \
  X(ExpectRestBeforeLabel) \
  X(ExpectNewLabel) /* {1} the line that defined it, {2} its step */ \
  /* The window's language setting, said in the language chosen. */ \
  X(LanguageNextStart) \
  X(ExpectKeyedCode) /* {1} the code keyed before it */

enum class TText {
#define QV27_TEXT_ID(name) name,
  QV27_TEXTS(QV27_TEXT_ID)
#undef QV27_TEXT_ID
  Count
};

// The text in the current language, its {n} filled with args[n - 1].
std::string Text(TText id, const std::vector<std::string>& args = {});
std::string TextIn(TLanguage language, TText id, const std::vector<std::string>& args = {});
// The catalogue's own text, its places unfilled; nullptr where the catalogue lacks it.
const char* CatalogueText(TLanguage language, TText id);
// The identifier's name as the catalogues and the page's texts write it ("RunReport").
const char* TextName(TText id);

// Numbers as the current language writes them: "1 234" / "1,234"; "1 234,50" / "1,234.50".
std::string GroupedNumber(long long value);
std::string FixedNumber(double value, int decimals);
// The decimal point of a number written with one ("0.5") in the current language's sign.
std::string WithDecimalSign(std::string number);
