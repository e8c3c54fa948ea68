// Importing a listing gives what keying it gives. The key sequences come from the decoder
// itself: every sequence of up to three keys is pressed in programming mode, and each code it
// stores first is kept with its shortest sequence.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "key_table.h"
#include "listing_test_util.h"
#include "opcodes.h"

namespace {

using keys::Notation;

constexpr int16_t kUntouched = 0x7FFF;

TCalcEngine ProgrammingMachine() {
  TCalcEngine e;
  e.ProgMode = 1;
  return e;
}

// Code stored at step 0 by each key sequence that stores one code and leaves nothing pending
// but an address.
const std::map<int, std::vector<int>>& CodesByKeys() {
  static const std::map<int, std::vector<int>> codes = [] {
    std::map<int, std::vector<int>> found;
    std::vector<std::vector<int>> pending = {{}};
    for (int length = 1; length <= 3; ++length) {
      std::vector<std::vector<int>> next;
      for (const std::vector<int>& start : pending) {
        for (int tag = 0; tag < keys::Count; ++tag) {
          std::vector<int> seq = start;
          seq.push_back(tag);
          TCalcEngine e = ProgrammingMachine();
          e.Prog[0] = kUntouched;
          for (int t : seq) e.DecodeKey(t);
          const bool stored = e.Prog[0] != kUntouched;
          const bool clean = !e.FShift && !e.KShift && !e.RegOp && e.AddrDigits != 1;
          if (stored && clean && e.PC == 1 && e.ProgMode) found.emplace(e.Prog[0], seq);
          // Keep extending only sequences still waiting for keys, nothing stored yet.
          if (!stored && e.PC == 0 && e.ProgMode && (e.FShift || e.KShift || e.RegOp))
            next.push_back(seq);
        }
      }
      pending = std::move(next);
    }
    return found;
  }();
  return codes;
}

// The memory that pressing these keys, then the address keys, gives from step 0.
std::string Keyed(const std::vector<int>& tags, const std::vector<int>& address) {
  TCalcEngine e = ProgrammingMachine();
  for (int t : tags) e.DecodeKey(t);
  for (int t : address) e.DecodeKey(t);
  return MemoryText(e.Prog, 2);
}

// The keys written by their faces, in a notation or in ASCII.
std::string FaceNames(const std::vector<int>& tags, int spelling) {
  std::string out;
  for (int t : tags) {
    const keys::TName& face = keys::Key(t).Face;
    if (!out.empty()) out += ' ';
    out += spelling == 0   ? face.Standard
           : spelling == 1 ? keys::Printed(face, Notation::Alternative)
                           : std::string(keys::FirstSpelling(face.Ascii));
  }
  return out;
}

TEST(ListingKeying, EveryKeyedCodeHasAListingSpellingAndNoOtherDoes) {
  for (int code = 0; code <= 0xFF; ++code) {
    const bool keyed = CodesByKeys().count(code) == 1;
    const bool spelled = listing::GlyphsForCode(code, false).count > 0;
    EXPECT_EQ(keyed, spelled) << std::hex << code;
  }
}

TEST(ListingKeying, ImportEqualsKeyingForEveryCode) {
  // Steps 23 and 103 as address keys: 2 3, and the point then 3.
  const std::vector<int> address23 = {keys::D2, keys::D3};
  const std::vector<int> address103 = {keys::Point, keys::D3};
  for (const auto& [code, tags] : CodesByKeys()) {
    SCOPED_TRACE(testing::Message() << "code " << std::hex << code);
    const bool jump = OperandOf(code) == TOperand::Address;
    for (const auto& [address, written] :
         {std::pair{address23, " 23"}, std::pair{address103, " A3"}}) {
      const std::vector<int> tail = jump ? address : std::vector<int>{};
      const std::string suffix = jump ? written : "";
      const std::string want = Keyed(tags, tail);
      for (Notation n : {Notation::Standard, Notation::Alternative}) {
        const std::string text = CodeSpelling(code, false, n) + suffix;
        EXPECT_EQ(ImportedCodes(text, want), want) << text;
      }
      for (int spelling = 0; spelling < 3; ++spelling) {
        const std::string text = FaceNames(tags, spelling) + suffix;
        EXPECT_EQ(ImportedCodes(text, want), want) << text;
      }
    }
  }
}

TEST(ListingKeying, AProgramReadsAsItIsKeyed) {
  // The same keys pressed one by one and imported as one text, across labels and lines.
  const std::vector<int> tags = {
      keys::Recall, keys::D0,      keys::F,     keys::Multiply, keys::Store,       keys::D1,
      keys::K,      keys::Recall,  keys::Point, keys::F,        keys::StepForward, keys::D1,
      keys::D2,     keys::RunStop, keys::Call,  keys::Point,    keys::D4,          keys::Return};
  TCalcEngine e = ProgrammingMachine();
  for (int t : tags) e.DecodeKey(t);
  const std::string want = MemoryText(e.Prog, e.PC);
  EXPECT_EQ(ImportedCodes("00. П→X 0\n01. F x²\n02. X→П 1 03. K П→X ·\n04. F x<0\n12\n"
                          "06. С/П ПП\n. 4 В/О",
                          want),
            want);
}

}  // namespace
