// The result operations, the stack codes and the four arithmetic operations.
#include <cmath>

#include "engine_test_util.h"

namespace {

// Members stand in stack order, so a brace list such as {3, 6, 7, 8} reads X = 3, Y = 6, Z = 7, T
// = 8.
struct Stack {
  double x, y, z, t;
};

// Writes the registers directly: X1, EntryState and the display keep what they held, so a test
// that depends on them sets them itself.
void SetStack(TCalcEngine& e, Stack s) {
  e.X = s.x;
  e.Y = s.y;
  e.Z = s.z;
  e.T = s.t;
}

// Compares exactly, without a tolerance, so expected values must be the very doubles the engine
// yields.
void ExpectStack(const TCalcEngine& e, Stack s) {
  EXPECT_EQ(e.X, s.x);
  EXPECT_EQ(e.Y, s.y);
  EXPECT_EQ(e.Z, s.z);
  EXPECT_EQ(e.T, s.t);
}

// Holds only the new X; the rest of the expected stack is worked out from `before`.
struct BinaryCase {
  const char* name;
  int code;
  Stack before;
  double result;
};

// Every two-operand operation saves X in X1, drops the stack (T stays) and ends the entry.
TEST(Arithmetic, BinaryOperationsDropTheStack) {
  const BinaryCase cases[] = {
      {"add", 0x10, {3, 6, 7, 8}, 9},
      {"subtract takes Y - X", 0x11, {3, 6, 7, 8}, 3},
      {"multiply", 0x12, {3, 6, 7, 8}, 18},
      {"divide takes Y / X", 0x13, {3, 6, 7, 8}, 2},
      {"divide to a fraction", 0x13, {4, 1, 7, 8}, 0.25},
      {"max picks X", 0x36, {5, 2, 7, 8}, 5},
      {"max picks Y", 0x36, {2, 5, 7, 8}, 5},
      {"max of equal values", 0x36, {-1, -1, 7, 8}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TCalcEngine e;
    SetStack(e, c.before);
    // Neither 99 nor 3 is an expected outcome, so the checks below pass only if the operation
    // wrote both fields.
    e.X1 = 99;
    e.EntryState = 3;
    e.Execute(c.code);
    // For the add case {3, 6, 7, 8} becomes {9, 7, 8, 8}: Z drops to Y, T drops to Z and T stays.
    ExpectStack(e, {c.result, c.before.z, c.before.t, c.before.t});
    EXPECT_EQ(e.X1, c.before.x);
    EXPECT_EQ(e.EntryState, -1);
    EXPECT_EQ(e.Error, 0);
  }
}

TEST(Arithmetic, ResultsAreRenderedIntoTheDisplay) {
  TCalcEngine e;
  SetStack(e, {0.5, 12, 0, 0});
  e.Execute(0x10);
  EXPECT_EQ(DisplayText(e), "12.5_____|___");
  e.SetUnaryResult(0.5);
  EXPECT_EQ(DisplayText(e), "5._______|-01");
  // 12.5 is the sum that the 0.5 replaced, so a unary result saves the old X too.
  EXPECT_EQ(e.X1, 12.5);
}

// F В↑ lifts the result to Y and brings back the last operand: 8 ÷ 2 leaves 4, then X = 2 and Y =
// 4.
TEST(Arithmetic, KeyedSubtractionAndDivisionThenLastX) {
  struct Case {
    std::initializer_list<const char*> keys;
    double x, y;
  };
  const Case cases[] = {
      {{"6", "В↑", "3", "−"}, 3, 0},
      {{"6", "В↑", "3", "÷"}, 2, 0},
      {{"6", "В↑", "3", "−", "F", "В↑"}, 3, 3},
      {{"8", "В↑", "2", "÷", "F", "В↑"}, 2, 4},
  };
  for (const auto& c : cases) {
    TCalcEngine e;
    Press(e, c.keys);
    EXPECT_EQ(e.X, c.x);
    EXPECT_EQ(e.Y, c.y);
  }
}

TEST(Arithmetic, DivisionByZeroChangesNothingButError) {
  for (double y : {5.0, 0.0, -1.0}) {
    TCalcEngine e;
    SetStack(e, {0, y, 2, 3});
    e.X1 = 4;
    e.EntryState = 2;
    // Renders X = 0 first, so the snapshot is taken with the display already matching the
    // register.
    e.XToDisplay();
    const TCalcEngine before = e;
    e.Execute(0x13);
    EXPECT_EQ(e.Error, 1);
    EXPECT_EQ(MachineDifferences(before, e), "") << "Y = " << y;
  }
}

TEST(Arithmetic, OverflowCompletesTheOperationAndSetsError) {
  TCalcEngine e;
  SetStack(e, {10, 1e99, 7, 8});
  e.Execute(0x12);
  EXPECT_EQ(e.Error, 1);
  EXPECT_EQ(e.X, 1e100);
  EXPECT_EQ(e.X1, 10);
  EXPECT_EQ(e.Y, 7);
  // Later operations work on the stored value.
  e.Error = 0;
  // Cleared by hand, so the zero checked at the end shows that the division raised no error
  // itself.
  e.Y = 1e99;
  e.Execute(0x13);  // Y / X
  EXPECT_DOUBLE_EQ(e.X, 0.1);
  EXPECT_EQ(e.Error, 0);
}

// The product 1e-110 is well within a double's range, so the zero comes from the engine and not
// from floating-point underflow.
TEST(Arithmetic, TinyResultsBecomeZero) {
  TCalcEngine e;
  SetStack(e, {1e-60, 1e-50, 0, 0});
  e.Execute(0x12);
  EXPECT_EQ(e.X, 0);
  EXPECT_EQ(e.Error, 0);
}

TEST(Stack, EnterLiftsAndStartsAFreshEntry) {
  TCalcEngine e;
  SetStack(e, {1, 2, 3, 4});
  e.X1 = 9;
  e.EntryState = -1;
  e.Execute(0x0E);
  ExpectStack(e, {1, 1, 2, 3});
  EXPECT_EQ(e.X1, 9);
  // Enter leaves 0 here, unlike the -1 that the two-operand operations and the swap leave.
  EXPECT_EQ(e.EntryState, 0);
  EXPECT_EQ(DisplayText(e), "1._______|___");
}

TEST(Stack, SwapSavesXAndEndsTheEntry) {
  TCalcEngine e;
  SetStack(e, {1, 2, 3, 4});
  e.EntryState = 2;
  e.Execute(0x14);
  ExpectStack(e, {2, 1, 3, 4});
  EXPECT_EQ(e.X1, 1);
  EXPECT_EQ(e.EntryState, -1);
  EXPECT_EQ(DisplayText(e), "2._______|___");
}

TEST(Stack, FourRotationsRestoreTheStackAndLeaveTheOldTInX1) {
  TCalcEngine e;
  SetStack(e, {1, 2, 3, 4});
  e.EntryState = 5;
  e.Execute(0x25);
  ExpectStack(e, {2, 3, 4, 1});
  EXPECT_EQ(e.X1, 1);
  EXPECT_EQ(DisplayText(e), "2._______|___");
  for (int i = 0; i < 3; ++i) e.Execute(0x25);
  ExpectStack(e, {1, 2, 3, 4});
  // Each rotation saves the X it moves away, 1, 2, 3 and then 4, so the last one leaves the
  // original T.
  EXPECT_EQ(e.X1, 4);
  EXPECT_EQ(e.EntryState, 5);
}

TEST(Stack, LastXLiftsAndBringsBackX1) {
  TCalcEngine e;
  SetStack(e, {1, 2, 3, 4});
  e.X1 = 7;
  e.EntryState = 4;
  e.Execute(0x0F);
  ExpectStack(e, {7, 1, 2, 3});
  // X1 is copied, not exchanged with X, so it could be recalled again.
  EXPECT_EQ(e.X1, 7);
  EXPECT_EQ(e.EntryState, 4);
  EXPECT_EQ(DisplayText(e), "7._______|___");
  EXPECT_EQ(e.Error, 0);
}

// X is rendered before X1 replaces it, so an X too large to show raises the error word.
TEST(Stack, LastXRendersTheXItReplaces) {
  TCalcEngine e;
  SetStack(e, {1e100, 2, 3, 4});
  e.X1 = 5;
  e.Execute(0x0F);
  EXPECT_EQ(e.Error, 1);
  // The error does not stop the operation: the lift completes and the oversized value moves to Y
  // intact.
  ExpectStack(e, {5, 1e100, 2, 3});
}

}  // namespace
