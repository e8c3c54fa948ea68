// The key table: where each key stands, how its face is looked up, and what it names when a
// register or an address digit is awaited.
#include "key_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(KeyTable, TagIsColumnPlusFiveTimesRow) {
  for (int tag = 0; tag < keys::Count; ++tag) {
    EXPECT_EQ(keys::Key(tag).Column + 5 * keys::Key(tag).Row, tag);
    // Without this limit the sum alone would not fix the position: tag 7 could be column 7 of row
    // 0 instead of column 2 of row 1.
    EXPECT_LT(keys::Key(tag).Column, 5);
  }
}

TEST(KeyTable, EveryFaceSpellingFindsItsKey) {
  for (int tag = 0; tag < keys::Count; ++tag) {
    // Looking every spelling up again also proves that no two keys share one, since a shared
    // spelling could return only one of the two tags.
    keys::ForEachSpelling(keys::Key(tag).Face,
                          [&](std::string_view s) { EXPECT_EQ(keys::TagOfFace(s), tag) << s; });
  }
  EXPECT_EQ(keys::TagOfFace("·"), keys::Point);
  EXPECT_EQ(keys::TagOfFace("ИП"), keys::Recall);   // the alternative notation
  EXPECT_EQ(keys::TagOfFace("X->P"), keys::Store);  // ASCII
  EXPECT_EQ(keys::TagOfFace("В^"), keys::Enter);    // 8-bit text
  EXPECT_EQ(keys::TagOfFace("sin"), -1);            // a legend, not a face
  EXPECT_EQ(keys::TagOfFace(""), -1);
  // Only a whole spelling matches; the beginning of "P->X" is not enough.
  EXPECT_EQ(keys::TagOfFace("P->"), -1);
}

TEST(KeyTable, AlternativeNamesFallBackToTheStandardOnes) {
  using keys::Notation;
  using keys::Part;
  EXPECT_STREQ(keys::Printed(keys::NameOf(keys::Recall, Part::Face), Notation::Alternative), "ИП");
  EXPECT_STREQ(keys::Printed(keys::NameOf(keys::Recall, Part::Face), Notation::Standard), "П→X");
  EXPECT_STREQ(keys::Printed(keys::NameOf(keys::D4, Part::FLegend), Notation::Alternative), "asin");
  EXPECT_STREQ(keys::Printed(keys::NameOf(keys::D7, Part::FLegend), Notation::Alternative), "sin");
  // A key without the requested legend gives a null pointer, not an empty string, so callers have
  // to test the result before using it as text.
  EXPECT_EQ(keys::Printed(keys::NameOf(keys::F, Part::FLegend), Notation::Standard), nullptr);
  // One name can list several spellings separated by a space, and the first is the one to show. A
  // null list gives an empty result, so absent names can be passed straight in.
  EXPECT_EQ(keys::FirstSpelling("P->X IP"), "P->X");
  EXPECT_EQ(keys::FirstSpelling(nullptr), "");
}

TEST(KeyTable, AsciiSpellingsAreSevenBit) {
  for (int tag = 0; tag < keys::Count; ++tag) {
    for (keys::Part part : {keys::Part::Face, keys::Part::FLegend, keys::Part::KLegend}) {
      const keys::TName& name = keys::NameOf(tag, part);
      // The three forms are present or absent together, so code that has found one of them may use
      // the others without a further null check.
      EXPECT_EQ(name.Standard == nullptr, name.Ascii == nullptr) << tag;
      EXPECT_EQ(name.Standard == nullptr, name.Text8 == nullptr) << tag;
      // The cast matters where char is signed: a byte such as 0xD0 would be negative there and
      // pass the comparison with 0x80.
      for (const char* c = name.Ascii; c && *c; ++c)
        EXPECT_LT(static_cast<unsigned char>(*c), 0x80) << name.Ascii;
    }
  }
}

TEST(KeyTable, DigitsNameTheirRegisterAndAddressDigit) {
  for (int digit = 0; digit <= 9; ++digit) {
    const int tag = keys::TagOfDigit(digit);
    ASSERT_GE(tag, 0) << digit;
    EXPECT_EQ(keys::Key(tag).Face.Standard, std::to_string(digit));
    EXPECT_EQ(keys::Key(tag).AddressDigit, digit);
  }
  // Registers a..e are the keys · /−/ ВП СХ В↑; the point alone is also the address digit A.
  const int letters[] = {keys::Point, keys::ChangeSign, keys::Exponent, keys::Clear, keys::Enter};
  // The array starts at register 10, so register 12 is letters[2], the exponent key.
  for (int reg = 10; reg <= 14; ++reg) EXPECT_EQ(keys::TagOfRegister(reg), letters[reg - 10]);
  EXPECT_EQ(keys::Key(keys::Point).AddressDigit, 0xA);
  int addressKeys = 0;
  // Ten digits and the point make 11. The count shows that every other key has a negative
  // AddressDigit, including the register keys /−/, ВП, СХ and В↑.
  for (int tag = 0; tag < keys::Count; ++tag) addressKeys += keys::Key(tag).AddressDigit >= 0;
  EXPECT_EQ(addressKeys, 11);
  EXPECT_EQ(keys::TagOfRegister(15), -1);
  EXPECT_EQ(keys::TagOfDigit(10), -1);
  EXPECT_EQ(keys::TagOfRegister(-1), -1);
}

}  // namespace
