// The key decoder: which codes key sequences produce, the direct actions, pending state and hooks.
#include <climits>
#include <string>
#include <vector>

#include "engine_test_util.h"

namespace {

// In programming mode every code the decoder produces lands in Prog, which shows exactly what
// a key sequence hands to Execute.
struct Produced {
  // Faces in press order. Every row is keyed into a fresh engine, so no shift or address carries
  // over from the row before.
  std::vector<const char*> keys;
  // Expected program cells from step 0 on, an address byte counting as a cell of its own.
  std::vector<int> codes;
};

std::string Describe(const std::vector<const char*>& keys) {
  std::string s;
  for (const char* k : keys) s += std::string(k) + " ";
  return s;
}

// Reads the result back as the cells below PC, which works because each stored code moves PC on by
// one from 0. A sequence that stores nothing gives an empty vector. Step keys would shift that
// boundary, so they are tested apart from these tables.
std::vector<int> CodesStoredBy(const std::vector<const char*>& keys) {
  TCalcEngine e;
  e.ProgMode = 1;
  for (const char* k : keys) e.DecodeKey(keys::TagOfFace(k));
  std::vector<int> stored(e.Prog, e.Prog + e.PC);
  return stored;
}

void ExpectProduced(const std::vector<Produced>& table) {
  for (const Produced& c : table) {
    // An unknown face must stop the check here. DecodeKey ignores negative tags, so the press
    // would silently drop out and the row would test a shorter sequence. ASSERT returns from this
    // function only, which skips the remaining rows of the table.
    for (const char* k : c.keys) ASSERT_GE(keys::TagOfFace(k), 0) << k;
    EXPECT_EQ(CodesStoredBy(c.keys), c.codes) << Describe(c.keys);
  }
}

TEST(KeyDecoder, UnshiftedKeysProduceTheirCodes) {
  // The address is packed one decimal digit per half byte: 1 then 2 gives 0x12, meaning step 12,
  // not the value 12.
  ExpectProduced({
      {{"0"}, {0x00}},
      {{"1"}, {0x01}},
      {{"2"}, {0x02}},
      {{"3"}, {0x03}},
      {{"4"}, {0x04}},
      {{"5"}, {0x05}},
      {{"6"}, {0x06}},
      {{"7"}, {0x07}},
      {{"8"}, {0x08}},
      {{"9"}, {0x09}},
      {{"."}, {0x0A}},
      {{"/−/"}, {0x0B}},
      {{"ВП"}, {0x0C}},
      {{"СХ"}, {0x0D}},
      {{"В↑"}, {0x0E}},
      {{"+"}, {0x10}},
      {{"−"}, {0x11}},
      {{"×"}, {0x12}},
      {{"÷"}, {0x13}},
      {{"↔"}, {0x14}},
      {{"С/П"}, {0x50}},
      {{"В/О"}, {0x52}},
      // Jumps and calls take two address digits.
      {{"БП", "1", "2"}, {0x51, 0x12}},
      {{"ПП", "3", "4"}, {0x53, 0x34}},
  });
}

TEST(KeyDecoder, FShiftedKeysProduceTheirCodes) {
  ExpectProduced({
      {{"F", "7"}, {0x1C}},
      {{"F", "8"}, {0x1D}},
      {{"F", "9"}, {0x1E}},
      {{"F", "−"}, {0x21}},
      {{"F", "÷"}, {0x23}},
      {{"F", "4"}, {0x19}},
      {{"F", "5"}, {0x1A}},
      {{"F", "6"}, {0x1B}},
      {{"F", "+"}, {0x20}},
      {{"F", "×"}, {0x22}},
      {{"F", "1"}, {0x16}},
      {{"F", "2"}, {0x17}},
      {{"F", "3"}, {0x18}},
      {{"F", "↔"}, {0x24}},
      {{"F", "В↑"}, {0x0F}},
      {{"F", "0"}, {0x15}},
      {{"F", "."}, {0x25}},
      {{"F", "ШГ→", "1", "2"}, {0x5C, 0x12}},
      {{"F", "ШГ←", "1", "2"}, {0x5E, 0x12}},
      {{"F", "В/О", "1", "2"}, {0x59, 0x12}},
      {{"F", "С/П", "1", "2"}, {0x57, 0x12}},
      {{"F", "П→X", "1", "2"}, {0x5D, 0x12}},
      {{"F", "X→П", "1", "2"}, {0x5B, 0x12}},
      {{"F", "БП", "1", "2"}, {0x58, 0x12}},
      {{"F", "ПП", "1", "2"}, {0x5A, 0x12}},
      // F CF only cancels the shift.
      {{"F", "СХ", "7"}, {0x07}},
      // F or K while F is pending keeps F pending; K is not taken.
      {{"F", "F", "7"}, {0x1C}},
      {{"F", "K", "7"}, {0x1C}},
  });
}

// In the last row seven keys in turn leave K pending, F and K among them, and the closing 7 still
// gives 0x34, the same as K 7 alone.
TEST(KeyDecoder, KShiftedKeysProduceTheirCodes) {
  ExpectProduced({
      {{"K", "7"}, {0x34}},
      {{"K", "8"}, {0x35}},
      {{"K", "9"}, {0x36}},
      {{"K", "4"}, {0x31}},
      {{"K", "5"}, {0x32}},
      {{"K", "6"}, {0x33}},
      {{"K", "+"}, {0x26}},
      {{"K", "3"}, {0x2A}},
      {{"K", "↔"}, {0x30}},
      {{"K", "В↑"}, {0x3B}},
      {{"K", "0"}, {0x54}},
      {{"K", "."}, {0x37}},
      {{"K", "/−/"}, {0x38}},
      {{"K", "ВП"}, {0x39}},
      {{"K", "СХ"}, {0x3A}},
      // Indirect register operations: the register key follows.
      {{"K", "С/П", "5"}, {0x75}},
      {{"K", "БП", "5"}, {0x85}},
      {{"K", "В/О", "5"}, {0x95}},
      {{"K", "ПП", "5"}, {0xA5}},
      {{"K", "X→П", "5"}, {0xB5}},
      {{"K", "ШГ→", "5"}, {0xC5}},
      {{"K", "П→X", "5"}, {0xD5}},
      {{"K", "ШГ←", "5"}, {0xE5}},
      // Keys without a K meaning leave K pending.
      {{"K", "−", "÷", "×", "1", "2", "F", "K", "7"}, {0x34}},
  });
}

TEST(KeyDecoder, RegisterKeysNameRegistersZeroToE) {
  // The position in this list is the register number, which becomes the low half of the code. "В↑"
  // is number 14, so after X→П it gives 0x40 + 14 = 0x4E.
  const std::vector<const char*> register_keys = {"0", "1", "2", "3",   "4",  "5",  "6", "7",
                                                  "8", "9", ".", "/−/", "ВП", "СХ", "В↑"};
  for (int reg = 0; reg < 15; ++reg) {
    ExpectProduced({{{"X→П", register_keys[reg]}, {0x40 + reg}},
                    {{"П→X", register_keys[reg]}, {0x60 + reg}},
                    {{"K", "X→П", register_keys[reg]}, {0xB0 + reg}}});
  }
}

// While a register is awaited, a key that names none is dropped without setting a shift. In the
// second row K, +, ШГ→, С/П and БП vanish, then ВП names register 12 and completes 0x60 + 12 =
// 0x6C.
TEST(KeyDecoder, PendingRegisterIgnoresEveryOtherKey) {
  ExpectProduced({
      {{"X→П", "F", "5"}, {0x45}},
      {{"П→X", "K", "+", "ШГ→", "С/П", "БП", "ВП"}, {0x6C}},
  });
  TCalcEngine e;
  Press(e, {"X→П", "F", "K", "ШГ→"});
  // The pending value equals the high half of the code being built, 4 for 0x40 to 0x4E. Zero means
  // no register is awaited.
  EXPECT_EQ(e.RegOp, 4);
  EXPECT_EQ(e.FShift + e.KShift, 0);
  EXPECT_EQ(e.PC, 0) << "a step key waiting for a register does not move PC";
  Press(e, {"1"});
  EXPECT_EQ(e.RegOp, 0);
}

// The first digit replaces the address with digit * 16 and the second is added to it. "." counts
// as 10 in the first position, so ". 3" is 0xA3, step 103, but as 0 in the second. After address
// 0x45, "БП + 2" leaves 0x45 in place at the first position and adds 2, giving 0x47.
TEST(KeyDecoder, AddressDigits) {
  ExpectProduced({
      {{"БП", ".", "3"}, {0x51, 0xA3}},
      {{"БП", "3", "."}, {0x51, 0x30}},
      {{"БП", "0", "0"}, {0x51, 0x00}},
      {{"БП", "9", "9"}, {0x51, 0x99}},
      {{"F", "ПП", ".", "4"}, {0x5A, 0xA4}},
      // A non-digit first key uses up its position and keeps the last address assembled.
      {{"БП", "+", "2"}, {0x51, 0x02}},
      {{"БП", "4", "5", "БП", "+", "2"}, {0x51, 0x45, 0x51, 0x47}},
      // Shift and register keys are consumed as digit positions.
      {{"БП", "F", "K", "7"}, {0x51, 0x00, 0x07}},
      {{"БП", "X→П", "3", "7"}, {0x51, 0x03, 0x07}},
  });
}

TEST(KeyDecoder, ProgrammingModeKeysActWithoutStoring) {
  struct Case {
    std::vector<const char*> keys;
    int pc;
    int prog_mode;
  };
  const Case cases[] = {
      {{"F", "/−/"}, 3, 0},                   // F АВТ leaves programming mode
      {{"F", "ВП"}, 3, 1},                    // F ПРГ again stores nothing
      {{"ШГ→"}, 4, 1},      {{"ШГ←"}, 2, 1},  // step keys only move PC
      {{"F", "СХ"}, 3, 1},
  };
  for (const Case& c : cases) {
    TCalcEngine e;
    e.ProgMode = 1;
    // Starting at 3 leaves room to step either way, so a move cannot be hidden by the limit at
    // step 0.
    e.PC = 3;
    for (const char* k : c.keys) e.DecodeKey(keys::TagOfFace(k));
    EXPECT_EQ(e.PC, c.pc) << Describe(c.keys);
    EXPECT_EQ(e.ProgMode, c.prog_mode) << Describe(c.keys);
    for (auto cell : e.Prog) ASSERT_EQ(cell, 0) << Describe(c.keys);
  }
}

// After 1 and 2 PC is 2, ШГ← brings it to 1, and 3 replaces the 2 stored there and moves PC to 2
// again.
TEST(KeyDecoder, SteppingBackOverwritesACell) {
  TCalcEngine e;
  Press(e, {"F", "ВП", "1", "2", "ШГ←", "3"});
  EXPECT_EQ(e.ProgMode, 1);
  EXPECT_EQ(e.Prog[0], 0x01);
  EXPECT_EQ(e.Prog[1], 0x03);
  EXPECT_EQ(e.PC, 2);
  EXPECT_EQ(e.X, 0) << "nothing runs in programming mode";
}

// The result is held to 0..104 even when PC starts outside: -3 stepped forward gives 0, not -2.
// The INT_MAX and INT_MIN rows require the limit to be applied without first adding or subtracting
// 1, which would overflow.
TEST(KeyDecoder, StepKeysStayInsideProgramMemory) {
  const struct {
    int pc;
    const char* key;
    int expected;
  } cases[] = {
      {0, "ШГ→", 1},     {5, "ШГ←", 4},         {0, "ШГ←", 0},       {104, "ШГ→", 104},
      {103, "ШГ→", 104}, {105, "ШГ→", 104},     {105, "ШГ←", 104},   {-3, "ШГ→", 0},
      {-3, "ШГ←", 0},    {INT_MAX, "ШГ→", 104}, {INT_MIN, "ШГ←", 0},
  };
  for (int mode : {0, 1}) {
    for (const auto& c : cases) {
      TCalcEngine e;
      e.ProgMode = mode;
      e.PC = c.pc;
      Press(e, {c.key});
      EXPECT_EQ(e.PC, c.expected) << c.key << " from " << c.pc << " in mode " << mode;
    }
  }
}

TEST(KeyDecoder, ReturnKeyInAutomaticModeGoesToStepZero) {
  TCalcEngine e;
  e.PC = 57;
  // A nonzero return address tells a plain reset to 0 apart from a return through the stack.
  e.RetStack[0] = 20;
  Press(e, {"В/О"});
  EXPECT_EQ(e.PC, 0);
  EXPECT_EQ(e.RetStack[0], 20) << "the key does not pop the return stack";
}

TEST(KeyDecoder, SingleStepExecutesOneCellAndNeverRuns) {
  const struct {
    int pc;
    int code;
    int pc_after;
    double x_after;
  } cases[] = {
      {5, 0x07, 6, 7},                           // a digit
      {3, 0x50, 4, 0},                           // С/П: PC advances, no run starts
      {104, 0x04, 105, 4}, {105, 0x04, 105, 0},  // outside the memory: nothing runs, PC stays
      {-1, 0x04, -1, 0},
  };
  for (const auto& c : cases) {
    TCalcEngine e;
    // Every cell holds the code, so the rows with PC outside the memory show that no cell at all
    // is executed. From 104 the last cell still runs and leaves PC at 105, where a further single
    // step does nothing.
    for (auto& cell : e.Prog) cell = static_cast<int16_t>(c.code);
    e.PC = c.pc;
    Press(e, {"ПП"});
    EXPECT_EQ(e.PC, c.pc_after) << "from " << c.pc;
    EXPECT_EQ(e.X, c.x_after) << "from " << c.pc;
    EXPECT_EQ(e.Running, 0);
    EXPECT_EQ(e.AddrDigits, 0) << "automatic ПП awaits no address";
  }
}

TEST(KeyDecoder, KeyedJumpLandsOnItsAddress) {
  TCalcEngine e;
  Press(e, {"БП", "2", "3"});
  // The keyed byte is 0x23, and the jump reads its halves as decimal digits: 2 * 10 + 3 = 23.
  EXPECT_EQ(e.PC, 23);
  EXPECT_EQ(e.JumpState, 0);
  EXPECT_EQ(e.AddrDigits, 0);
}

TEST(KeyDecoder, RunStopDuringARunOnlyStopsIt) {
  TCalcEngine e;
  LoadProgram(e, {0x50}, 7);
  e.PC = 7;
  e.Running = 1;
  e.X = 5;
  // Copying the whole machine and changing Running alone makes any other effect of the key show up
  // as a difference.
  TCalcEngine expected = e;
  expected.Running = 0;
  Press(e, {"С/П"});
  EXPECT_EQ(MachineDifferences(expected, e), "") << "0x50 is not executed";
  Press(e, {"С/П"});
  EXPECT_EQ(e.Running, 1) << "a further С/П goes on from there";
  // Starting a run does not itself execute a step, so PC still points at the 0x50 cell.
  EXPECT_EQ(e.PC, 7);
}

TEST(KeyDecoder, ClearAloneLeavesARunGoing) {
  for (int tag = 0; tag < keys::Count; ++tag) {
    TCalcEngine e;
    e.Running = 1;
    // A nonzero X makes the clearing by СХ visible.
    e.X = 5;
    e.DecodeKey(tag);
    if (tag == keys::Clear) {
      EXPECT_EQ(e.Running, 1);
      EXPECT_EQ(e.X, 0);
    } else {
      EXPECT_EQ(e.Running, 0) << keys::Key(tag).Face.Standard;
    }
  }
}

TEST(KeyDecoder, EveryKeyClearsErrorAndMarksUnsavedThenRefreshes) {
  for (int tag = 0; tag < keys::Count; ++tag) {
    TCalcEngine e;
    e.X = 1;  // keeps ÷ and the like from setting a new error
    e.Y = 1;
    HookRecorder rec;
    rec.Wire(e);
    e.Error = 1;
    e.DecodeKey(tag);
    EXPECT_EQ(e.Error, 0) << keys::Key(tag).Face.Standard;
    // Exact equality also fixes the order and number of the hook calls. No shift is pending in a
    // fresh engine, so no "fill" is expected for any key.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"saved0", "refresh"}))
        << keys::Key(tag).Face.Standard;
  }
}

TEST(KeyDecoder, AnFShiftedKeyFillsTheIndicatorFirst) {
  TCalcEngine e;
  HookRecorder rec;
  rec.Wire(e);
  // The fill belongs to the key that completes F, not to F itself, and comes between the unsaved
  // mark and the refresh.
  Press(e, {"F", "7", "K", "7"});
  const std::vector<std::string> expected = {
      "saved0", "refresh",          // F
      "saved0", "fill", "refresh",  // F 7
      "saved0", "refresh",          // K
      "saved0", "refresh",          // K 7: no fill
  };
  EXPECT_EQ(rec.calls, expected);
}

TEST(KeyDecoder, ShiftsNeverPendTogether) {
  TCalcEngine e;
  Press(e, {"F", "K"});
  EXPECT_EQ(e.FShift, 1);
  EXPECT_EQ(e.KShift, 0);
  // СХ cancels the pending F, so K can now take effect, and the F after it is ignored. Whichever
  // shift is pending first keeps its place.
  Press(e, {"СХ", "K", "F"});
  EXPECT_EQ(e.FShift, 0);
  EXPECT_EQ(e.KShift, 1);
}

TEST(KeyDecoder, TagsOutsideTheKeyboardDoNothing) {
  for (int tag : {-1, 30, 31, 1000, INT_MIN, INT_MAX}) {
    TCalcEngine e;
    // These settings give an accepted key something to change: a pending F, an error to clear, a
    // run to stop and an address digit to take.
    e.FShift = 1;
    e.Error = 1;
    e.Running = 1;
    e.AddrDigits = 1;
    e.PC = 7;
    // The copy is taken before the hooks are wired, so it holds the state just ahead of the key
    // press.
    const TCalcEngine before = e;
    HookRecorder rec;
    rec.Wire(e);
    e.DecodeKey(tag);
    EXPECT_EQ(MachineDifferences(before, e), "") << tag;
    EXPECT_EQ(e.Error, 1) << tag;
    EXPECT_TRUE(rec.calls.empty()) << tag;
  }
}

}  // namespace
