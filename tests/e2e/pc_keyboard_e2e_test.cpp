// The PC keyboard end to end: the real program on an Xvfb display, keys typed with xdotool as
// X key events, the machine read back from the state file the program writes.
#include <QProcess>
#include <QStringList>

#include "xvfb_program.h"

namespace {

using e2e::Usable;

class PcKeyboardE2E : public e2e::XvfbProgramTest {
 protected:
  PcKeyboardE2E() : XvfbProgramTest("800x600x24", true) {
    extra_env_.insert("XDG_RUNTIME_DIR", dir_.path());
  }
};

TEST_F(PcKeyboardE2E, TypesAProgramAndRunsIt) {
  // F ПРГ (Q, =), then the program 2 В↑ 3 + 4 × С/П with keypad operators, F АВТ (Q, -),
  // В/О (R) and С/П (T) to run it.
  ASSERT_TRUE(Keys({"q", "equal"}));
  ASSERT_TRUE(WaitForState([](const auto& s) { return s.value("ProgMode") == "1"; }));
  ASSERT_TRUE(Keys({"2", "Return", "KP_3", "KP_Add", "4", "KP_Multiply", "t"}));
  ASSERT_TRUE(WaitForState([](const auto& s) { return s.value("PC") == "7"; }))
      << State().value("PC").toStdString();
  ASSERT_TRUE(Keys({"q", "minus", "r", "t"}));
  const bool done = WaitForState([](const auto& s) {
    return s.value("ProgMode") == "0" && s.value("Running") == "0" && s.value("PC") == "7";
  });
  const auto s = State();
  EXPECT_TRUE(done) << "PC=" << s.value("PC").toStdString()
                    << " Running=" << s.value("Running").toStdString();
  EXPECT_EQ(s.value("X").toStdString(), "20");
  EXPECT_EQ(s.value("Y").toStdString(), "0");
}

TEST_F(PcKeyboardE2E, KeysFollowTheirPlaceUnderARussianLayout) {
  if (!Usable(SETXKBMAP_BINARY)) GTEST_SKIP() << "setxkbmap missing";
  QProcess map;
  map.setProcessEnvironment(Env());
  map.start(QString::fromLocal8Bit(SETXKBMAP_BINARY),
            {QStringLiteral("-layout"), QStringLiteral("ru")});
  ASSERT_TRUE(map.waitForFinished(10000));
  ASSERT_EQ(map.exitCode(), 0);
  // The letters of the ЙЦУКЕН layout stand where Q W E R and A do: F, ШГ→, ШГ←, В/О and K.
  const struct {
    QStringList keys;
    const char* field;
    const char* value;
  } steps[] = {
      {{"Cyrillic_shorti"}, "FShift", "1"},                           // F
      {{"equal"}, "ProgMode", "1"},                                   // F ПРГ
      {{"Cyrillic_tse", "Cyrillic_tse", "Cyrillic_tse"}, "PC", "3"},  // ШГ→ three times
      {{"Cyrillic_u"}, "PC", "2"},                                    // ШГ←
      {{"Cyrillic_shorti", "minus"}, "ProgMode", "0"},                // F АВТ
      {{"Cyrillic_ka"}, "PC", "0"},                                   // В/О
      {{"Cyrillic_ef"}, "KShift", "1"},                               // K
  };
  for (const auto& step : steps) {
    ASSERT_TRUE(Keys(step.keys));
    EXPECT_TRUE(WaitForState([&](const auto& s) { return s.value(step.field) == step.value; }))
        << step.keys.join(' ').toStdString() << ": " << step.field << "="
        << State().value(step.field).toStdString();
  }
}

}  // namespace
