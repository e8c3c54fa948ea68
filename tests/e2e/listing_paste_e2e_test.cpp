// A listing pasted into the running program from the X clipboard (set by xclip, as another
// program would), then run with PC keys.
#include <QProcess>
#include <QStringList>

#include "xvfb_program.h"

namespace {

using e2e::Usable;

class ListingPasteE2E : public e2e::XvfbProgramTest {
 protected:
  ListingPasteE2E() : XvfbProgramTest("800x600x24", true) {
    extra_env_.insert("XDG_RUNTIME_DIR", dir_.path());
  }
  // Puts the text on the display's clipboard; xclip stays behind to serve it.
  bool SetClipboard(const QByteArray& text) {
    QProcess xclip;
    xclip.setProcessEnvironment(Env());
    xclip.start(XCLIP_BINARY, {"-selection", "clipboard", "-i"});
    if (!xclip.waitForStarted(5000)) return false;
    xclip.write(text);
    xclip.closeWriteChannel();
    return xclip.waitForFinished(5000) && xclip.exitCode() == 0;
  }
};

TEST_F(ListingPasteE2E, PastedListingRuns) {
  if (!Usable(XCLIP_BINARY)) GTEST_SKIP() << "xclip missing";
  ASSERT_TRUE(SetClipboard("; 2 * 3\n00. 2\n01. В^\n02. 3\n03. *\n04. С/П\n"));
  ASSERT_TRUE(Keys({"ctrl+shift+v"}));
  ASSERT_TRUE(WaitForState([](const auto& s) {
    return s.value("Prog").startsWith("[2,14,3,18,80,0");
  })) << State().value("Prog").toStdString();
  EXPECT_EQ(State().value("Saved"), "0") << "a pasted program is a change to save";
  ASSERT_TRUE(Keys({"r", "t"}));  // В/О С/П
  EXPECT_TRUE(WaitForState([](const auto& s) {
    return s.value("Running") == "0" && s.value("X") == "6";
  })) << "X=" << State().value("X").toStdString();
}

}  // namespace
