// The indicator read aloud for a screen reader, by the window and the page alike.
#include <gtest/gtest.h>

#include "catalogue.h"
#include "spoken_indicator.h"

namespace {

TEST(SpokenIndicator, ReadsTheNumberAsAPersonWould) {
  const struct {
    const char* shown;
    const char* spoken;
  } cases[] = {
      {" 15.", "15"},
      {" 0.", "0"},
      {"-12.5", "минус 12,5"},
      {"-1.2345678-12", "минус 1,2345678 умножить на 10 в степени минус 12"},
      {" 5.       -01", "5 умножить на 10 в степени минус 1"},
      {" 1.        20", "1 умножить на 10 в степени 20"},
      {" ЕГГОГ", "ошибка"},
      {" 5E        01", "5E 01"},  // the programming display as it stands
      {" 1Г.5", "1Г,5"},           // a point lit after a two-byte glyph
  };
  for (const auto& c : cases)
    EXPECT_EQ(SpokenIndicator(c.shown), c.spoken) << c.shown;
}

TEST(SpokenIndicator, SpeaksTheChosenLanguage) {
  const TLanguageScope english(TLanguage::English);
  const struct {
    const char* shown;
    const char* spoken;
  } cases[] = {
      {" 15.", "15"},
      {"-12.5", "minus 12.5"},
      {"-1.2345678-12", "minus 1.2345678 times 10 to the power minus 12"},
      {" 5.       -01", "5 times 10 to the power minus 1"},
      {" 1.        20", "1 times 10 to the power 20"},
      {" ЕГГОГ", "error"},
      {" 5E        01", "5E 01"},
      {" 1Г.5", "1Г.5"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SpokenIndicator(c.shown), c.spoken) << c.shown;
}

}  // namespace
