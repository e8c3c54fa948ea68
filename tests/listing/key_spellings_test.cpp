// The 8-bit spellings of the key table are what Windows-1251 text (the help file, the
// descriptions of program files) can hold.
#include <gtest/gtest.h>

#include <QString>

#include "cp1251.h"
#include "key_table.h"

namespace {

TEST(KeySpellings, EightBitSpellingsSurviveWindows1251) {
  for (int tag = 0; tag < keys::Count; ++tag) {
    for (keys::Part part : {keys::Part::Face, keys::Part::FLegend, keys::Part::KLegend}) {
      const char* text8 = keys::NameOf(tag, part).Text8;
      if (!text8) continue;
      const QString text = QString::fromUtf8(text8);
      EXPECT_EQ(DecodeCp1251(EncodeCp1251(text)), text) << text8;
    }
  }
}

}  // namespace
