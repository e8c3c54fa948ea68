// Twelve plain cells, an engine and a driver wired as the window wires them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "calc_engine.h"
#include "indicator_driver.h"
#include "seg_cell.h"

namespace indicator_test {

// What the digits look like on a cell.
constexpr TIndiSegments kDigit[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
constexpr TIndiSegments kMinus = segG;
constexpr TIndiSegments kE = segA | segD | segE | segF | segG;
constexpr TIndiSegments kGe = segA | segE | segF;
constexpr TIndiSegments kL = segD | segE | segF;
constexpr TIndiSegments kC = segA | segD | segE | segF;
constexpr TIndiSegments kF = segA | segE | segF | segG;
constexpr TIndiSegments kAltA = segA | segB | segC | segE | segF | segG;
constexpr TIndiSegments kAltB = segC | segD | segE | segF | segG;
constexpr TIndiSegments kAltD = segB | segC | segD | segE | segG;
constexpr int8_t _ = symbols::Blank;  // blank cell in a display register

using Shown = std::array<TIndiSegments, 12>;

class DriverFixture : public testing::Test {
 protected:
  DriverFixture() : driver(engine) {
    for (size_t i = 0; i < cells.size(); ++i) pointers[i] = &cells[i];
  }

  void AttachCells() { driver.Attach(pointers); }

  // What each cell draws: the lit segments that exist.
  Shown Visible() const {
    Shown s{};
    for (size_t i = 0; i < cells.size(); ++i)
      s[i] = static_cast<TIndiSegments>(cells[i].OnSegments() & cells[i].ExSegments());
    return s;
  }

  void SetDigits(std::initializer_list<int8_t> digits, int dec_pos) {
    size_t i = 0;
    for (int8_t d : digits) engine.Digits[i++] = d;
    engine.DecPos = dec_pos;
  }

  TCalcEngine engine;
  std::array<SegmentCell, 12> cells;
  TIndicatorDriver::Cells pointers{};
  TIndicatorDriver driver;
};

inline std::string Describe(const Shown& s) {
  std::string out;
  char buf[8];
  for (TIndiSegments v : s) {
    std::snprintf(buf, sizeof buf, "%02X ", v);
    out += buf;
  }
  return out;
}

}  // namespace indicator_test
