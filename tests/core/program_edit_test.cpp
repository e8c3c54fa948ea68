// Inserting and deleting steps: every kind of direct address follows its target, instructions
// stay whole, breakpoints move with their steps, indirect jumps are reported, pasted copies
// keep their own jumps inside themselves.
#include "program_edit.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "listing_glyphs.h"
#include "listing_text.h"
#include "opcodes.h"

namespace {

using namespace program_edit;

TProgram Program(std::initializer_list<int> codes) {
  TProgram p;
  int at = 0;
  for (int c : codes) p.Cells[size_t(at++)] = int16_t(c);
  return p;
}

// The cells up to the last one not 00, as "01 51 06".
std::string Codes(const TProgram& p) {
  int last = Steps - 1;
  while (last >= 0 && p.Cells[size_t(last)] == 0) --last;
  std::string out;
  for (int i = 0; i <= last; ++i) out += (i ? " " : "") + listing::HexText(p.Cells[size_t(i)]);
  return out;
}

// 1 БП 05 + − × С/П: the jump at 01 names step 05 (×).
const std::initializer_list<int> kJump = {0x01, 0x51, 0x05, 0x10, 0x11, 0x12, 0x50};

struct TCase {
  const char* what;
  bool insert;
  int first;
  int last;  // deletions only
  const char* expected;
  int editFirst;
  int editCount;
};

class EditTable : public ::testing::TestWithParam<TCase> {};

TEST_P(EditTable, MovesStepsAndTheJumpFollowsItsTarget) {
  const TCase& c = GetParam();
  TProgram p = Program(kJump);
  const TEditResult r = c.insert ? InsertSteps(p, c.first) : DeleteSteps(p, c.first, c.last);
  EXPECT_EQ(Codes(p), c.expected);
  EXPECT_EQ(r.First, c.editFirst);
  EXPECT_EQ(r.Count, c.editCount);
  EXPECT_FALSE(r.Lost);
  EXPECT_TRUE(r.Indirect.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, EditTable,
    ::testing::Values(
        TCase{"insert at the first step", true, 0, 0, "54 01 51 06 10 11 12 50", 0, 1},
        TCase{"insert on the jump's code", true, 1, 0, "01 54 51 06 10 11 12 50", 1, 1},
        TCase{"insert on the address byte goes before its jump", true, 2, 0,
              "01 54 51 06 10 11 12 50", 1, 1},
        TCase{"insert before the target", true, 4, 0, "01 51 06 10 54 11 12 50", 4, 1},
        TCase{"insert on the target: the jump still reaches ×", true, 5, 0,
              "01 51 06 10 11 54 12 50", 5, 1},
        TCase{"insert after the target", true, 6, 0, "01 51 05 10 11 12 54 50", 6, 1},
        TCase{"insert at the last step", true, 104, 0,
              "01 51 05 10 11 12 50 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
              "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
              "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
              "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 54",
              104, 1},
        TCase{"delete the first step", false, 0, 0, "51 04 10 11 12 50", 0, 1},
        TCase{"delete before the target", false, 3, 3, "01 51 04 11 12 50", 3, 1},
        TCase{"delete the target: the jump lands on the step in its place", false, 5, 5,
              "01 51 05 10 11 50", 5, 1},
        TCase{"delete after the target", false, 6, 6, "01 51 05 10 11 12", 6, 1},
        TCase{"delete a range holding the target", false, 4, 5, "01 51 04 10 50", 4, 2},
        TCase{"delete the jump's code takes its address", false, 1, 1, "01 10 11 12 50", 1, 2},
        TCase{"delete the address byte takes its code", false, 2, 2, "01 10 11 12 50", 1, 2},
        TCase{"delete to the last step", false, 6, 104, "01 51 05 10 11 12", 6, 99},
        TCase{"delete the last step", false, 104, 104, "01 51 05 10 11 12 50", 104, 1}),
    [](const ::testing::TestParamInfo<TCase>& info) {
      std::string name;
      for (const char* c = info.param.what; *c; ++c)
        name += (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') ? *c : '_';
      return name;
    });

TEST(ProgramEdit, EveryKindOfDirectAddressFollowsItsTarget) {
  // БП, ПП, x≠0, x≥0, x<0, x=0 and the loops L0..L3: the codes the opcode table gives an address.
  std::vector<int> addressCodes;
  for (int code = 0; code <= 0xFF; ++code)
    if (OperandOf(code) == TOperand::Address) addressCodes.push_back(code);
  ASSERT_EQ(addressCodes, (std::vector<int>{0x51, 0x53, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D,
                                            0x5E}));
  for (int code : addressCodes) {
    SCOPED_TRACE(listing::HexText(code));
    const std::string c = listing::HexText(code);
    TProgram p = Program({0x10, code, 0x04, 0x11, 0x12});
    InsertSteps(p, 0);
    EXPECT_EQ(Codes(p), "54 10 " + c + " 05 11 12");
    DeleteSteps(p, 4, 4);  // the − just before the target
    EXPECT_EQ(Codes(p), "54 10 " + c + " 04 12");
    DeleteSteps(p, 0, 0);
    EXPECT_EQ(Codes(p), "10 " + c + " 03 12");
  }
}

TEST(ProgramEdit, TargetsBeforeTheEditStayAndFarTargetsUseTwoDigits) {
  // БП 00 at 10 stays; БП 99 moves to step 100, written as A0; a jump to 104 pushed off the
  // end names 105 (A5); a code read as the address byte of a jump stays an address.
  TProgram p;
  p.Cells[10] = 0x51;
  p.Cells[11] = 0x00;
  p.Cells[20] = 0x53;
  p.Cells[21] = 0x99;
  p.Cells[30] = 0x5E;
  p.Cells[31] = 0xA4;
  p.Cells[40] = 0x51;
  p.Cells[41] = 0x51;  // БП 51
  p.Cells[42] = 0x12;
  InsertSteps(p, 5);
  EXPECT_EQ(p.Cells[12], 0x00);
  EXPECT_EQ(p.Cells[22], 0xA0);
  EXPECT_EQ(p.Cells[32], 0xA5);
  EXPECT_EQ(p.Cells[42], 0x52);
  EXPECT_EQ(p.Cells[43], 0x12);  // a code, not the address of the БП 51 before it
}

TEST(ProgramEdit, IndirectTransfersAreReportedNotChanged) {
  // K БП 1, K ПП 2 and K x≠0 / K x≥0 / K x<0 / K x=0 3; BП 80 is a direct jump whose address
  // byte happens to be the code of K БП 0; K П→X 4 is indirect but no transfer.
  TProgram p = Program({0x81, 0xA2, 0x73, 0x93, 0xC3, 0xE3, 0x51, 0x80, 0xD4});
  const TEditResult r = InsertSteps(p, 0);
  EXPECT_EQ(Codes(p), "54 81 A2 73 93 C3 E3 51 81 D4");
  EXPECT_EQ(r.Indirect, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(IndirectReportText({40}), "шаг 40: косвенный переход, адрес не изменён");
  EXPECT_EQ(IndirectReportText({5, 40}),
            "шаг 05: косвенный переход, адрес не изменён\n"
            "шаг 40: косвенный переход, адрес не изменён");
  EXPECT_EQ(DeleteSteps(p, 1, 1).Indirect, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(ProgramEdit, BreakpointsMoveWithTheirSteps) {
  TProgram p = Program(kJump);
  p.Breakpoints[3] = p.Breakpoints[5] = p.Breakpoints[104] = true;
  InsertSteps(p, 4);
  EXPECT_EQ(p.Breakpoints, TMarks().set(3).set(6));  // 104 fell off
  DeleteSteps(p, 3, 3);
  EXPECT_EQ(p.Breakpoints, TMarks().set(5));
}

TEST(ProgramEdit, InsertTellsWhenTheLastStepIsLost) {
  TProgram p = Program(kJump);
  EXPECT_FALSE(InsertLoses(p.Cells.data(), 1));
  p.Cells[104] = 0x50;
  EXPECT_TRUE(InsertLoses(p.Cells.data(), 1));
  EXPECT_FALSE(InsertLoses(p.Cells.data(), 0));
  p.Cells[104] = 0;
  p.Cells[102] = 0x10;
  EXPECT_FALSE(InsertLoses(p.Cells.data(), 2));
  EXPECT_TRUE(InsertLoses(p.Cells.data(), 3));
  const TEditResult r = InsertSteps(p, 0, nullptr, 3);
  EXPECT_TRUE(r.Lost);
  EXPECT_EQ(p.Cells[104], 0);  // the + from step 102 is gone
  EXPECT_EQ(p.Cells[5], 0x08);
  EXPECT_EQ(p.Cells[9], 0x50);
}

TEST(ProgramEdit, InsertedStepIsTheNoOperationOfTheOpcodeTable) {
  EXPECT_EQ(ops::HandlerFor(NopCode), nullptr);
  EXPECT_EQ(OperandOf(NopCode), TOperand::None);
  EXPECT_EQ(CodeSpelling(NopCode, false, keys::Notation::Standard), "K НОП");
}

TEST(ProgramEdit, PastedCopyKeepsItsOwnJumpsAndFollowsTheProgram) {
  // Copied from steps 10..14: +, a loop L0 back to 10 and a call ПП 50 into the program; pasted
  // before step 03 of a program whose own ПП 50 names step 50 too.
  const int16_t copied[] = {0x10, 0x5D, 0x10, 0x53, 0x50};
  TProgram p = Program({0x01, 0x02, 0x03, 0x53, 0x50});
  const TEditResult r = InsertSteps(p, 3, copied, 5, 10);
  EXPECT_EQ(r.First, 3);
  EXPECT_EQ(r.Count, 5);
  EXPECT_EQ(Codes(p), "01 02 03 10 5D 03 53 55 53 55");
}

}  // namespace
