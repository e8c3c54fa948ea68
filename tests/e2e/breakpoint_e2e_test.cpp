// A breakpoint set with the mouse in the real program's listing stops the run at its step, and
// С/П goes on from there.
#include <QFile>

#include "xvfb_program.h"

namespace {

using e2e::TState;

class BreakpointE2E : public e2e::XvfbProgramTest {
 protected:
  BreakpointE2E() : XvfbProgramTest("1280x800x24", false) {}

  // A double-click on the step number of a line, as a user makes it.
  bool DoubleClickStepNumber(int step) {
    const QStringList g = State().value("Geometry.ProgList").split(',');
    if (g.size() != 4) return false;
    const int x = g[0].toInt() + 8, y = g[1].toInt() + 2 + step * 18 + 9;
    return Tool({"mousemove", "--sync", "--window", window_, QString::number(x),
                 QString::number(y)}) &&
           Tool({"click", "--repeat", "2", "--delay", "80", "1"});
  }
};

TEST_F(BreakpointE2E, DoubleClickedStepStopsTheRun) {
  QFile program(dir_.filePath("add.qv"));
  ASSERT_TRUE(program.open(QIODevice::WriteOnly));
  program.write("[PROGRAM]\r\n1\r\ne\r\n2\r\n10\r\n50\r\n");  // 1 В↑ 2 + С/П
  program.close();
  StartProgram({"add.qv"});  // a load brings the memory tab forward
  ASSERT_TRUE(ClickOn("MenuButton"));
  ASSERT_TRUE(WaitForState(
      [](const TState& s) { return s.value("Menu") == "1" && s.value("Width") == "565"; }));

  // Line 3 of the listing, on its step number: lines are 18 pixels high inside a thin frame.
  const QStringList g = State().value("Geometry.ProgList").split(',');
  ASSERT_EQ(g.size(), 4);
  const int x = g[0].toInt() + 8, y = g[1].toInt() + 2 + 3 * 18 + 9;
  ASSERT_TRUE(
      Tool({"mousemove", "--sync", "--window", window_, QString::number(x), QString::number(y)}));
  ASSERT_TRUE(Tool({"click", "--repeat", "2", "--delay", "80", "1"}));
  ASSERT_TRUE(WaitForState([](const TState& s) { return s.value("Breakpoints") == "3"; }))
      << "breakpoints: " << State().value("Breakpoints").toStdString();

  ASSERT_TRUE(ClickOn("MainPanel", 4, 80));  // the calculator takes the PC keys again
  ASSERT_TRUE(Keys({"r", "t"}));             // В/О С/П
  EXPECT_TRUE(WaitForState([](const TState& s) {
    return s.value("Running") == "0" && s.value("PC") == "3" && s.value("X") == "2" &&
           s.value("RunStop") == "breakpoint";
  })) << "PC="
      << State().value("PC").toStdString() << " RunStop=" << State().value("RunStop").toStdString();

  ASSERT_TRUE(Keys({"t"}));
  EXPECT_TRUE(WaitForState([](const TState& s) {
    return s.value("Running") == "0" && s.value("PC") == "5" && s.value("X") == "3" &&
           s.value("RunStop") == "run-stop";
  })) << "PC="
      << State().value("PC").toStdString() << " X=" << State().value("X").toStdString();
}

// Setting a breakpoint while a run is stopped leaves the step counter where the run stopped:
// С/П goes on from there and stops at the new mark.
TEST_F(BreakpointE2E, BreakpointSetAtAStopLeavesTheStepCounter) {
  QFile program(dir_.filePath("add.qv"));
  ASSERT_TRUE(program.open(QIODevice::WriteOnly));
  program.write("[PROGRAM]\r\n1\r\ne\r\n2\r\n10\r\n50\r\n");  // 1 В↑ 2 + С/П
  program.close();
  StartProgram({"add.qv"});
  ASSERT_TRUE(ClickOn("MenuButton"));
  ASSERT_TRUE(WaitForState(
      [](const TState& s) { return s.value("Menu") == "1" && s.value("Width") == "565"; }));
  ASSERT_TRUE(DoubleClickStepNumber(2));
  ASSERT_TRUE(WaitForState([](const TState& s) { return s.value("Breakpoints") == "2"; }));
  EXPECT_EQ(State().value("PC"), "0") << "the double-click moved the step counter";

  ASSERT_TRUE(ClickOn("MainPanel", 4, 80));
  ASSERT_TRUE(Keys({"r", "t"}));  // В/О С/П
  ASSERT_TRUE(WaitForState([](const TState& s) {
    return s.value("Running") == "0" && s.value("PC") == "2" && s.value("RunStop") == "breakpoint";
  })) << "PC=" << State().value("PC").toStdString();

  ASSERT_TRUE(DoubleClickStepNumber(3));
  ASSERT_TRUE(WaitForState([](const TState& s) { return s.value("Breakpoints") == "2,3"; }));
  EXPECT_EQ(State().value("PC"), "2") << "the run's stop is kept";
  ASSERT_TRUE(ClickOn("MainPanel", 4, 80));
  ASSERT_TRUE(Keys({"t"}));
  EXPECT_TRUE(WaitForState([](const TState& s) {
    return s.value("Running") == "0" && s.value("PC") == "3" && s.value("X") == "2" &&
           s.value("RunStop") == "breakpoint";
  })) << "PC=" << State().value("PC").toStdString() << " X=" << State().value("X").toStdString()
      << " RunStop=" << State().value("RunStop").toStdString();
}

}  // namespace
