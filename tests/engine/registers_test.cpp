// Stores and recalls, direct and indirect, and the register modification of the indirect codes.
#include <cmath>
#include <limits>

#include "engine_test_util.h"

namespace {

// NaN compares unequal even to itself, so a table row that expects it is checked with std::isnan,
// not EXPECT_EQ.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Gives every register a value of its own so that a write to the wrong one shows.
void NumberRegisters(TCalcEngine& e) {
  for (int i = 0; i < TCalcEngine::RegCount; ++i) e.Reg[i] = 100 + i;
}

// The low digit of the code picks the register, so 0x40 + n stores X into register n. Entry starts
// at state 3 so that the -1 afterwards proves the store closed it, while Y and X1 must stay
// untouched.
TEST(Registers, StoreWritesOnlyItsRegister) {
  for (int n = 0; n < TCalcEngine::RegCount; ++n) {
    TCalcEngine e;
    NumberRegisters(e);
    e.X = -2.5;
    e.Y = 1;
    e.X1 = 9;
    e.EntryState = 3;
    e.Execute(0x40 + n);
    for (int i = 0; i < TCalcEngine::RegCount; ++i)
      EXPECT_EQ(e.Reg[i], i == n ? -2.5 : 100 + i) << "store " << n << ", register " << i;
    EXPECT_EQ(e.X, -2.5);
    EXPECT_EQ(e.Y, 1);
    EXPECT_EQ(e.X1, 9);
    EXPECT_EQ(e.EntryState, -1);
  }
}

// A store re-renders X, so digits keyed with leading zeros show as the number they are.
TEST(Registers, StoreEndsTheEntryAndRendersX) {
  TCalcEngine e;
  Press(e, {"0", "0", "5"});
  e.Execute(0x42);
  EXPECT_EQ(DisplayText(e), "5._______|___");
  Press(e, {"7"});
  // Because the store ended the entry, 7 starts a new number and lifts the 5 into Y. With the
  // entry still open, the digit would have been added to the old number.
  EXPECT_EQ(e.X, 7);
  EXPECT_EQ(e.Y, 5);
}

// A recall pushes the stack up by one: old X goes to Y, Y to Z, Z to T, and the old T of 4 is
// lost. X1 is no part of this lift.
TEST(Registers, RecallLiftsTheStackAndKeepsX1) {
  for (int n = 0; n < TCalcEngine::RegCount; ++n) {
    TCalcEngine e;
    NumberRegisters(e);
    e.X = 1;
    e.Y = 2;
    e.Z = 3;
    e.T = 4;
    e.X1 = 9;
    e.Execute(0x60 + n);
    EXPECT_EQ(e.X, 100 + n);
    EXPECT_EQ(e.Y, 1);
    EXPECT_EQ(e.Z, 2);
    EXPECT_EQ(e.T, 3);
    EXPECT_EQ(e.X1, 9);
    EXPECT_EQ(e.EntryState, -1);
    EXPECT_EQ(e.Reg[n], 100 + n);
  }
}

// The error flag reports only that the number does not fit the display. The recall still
// completes, and X holds the full 2e100.
TEST(Registers, RecallOfAValueTooLargeToShowSetsError) {
  TCalcEngine e;
  e.Reg[3] = 2e100;
  e.Execute(0x63);
  EXPECT_EQ(e.Error, 1);
  EXPECT_EQ(e.X, 2e100);
}

// Registers 0 to 3 count down by one, 4 to 6 count up, and 7 to 14 keep their count; all are
// rounded down, not toward zero. So -2.5 in register 3 goes to -3.5 and ends as -4, and 19.7 in
// register 4 goes to 20.7 and ends as 20.
TEST(Registers, PreModify) {
  const struct {
    int n;
    double before, after;
  } cases[] = {
      {0, 30, 29},  {0, 19.7, 18}, {3, -2.5, -4}, {1, 0, -1},   {4, 19.7, 20},   {5, 0, 1},
      {6, -0.5, 0}, {7, 3.9, 3},   {9, -1.2, -2}, {10, 5.5, 5}, {14, 14.99, 14}, {8, 1e20, 1e20},
  };
  for (const auto& c : cases) {
    TCalcEngine e;
    NumberRegisters(e);
    e.Reg[c.n] = c.before;
    e.PreModify(c.n);
    for (int i = 0; i < TCalcEngine::RegCount; ++i)
      EXPECT_EQ(e.Reg[i], i == c.n ? c.after : 100 + i)
          << "register " << c.n << " from " << c.before << ", looking at " << i;
  }
}

TEST(Registers, PreModifyOfNoRegisterDoesNothing) {
  TCalcEngine e;
  NumberRegisters(e);
  const TCalcEngine before = e;
  for (int n : {-1, 15, 1000}) e.PreModify(n);
  EXPECT_EQ(MachineDifferences(before, e), "");
}

// The modified pointer and the target are listed apart because the modification stays even when no
// register is named: register 4 holding 14 becomes 15, and X is stored nowhere.
struct IndirectStoreCase {
  const char* name;
  int n;           // register holding the index
  double pointer;  // its value before the code
  double after;    // its value after the modification
  int target;      // register that receives X, or -1
};

TEST(Registers, IndirectStore) {
  const IndirectStoreCase cases[] = {
      {"7 holding 3.9 stores into 3", 7, 3.9, 3, 3},
      {"9 holding 14.9 stores into e", 9, 14.9, 14, 14},
      {"0 holding 1 counts down to 0", 0, 1, 0, 0},
      {"4 holding 13 counts up to e", 4, 13, 14, 14},
      {"a holding itself", 10, 10, 10, 10},
      {"8 holding 20 stores nowhere", 8, 20, 20, -1},
      {"4 holding 14 counts up past e", 4, 14, 15, -1},
      {"0 holding 0 counts down below 0", 0, 0, -1, -1},
      {"7 holding -0.5 floors below 0", 7, -0.5, -1, -1},
      {"7 holding NaN", 7, kNaN, kNaN, -1},
      {"7 holding infinity", 7, kInf, kInf, -1},
      {"7 holding a huge value", 7, 1e300, 1e300, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TCalcEngine e;
    NumberRegisters(e);
    e.Reg[c.n] = c.pointer;
    e.X = -7.25;
    e.Y = 2;
    e.EntryState = 4;
    e.Execute(0xB0 + c.n);
    for (int i = 0; i < TCalcEngine::RegCount; ++i) {
      // The target is tested before the pointer register because they can be the same one.
      // Register 0 holding 1 counts down to 0 and then receives X, so it ends as -7.25 and the
      // modified value is gone.
      if (i == c.target)
        EXPECT_EQ(e.Reg[i], -7.25) << i;
      else if (i == c.n && std::isnan(c.after))
        EXPECT_TRUE(std::isnan(e.Reg[i]));
      else if (i == c.n)
        EXPECT_EQ(e.Reg[i], c.after);
      else
        EXPECT_EQ(e.Reg[i], 100 + i) << i;
    }
    EXPECT_EQ(e.X, -7.25);
    EXPECT_EQ(e.Y, 2);
    EXPECT_EQ(e.EntryState, -1);
  }
}

struct IndirectRecallCase {
  const char* name;
  int n;
  double pointer;
  int source;  // register recalled into X, or -1 (X stays)
};

// The stack lifts whether or not a register is recalled.
TEST(Registers, IndirectRecall) {
  const IndirectRecallCase cases[] = {
      {"9 holding 2", 9, 2, 2},
      {"1 holding 3.5 counts down to 2", 1, 3.5, 2},
      {"6 holding 8 counts up to 9", 6, 8, 9},
      {"e holding 0", 14, 0, 0},
      {"9 holding 20 is no register", 9, 20, -1},
      {"2 holding 0 counts below 0", 2, 0, -1},
      {"9 holding NaN", 9, kNaN, -1},
      {"9 holding minus infinity", 9, -kInf, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TCalcEngine e;
    NumberRegisters(e);
    e.Reg[c.n] = c.pointer;
    e.X = 1;
    e.Y = 2;
    e.Z = 3;
    e.T = 4;
    e.X1 = 8;
    e.EntryState = 2;
    e.Execute(0xD0 + c.n);
    // No case recalls its own pointer register, so the source still holds 100 plus its number.
    // Without a source X stays 1, and the lift leaves that 1 in Y as well.
    EXPECT_EQ(e.X, c.source >= 0 ? 100 + c.source : 1);
    EXPECT_EQ(e.Y, 1);
    EXPECT_EQ(e.Z, 2);
    EXPECT_EQ(e.T, 3);
    EXPECT_EQ(e.X1, 8);
    EXPECT_EQ(e.EntryState, -1);
    if (c.source >= 0) {
      EXPECT_EQ(DisplayText(e), std::to_string(100 + c.source) + "._____|___");
    }
  }
}

}  // namespace
