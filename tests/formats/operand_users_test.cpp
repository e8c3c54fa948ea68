// The listing's writer and reader and the breakpoints take what follows a code from the opcode
// table (OperandOf), for every code 0x00..0xFF: an address code owns the next cell, which the
// listing writes as an address, reads as one and never lets a breakpoint stand on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "calc_engine.h"
#include "indicator_driver.h"
#include "listing_text.h"
#include "opcodes.h"
#include "run_control.h"

namespace {

bool TakesAddress(int code) { return OperandOf(code) == TOperand::Address; }

TEST(OperandUsers, NoBreakpointOnTheCellAfterAnAddressCode) {
  for (int code = 0x00; code <= 0xFF; ++code) {
    TCalcEngine engine;
    TIndicatorDriver driver(engine);
    TRunControl run(engine, driver);
    engine.Prog[40] = int16_t(code);
    EXPECT_TRUE(run.CanBreakAt(40)) << std::hex << code;
    EXPECT_EQ(run.CanBreakAt(41), !TakesAddress(code)) << std::hex << code;
    EXPECT_EQ(run.Set(41, true), !TakesAddress(code)) << std::hex << code;
    EXPECT_EQ(run.Has(41), !TakesAddress(code)) << std::hex << code;
  }
}

TEST(OperandUsers, TheWriterKeepsAnAddressCodeWithItsCell) {
  for (int code = 0x01; code <= 0xFF; ++code) {
    int16_t prog[TCalcEngine::ProgSize] = {};
    prog[0] = int16_t(code);
    prog[2] = 0x23;  // read as the step 2 code, never as an address
    const std::string text = ExportListing(prog, {}, keys::Notation::Standard);
    const std::string second = TakesAddress(code) ? "01  00  00\n" : "01  00  0\n";
    EXPECT_NE(text.find(second), std::string::npos) << std::hex << code << "\n" << text;
    EXPECT_NE(text.find("02  23  F 1/x\n"), std::string::npos) << std::hex << code << "\n" << text;

    // At the end of the program the address cell is written too, so that the step is whole.
    prog[2] = 0;
    const std::string last = ExportListing(prog, {}, keys::Notation::Standard);
    EXPECT_EQ(std::count(last.begin(), last.end(), '\n'), TakesAddress(code) ? 2 : 1)
        << std::hex << code << "\n" << last;
  }
}

TEST(OperandUsers, TheReaderTakesTheCellAfterAnAddressCodeAsItsAddress) {
  for (int code = 0x00; code <= 0xFF; ++code) {
    SCOPED_TRACE(testing::Message() << "code " << std::hex << code);
    char line[16];
    std::snprintf(line, sizeof line, "00  %02X\n", code);
    // Alone, an address code still waits for its address.
    const TListingImport alone = ImportListing(line);
    EXPECT_EQ(alone.Ok, !TakesAddress(code));
    if (!alone.Ok) {
      EXPECT_EQ(ListingExpectedText(alone.Error, TLanguage::English), "an address: two digits 00-99 or A0-A4");
    }
    // "23" as the names of code 23 is an address cell's spelling, and nothing else's.
    const TListingImport withCell = ImportListing(std::string(line) + "01  23  23\n");
    EXPECT_EQ(withCell.Ok, TakesAddress(code));
    if (withCell.Ok) {
      EXPECT_EQ(withCell.Listing.Prog[0], code);
      EXPECT_EQ(withCell.Listing.Prog[1], 0x23);
    }
  }
}

}  // namespace
