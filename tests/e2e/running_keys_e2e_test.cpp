// Keys pressed while the real program runs a БП 00 loop: СХ never lands between the jump and
// its address byte, and С/П stops the run, at speed 10 and at speed 0.
#include <QFile>
#include <QProcess>

#include "xvfb_program.h"

namespace {

using e2e::TState;

class RunningKeysE2E : public e2e::XvfbProgramTest {
 protected:
  RunningKeysE2E() : XvfbProgramTest("1280x800x24", false) {}

  // A program file holding БП 00 at steps 0 and 1, written by the runner with the default
  // settings, then given `speed` ms per step.
  QString LoopFile(int speed) {
    const QString path = dir_.filePath(QStringLiteral("loop%1.qv").arg(speed));
    QProcess run;
    run.start(QString::fromLocal8Bit(QV27_RUN_BINARY),
              {"--tags", "0,28,8,25,25,0,27", "--save", path});  // F ПРГ БП 0 0 F АВТ
    if (!run.waitForFinished(20000) || run.exitCode() != 0) return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QList<QByteArray> lines = f.readAll().split('\n');
    f.close();
    const int options = int(lines.indexOf("[OPTIONS]\r"));
    const int speedLine = options + 1 + 62;  // the 63rd value of the section
    if (options < 0 || speedLine >= lines.size()) return {};
    lines[speedLine] = QByteArray::number(speed) + "\r";
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(lines.join('\n'));
    return path;
  }

  // Starts the loop with X = 9: the keys 9, В/О, С/П on the PC keyboard.
  void StartLoop(int speed) {
    const QString file = LoopFile(speed);
    ASSERT_FALSE(file.isEmpty()) << "the runner could not write the program";
    StartProgram({file});
    ASSERT_EQ(State().value("Speed"), QString::number(speed));
    ASSERT_TRUE(ClickOn("MainPanel", 4, 80));  // the calculator takes the PC keys
    ASSERT_TRUE(Keys({"9", "r", "t"}));
    ASSERT_TRUE(WaitForState([](const TState& s) { return s.value("Running") == "1"; }));
  }

  // С/П stops the run on the loop's step and does nothing else; a second one goes on.
  void RunStopStopsAndResumes() {
    ASSERT_TRUE(Keys({"t"}));
    EXPECT_TRUE(WaitForState([](const TState& s) {
      return s.value("Running") == "0" && s.value("RunStop") == "key";
    })) << "Running="
        << State().value("Running").toStdString();
    QThread::msleep(300);
    const TState stopped = State();
    EXPECT_EQ(stopped.value("Running"), "0") << "the run must stay stopped";
    EXPECT_EQ(stopped.value("PC"), "0");
    EXPECT_EQ(stopped.value("JumpState"), "0");
    ASSERT_TRUE(Keys({"t"}));
    EXPECT_TRUE(WaitForState([](const TState& s) { return s.value("Running") == "1"; }));
    ASSERT_TRUE(Keys({"t"}));
    EXPECT_TRUE(WaitForState([](const TState& s) { return s.value("Running") == "0"; }));
  }
};

TEST_F(RunningKeysE2E, ClearNeverSendsTheLoopAstrayAtSpeed10) {
  StartLoop(10);
  if (HasFatalFailure()) return;
  // Presses at an odd pace against the 10 ms ticks, so they fall at every point of the loop.
  for (int batch = 0; batch < 10; ++batch) {
    ASSERT_TRUE(Tool({"key", "--delay", QString::number(23 + 7 * batch), "BackSpace", "BackSpace",
                      "BackSpace", "BackSpace", "BackSpace", "BackSpace"}));
    const TState s = State();
    ASSERT_EQ(s.value("Running"), "1")
        << "batch " << batch << ": PC=" << s.value("PC").toStdString();
    ASSERT_TRUE(s.value("PC") == "0" || s.value("PC") == "1")
        << "batch " << batch << ": PC=" << s.value("PC").toStdString();
    ASSERT_EQ(s.value("JumpState"), "0") << "batch " << batch << ": a jump awaits its address";
  }
  EXPECT_TRUE(WaitForState([](const TState& s) { return s.value("X") == "0"; }));
  RunStopStopsAndResumes();
}

TEST_F(RunningKeysE2E, RunStopStopsTheRunAtSpeed0) {
  StartLoop(0);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Keys({"BackSpace", "BackSpace", "BackSpace"}));
  EXPECT_TRUE(WaitForState([](const TState& s) { return s.value("X") == "0"; }));
  EXPECT_EQ(State().value("Running"), "1");
  RunStopStopsAndResumes();
}

}  // namespace
