// Descriptions shown with the face's signs and kept in their 8-bit spelling.
#include "descr_spelling.h"

#include <gtest/gtest.h>

TEST(DescrSpelling, ShowsTheFacesSignsAndKeepsTheBytes) {
  const struct {
    const char* bytes;
    const char* face;
  } cases[] = {
      {"12 В^ 18 В/О С/П -> X = 6", "12 В↑ 18 В/О С/П → X = 6"},
      {"(клавиша <-> показывает НОК)", "(клавиша ↔ показывает НОК)"},
      {"<-><->->В^", "↔↔→В↑"},
      {"a - b, x > 0, ВП", "a - b, x > 0, ВП"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(DescrFaceSpelling(c.bytes), c.face);
    EXPECT_EQ(DescrByteSpelling(c.face), c.bytes);
  }
}
