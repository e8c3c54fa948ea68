// What follows a code is written once, in the opcode table (OperandOf). Keying, running and the
// listing's pictures must agree with it for every code 0x00..0xFF: a wrong row there, or a
// decoder that waits for the wrong keys, shows up here.
#include <climits>
#include <map>
#include <set>
#include <vector>

#include "engine_test_util.h"
#include "listing_glyphs.h"
#include "opcodes.h"

namespace {

constexpr int16_t kUntouched = 0x7FFF;

const char* Name(TOperand operand) {
  switch (operand) {
    case TOperand::None:
      return "none";
    case TOperand::Register:
      return "register";
    case TOperand::Address:
      return "address";
  }
  return "?";
}

struct TKeying {
  std::set<TOperand> kinds;  // what the decoder did around the code, for every sequence
  std::vector<int> tags;     // one sequence that stores it
};

// Presses every sequence of up to three keys in programming mode. For each that stores one
// code at step 0, what keying it asked for: a register key before the code was stored
// (Register), two address digits after it (Address), or nothing more (None).
std::map<int, TKeying> KeyedCodes() {
  std::map<int, TKeying> found;
  std::vector<std::vector<int>> pending = {{}};
  for (int length = 1; length <= 3; ++length) {
    std::vector<std::vector<int>> next;
    for (const std::vector<int>& start : pending) {
      for (int tag = 0; tag < keys::Count; ++tag) {
        TCalcEngine e;
        e.ProgMode = 1;
        e.Prog[0] = kUntouched;
        for (int t : start) e.DecodeKey(t);
        const bool awaitedRegister = e.RegOp != 0;
        e.DecodeKey(tag);
        const bool stored = e.Prog[0] != kUntouched;
        if (stored && e.PC == 1 && e.ProgMode) {
          TOperand kind = TOperand::None;
          if (awaitedRegister) {
            kind = TOperand::Register;
            EXPECT_EQ(ops::RegisterOf(e.Prog[0]), keys::Key(tag).Register) << std::hex << e.Prog[0];
          } else if (e.AddrDigits == 2) {
            kind = TOperand::Address;
          }
          EXPECT_TRUE(e.AddrDigits == 0 || kind == TOperand::Address) << std::hex << e.Prog[0];
          TKeying& k = found[e.Prog[0]];
          k.kinds.insert(kind);
          if (k.tags.empty()) {
            k.tags = start;
            k.tags.push_back(tag);
          }
        } else if (!stored && e.PC == 0 && e.ProgMode && (e.FShift || e.KShift || e.RegOp)) {
          std::vector<int> longer = start;
          longer.push_back(tag);
          next.push_back(longer);
        }
      }
    }
    pending = std::move(next);
  }
  return found;
}

TEST(Operands, KeyingEveryCodeAsksForWhatTheTableSays) {
  const std::map<int, TKeying> keyed = KeyedCodes();
  for (int code = 0x00; code <= 0xFF; ++code) {
    SCOPED_TRACE(testing::Message() << "code " << std::hex << code);
    const auto it = keyed.find(code);
    if (it == keyed.end()) {
      // A code no key gives is ignored when run: nothing follows it.
      EXPECT_STREQ(Name(OperandOf(code)), "none");
      continue;
    }
    ASSERT_EQ(it->second.kinds.size(), 1u);
    EXPECT_STREQ(Name(*it->second.kinds.begin()), Name(OperandOf(code)));
  }
}

TEST(Operands, AnAddressCodeTakesTheNextTwoDigitKeysAsItsCell) {
  for (const auto& [code, keying] : KeyedCodes()) {
    if (OperandOf(code) != TOperand::Address) continue;
    TCalcEngine e;
    e.ProgMode = 1;
    for (int t : keying.tags) e.DecodeKey(t);
    Press(e, {"2", "3", "7"});
    EXPECT_EQ(e.Prog[0], code);
    EXPECT_EQ(e.Prog[1], 0x23) << std::hex << code;
    EXPECT_EQ(e.Prog[2], 0x07) << std::hex << code;  // then keying goes on as usual
  }
}

TEST(Operands, OnlyAnAddressCodeWaitsForItsByteWhenRun) {
  for (int code = 0x00; code <= 0xFF; ++code) {
    TCalcEngine e;
    e.Execute(code);
    EXPECT_EQ(e.AwaitsAddress(), OperandOf(code) == TOperand::Address) << std::hex << code;
  }
}

TEST(Operands, OutsideTheCodesNothingFollows) {
  for (int code : {-1, -0x80, 0x100, 0x151, 0x7FFF, INT_MIN, INT_MAX})
    EXPECT_STREQ(Name(OperandOf(code)), "none") << code;
}

TEST(Operands, TheListingShowsTheRegisterLastAndTheAddressInTheNextCell) {
  for (int code = 0x00; code <= 0xFF; ++code) {
    SCOPED_TRACE(testing::Message() << "code " << std::hex << code);
    int16_t prog[TCalcEngine::ProgSize] = {};
    prog[10] = int16_t(code);
    EXPECT_EQ(listing::IsAddressCell(prog, 11), OperandOf(code) == TOperand::Address);
    EXPECT_FALSE(listing::IsAddressCell(prog, 10));

    if (OperandOf(code) != TOperand::Register) continue;
    const listing::LineGlyphs g = listing::GlyphsForCode(code, false);
    ASSERT_GE(g.count, 2);
    const listing::Glyph& last = g.items[g.count - 1];
    const int reg = ops::RegisterOf(code);
    if (reg <= 9) {
      EXPECT_EQ(last.kind, listing::GlyphKind::Face);
      EXPECT_EQ(last.column + 5 * last.row, keys::TagOfDigit(reg));
    } else {
      EXPECT_EQ(last.kind, listing::GlyphKind::Letter);
      EXPECT_EQ(last.letter, 'A' + reg - 10);
    }
    EXPECT_EQ(last.x - (reg <= 9 ? 0 : 10), listing::PlaceX[g.count - 1]);
  }
}

}  // namespace
