// Where the keys go, end to end: after Open, after a click on the listing and after an edit of
// a memory field ended with Escape, what the user types keys the calculator.
#include <QFile>

#include "xvfb_program.h"

namespace {

using e2e::TState;

class FocusE2E : public e2e::XvfbProgramTest {
 protected:
  FocusE2E() : XvfbProgramTest("1280x800x24", false) {}
};

TEST_F(FocusE2E, KeysReachTheCalculatorAfterOpenAListingClickAndAnEndedEdit) {
  QFile program(dir_.filePath("A.qv"));
  ASSERT_TRUE(program.open(QIODevice::WriteOnly));
  program.write("[PROGRAM]\r\n1\r\ne\r\n2\r\n10\r\n50\r\n");  // 1 В↑ 2 + С/П
  program.close();
  StartProgram();
  ASSERT_TRUE(ClickOn("MenuButton"));
  ASSERT_TRUE(WaitForState(
      [](const TState& s) { return s.value("Menu") == "1" && s.value("Geometry.File:A.qv") != ""; }));
  ASSERT_TRUE(ClickOn("File:A.qv"));
  ASSERT_TRUE(ClickOn("OpenButt"));
  ASSERT_TRUE(WaitForState([&](const TState& s) {
    return s.value("CurFile") == dir_.filePath("A.qv") && s.value("Page") == "MemoTab";
  }));

  // 5 В↑ 3 +: the calculator adds, nothing is typed into a field.
  ASSERT_TRUE(Keys({"5", "Return", "3", "KP_Add"}));
  EXPECT_TRUE(WaitForState([](const TState& s) { return s.value("X") == "8"; }))
      << "X=" << State().value("X").toStdString() << " focus "
      << State().value("Focus").toStdString() << " T field «"
      << State().value("EditTText").toStdString() << "»";

  // A click on a line of the listing chooses its step and leaves the keys to the calculator.
  const QStringList g = State().value("Geometry.ProgList").split(',');
  ASSERT_EQ(g.size(), 4);
  ASSERT_TRUE(ClickOn("ProgList", 80, 2 + 3 * 18 + 9));
  ASSERT_TRUE(WaitForState([](const TState& s) { return s.value("PC") == "3"; }));
  ASSERT_TRUE(Keys({"BackSpace", "2"}));  // СХ 2
  EXPECT_TRUE(WaitForState([](const TState& s) { return s.value("X") == "2"; }))
      << "X=" << State().value("X").toStdString() << " focus "
      << State().value("Focus").toStdString();

  // A memory field takes keys while it is edited; Escape ends the edit, the field shows its
  // value again and the keys go back to the calculator.
  const QString t = State().value("EditTText");
  ASSERT_TRUE(ClickOn("EditT"));
  ASSERT_TRUE(WaitForState([](const TState& s) { return s.value("Focus") == "EditT"; }));
  ASSERT_TRUE(Type("q+"));
  ASSERT_TRUE(WaitForState([](const TState& s) { return s.value("EditTText").endsWith("q+"); }))
      << State().value("EditTText").toStdString();
  ASSERT_TRUE(Keys({"Escape"}));
  EXPECT_TRUE(WaitForState([&](const TState& s) {
    return s.value("Focus") != "EditT" && !s.value("EditTText").contains("q");
  })) << "focus " << State().value("Focus").toStdString() << " T field «"
      << State().value("EditTText").toStdString() << "»";
  ASSERT_TRUE(Keys({"BackSpace", "7"}));
  EXPECT_TRUE(WaitForState([](const TState& s) { return s.value("X") == "7"; }))
      << "X=" << State().value("X").toStdString();
}

}  // namespace
