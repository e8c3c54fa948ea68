// The 8-bit spellings of the key table are what Windows-1251 text (the help file, the
// descriptions of program files) can hold.
#include <gtest/gtest.h>

#include <string>

#include "cp1251_text.h"
#include "key_table.h"

namespace {

TEST(KeySpellings, EightBitSpellingsSurviveWindows1251) {
  for (int tag = 0; tag < keys::Count; ++tag) {
    for (keys::Part part : {keys::Part::Face, keys::Part::FLegend, keys::Part::KLegend}) {
      const char* text8 = keys::NameOf(tag, part).Text8;
      if (!text8) continue;
      const std::string bytes = Cp1251FromUtf8(text8);
      EXPECT_EQ(Utf8FromCp1251(bytes.data(), bytes.size()), text8) << text8;
    }
  }
}

}  // namespace
