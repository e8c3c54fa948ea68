// The calculator as a whole, without a window: what a file brings in and takes out, the
// questions on the way, the settings, the run loop and the power switch.
#include "calculator.h"

#include <gtest/gtest.h>
#include <string.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <initializer_list>

#include "indicator_text.h"
#include "key_table.h"
#include "machine_access.h"
#include "scripted_dialogs.h"

namespace {

using namespace keys;

// Gives each test its own calculator, with a temporary directory as the settings folder and
// scripted answers in place of dialog boxes. A test queues the boxes it expects first and then
// makes the call that raises them.
class CalculatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // usable directory.
    ASSERT_TRUE(dir.isValid());
    calc.Files().SetSettingsFolder(dir.path());
  }
  // An expected box that was not shown would otherwise go unnoticed, because the test body checks
  // results and not the script.
  void TearDown() override { EXPECT_EQ(dialogs.Pending(), 0u) << "a scripted box never came"; }

  QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  void Press(std::initializer_list<int> tags) {
    for (int t : tags) calc.Core().PressKey(t);
  }
  // Lets the event loop run until the condition holds or two seconds have passed.
  static bool WaitFor(const std::function<bool()>& done) {
    // Qt timers and idle work advance only while events are processed, so this pumps the loop in
    // slices of up to 10 ms instead of sleeping. The condition is asked once more at the end, so a
    // timeout returns false unless it holds by then.
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 2000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
  }
  // The unsaved-changes question, naming the current file.
  void ExpectSaveQuestion(TSaveAnswer answer) {
    // The name is taken when this is called, not when the box appears, so the current file must
    // already be the one the question will name.
    dialogs.ExpectSaveChanges(QFileInfo(calc.Files().CurFileName()).fileName(), answer);
  }
  // The overwrite question names the file it would replace.
  void ExpectOverwriteQuestion(const char* fileName, bool answer) {
    dialogs.ExpectAsk(msg::Overwrite(QString::fromUtf8(fileName)),
                      QStringLiteral("Файл уже существует"), answer);
  }
  // A program file of another calculator whose register 0 holds `r0`.
  void WriteFile(const QString& path, double r0, const TSettings& settings = TSettings(),
                 const QStringList& fileDescr = {}, const QStringList& progDescr = {}) {
    // X is twice r0, so a test can tell the stack from register 0: with r0 = 21 the file holds 21
    // and 42. The ASSERT below leaves only this helper; the calling test goes on after a failed
    // save.
    TCalcEngine other;
    other.Reg[0] = r0;
    other.X = r0 * 2;
    other.Prog[7] = 0x50;
    ASSERT_TRUE(SaveProgramFile(path, other, fileDescr, progDescr, settings).Ok);
  }

  QTemporaryDir dir;
  // Declared before calc, which is constructed with a reference to it; members are destroyed in
  // reverse order, so the dialogs outlive the calculator.
  TScriptedDialogs dialogs;
  TCalculator calc{dialogs};
};

TEST_F(CalculatorTest, OpenBringsInTheMachineDescriptionsAndSettings) {
  TSettings s;
  s.KeyNotation = 1;
  s.HexDisplay = 1;
  s.Speed = 0;
  s.AngleUnit = 2;
  // A changed key pair goes into the file so that the check against DefaultKeyMap below can show
  // that opening a program leaves the keyboard alone.
  s.KeyMap[3] = {90, 91};
  WriteFile(Path("p.qv"), 21, s, {"file line"}, {"prog 1", "prog 2"});
  // The spies have to exist before Open, since a QSignalSpy records only what is emitted after its
  // construction.
  QSignalSpy loaded(&calc, &TCalculator::Loaded);
  QSignalSpy names(&calc.Files(), &TFileSession::CurFileChanged);
  TMachineAccess::Engine(calc).PC = 12;  // a load starts on step 00

  EXPECT_EQ(calc.Files().Open(Path("p.qv")), TReadStatus::Ok);

  EXPECT_EQ(calc.Core().Engine().Reg[0], 21);
  EXPECT_EQ(calc.Core().Engine().X, 42);
  EXPECT_EQ(calc.Core().Engine().Prog[7], 0x50);
  EXPECT_EQ(calc.Core().Engine().PC, 0);
  EXPECT_EQ(IndicatorText(calc.Core().Driver()), " 42.") << "the indicator shows the loaded X";
  EXPECT_EQ(calc.Core().FileDescr(), (std::vector<std::string>{"file line"}));
  EXPECT_EQ(calc.Core().ProgDescr(), (std::vector<std::string>{"prog 1", "prog 2"}));
  EXPECT_EQ(calc.Core().Settings().KeyNotation, 1);
  EXPECT_EQ(calc.Core().LegendNotation(), 1);
  EXPECT_EQ(calc.Core().Settings().HexDisplay, 1);
  EXPECT_EQ(calc.Core().Settings().Speed, 0);
  EXPECT_EQ(calc.Core().Settings().AngleUnit, 2);
  EXPECT_EQ(calc.Core().Settings().KeyMap[3], DefaultKeyMap()[3])
      << "the key map belongs to the keyboard, not to the program";
  EXPECT_EQ(calc.Files().CurFileName(), Path("p.qv"));
  EXPECT_TRUE(calc.Core().Saved());
  EXPECT_EQ(loaded.count(), 1);
  ASSERT_EQ(names.count(), 1);
  EXPECT_EQ(names.at(0).at(0).toString(), Path("p.qv"));
}

// Takes the three answers to the question in turn: Cancel, Save, Discard. The files are read back
// from disk after each one, so that what was written is checked apart from what the machine holds.
TEST_F(CalculatorTest, OpenAsksAboutUnsavedChangesAndSavesThemIntoTheOpenFile) {
  WriteFile(Path("old.qv"), 1);
  WriteFile(Path("new.qv"), 2);
  ASSERT_EQ(calc.Files().Open(Path("old.qv")), TReadStatus::Ok);
  calc.Core().SetRegister(5, 55);
  EXPECT_FALSE(calc.Core().Saved());

  // Cancel: nothing is opened, saved or forgotten.
  dialogs.ExpectSaveChanges("old.qv", TSaveAnswer::Cancel);
  // An empty result means the open was abandoned at the question; a read status comes back only
  // when the open was really attempted.
  EXPECT_EQ(calc.Files().Open(Path("new.qv")), std::nullopt);
  EXPECT_EQ(calc.Core().Engine().Reg[5], 55);
  EXPECT_EQ(calc.Core().Engine().Reg[0], 1);
  EXPECT_EQ(calc.Files().CurFileName(), Path("old.qv"));
  EXPECT_FALSE(calc.Core().Saved());
  EXPECT_EQ(ReadProgramFile(Path("old.qv")).Contents.Reg[5], 0);

  dialogs.ExpectSaveChanges("old.qv", TSaveAnswer::Save);  // no overwrite question
  EXPECT_EQ(calc.Files().Open(Path("new.qv")), TReadStatus::Ok);
  EXPECT_EQ(calc.Core().Engine().Reg[0], 2);
  EXPECT_EQ(ReadProgramFile(Path("old.qv")).Contents.Reg[5], 55);
  // The overwrite setting is still on, so the save above went without that question because the
  // file was the open one, not because asking was switched off.
  EXPECT_EQ(calc.Files().State().AskOverwrite, 1);

  calc.Core().SetRegister(5, 66);
  dialogs.ExpectSaveChanges("new.qv", TSaveAnswer::Discard);  // the changes are lost
  EXPECT_EQ(calc.Files().Open(Path("old.qv")), TReadStatus::Ok);
  EXPECT_EQ(ReadProgramFile(Path("new.qv")).Contents.Reg[5], 0);
  // Register 5 is 55 from the earlier Save into old.qv. The discarded 66 reached neither file.
  EXPECT_EQ(calc.Core().Engine().Reg[5], 55);
}

TEST_F(CalculatorTest, SaveAsksForANameWhenTheFileMustNotOrCannotTakeIt) {
  // An example program, no current file, a file that cannot be written: «Сохранить» asks for
  // a name first; no name cancels the open, a name receives the changes and the open goes on.
  const QString example = QStringLiteral(QV27_EXAMPLES "/gcd.qv");
  // The bytes are taken before the test begins, for the comparison after the loop. An unreadable
  // example gives an empty array, which the ASSERT rejects, so two failed reads cannot pass as
  // equal.
  const QByteArray exampleBytes = [&] {
    QFile f(example);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  ASSERT_FALSE(exampleBytes.isEmpty());
  ASSERT_TRUE(QDir(dir.path()).mkpath("ro"));
  WriteFile(Path("ro/locked.qv"), 1);
  QFile::setPermissions(Path("ro/locked.qv"), QFile::ReadOwner);
  WriteFile(Path("next.qv"), 3);
  struct Case {
    const char* what;
    QString current;
    QString proposed;
  };
  // Each case pairs the current file with the path the name box must propose: an example moves to
  // the home folder under its own name, and no file at all becomes program.qv there.
  std::vector<Case> cases = {{"example", example, QDir::home().filePath("gcd.qv")},
                             {"no file", QString(), QDir::home().filePath("program.qv")}};
  // Permissions do not bind root, so under root the file stays writable and the case would not
  // raise the name box.
  if (!QFileInfo(Path("ro/locked.qv")).isWritable())  // root writes anything
    cases.push_back({"read-only", Path("ro/locked.qv"), Path("ro/locked.qv")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.current.isEmpty()) {
      // There is nothing to open in the "no file" case, so the name is cleared directly. The
      // machine keeps what the previous case loaded.
      calc.Files().SetCurFileName(QString());
    } else {
      ASSERT_EQ(calc.Files().Open(c.current), TReadStatus::Ok);
    }
    calc.Core().SetRegister(9, 99);
    // An empty path gives an empty file name, which is what the question must show when there is
    // no current file.
    const QString shownName = QFileInfo(c.current).fileName();

    dialogs.ExpectSaveChanges(shownName, TSaveAnswer::Save);
    // The last argument is the scripted reply, and an empty one stands for closing the box without
    // a name. The register and the current name checked below must then be as they were.
    dialogs.ExpectSaveName(QStringLiteral("Сохранить программу"), c.proposed, QString());
    EXPECT_EQ(calc.Files().Open(Path("next.qv")), std::nullopt) << "no name: the open is abandoned";
    EXPECT_EQ(calc.Core().Engine().Reg[9], 99);
    EXPECT_EQ(calc.Files().CurFileName(), c.current);

    // The name typed without the extension gets it.
    dialogs.ExpectSaveChanges(shownName, TSaveAnswer::Save);
    dialogs.ExpectSaveName(QStringLiteral("Сохранить программу"), c.proposed, Path("mine"));
    EXPECT_EQ(calc.Files().Open(Path("next.qv")), TReadStatus::Ok);
    EXPECT_EQ(ReadProgramFile(Path("mine.qv")).Contents.Reg[9], 99);
    EXPECT_EQ(calc.Core().Engine().Reg[0], 3);
    // The next case saves under the same name; a file left here would bring up an overwrite
    // question that is not scripted.
    QFile::remove(Path("mine.qv"));
  }
  QFile f(example);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), exampleBytes) << "the example is never written";

  // A name that exists is asked about before it is replaced.
  calc.Files().SetCurFileName(example);
  // The change makes the state unsaved again, without which CanClose would have nothing to ask.
  calc.Core().SetRegister(9, 5);
  dialogs.ExpectSaveChanges("gcd.qv", TSaveAnswer::Save);
  dialogs.ExpectSaveName(QStringLiteral("Сохранить программу"), QString(), Path("next.qv"));
  ExpectOverwriteQuestion("next.qv", false);
  // Refusing the overwrite counts as not having saved, so closing is refused as well and next.qv
  // keeps its 0 in register 9.
  EXPECT_FALSE(calc.Files().CanClose());
  EXPECT_EQ(calc.Files().CurFileName(), example);
  EXPECT_EQ(ReadProgramFile(Path("next.qv")).Contents.Reg[9], 0);
}

TEST_F(CalculatorTest, AFileThatCannotBeOpenedChangesNothing) {
  // The error names the file and says why (a missing settings file is no news).
  struct Case {
    const char* name;
    QString reason;
  };
  QDir(dir.path()).mkdir(QStringLiteral("folder.qv"));
  const QString missing = QString::fromLocal8Bit(strerror(ENOENT));
  // An empty reason means that no error box is expected. That holds for QV27.qv, the settings
  // file, while qv27.qv differs only in case and is reported like an ordinary missing file.
  for (const Case& c : {Case{"missing.qv", missing}, Case{"QV27.qv", QString()},
                        Case{"qv27.qv", missing}, Case{"*.qv", msg::NoWildcardFile()},
                        Case{"folder.qv", QString::fromLocal8Bit(strerror(EISDIR))}}) {
    SCOPED_TRACE(c.name);
    calc.Core().SetRegister(0, 9);
    calc.Core().SetFileDescr({"kept"});
    // The question names the file of the previous case, because a failed open still changes the
    // current name. It must therefore be queued before Open is called.
    ExpectSaveQuestion(TSaveAnswer::Discard);
    if (!c.reason.isEmpty())
      dialogs.ExpectError(
          QStringLiteral("Файл не открывается.\n«%1»: %2").arg(Path(c.name), c.reason),
          QStringLiteral("Ошибка открытия"));
    EXPECT_EQ(calc.Files().Open(Path(c.name)), TReadStatus::CannotOpen);
    EXPECT_EQ(calc.Core().Engine().Reg[0], 9);
    EXPECT_EQ(calc.Core().FileDescr(), (std::vector<std::string>{"kept"}));
    // Discard answers the question but does not mark the state saved, so after the failed open the
    // changes still count as unsaved.
    EXPECT_FALSE(calc.Core().Saved());
    EXPECT_EQ(calc.Files().CurFileName(), Path(c.name))
        << "the name changes even when the open fails";
  }
}

TEST_F(CalculatorTest, SaveWritesWhatAnotherCalculatorOpens) {
  // Enter moves 12.5 up the stack and the 3 is a new entry, so the file should hold X = 3 and Y =
  // 12.5.
  Press({D1, D2, Point, D5, Enter, D3});  // 12.5 В↑ 3
  calc.Core().SetRegister(14, -0.25);
  calc.Core().SetFileDescr({"описание"});
  // The empty line in the middle checks that a blank description line survives the round trip
  // instead of being dropped.
  calc.Core().SetProgDescr({"a", "", "b"});
  calc.Core().SetSpeed(250);
  calc.Core().SetAngleUnit(1);
  calc.Core().SetKeyCode(29, 1, 65);
  calc.Files().SetCurFileName(Path("out.qv"));
  QSignalSpy written(&calc.Files(), &TFileSession::FileWritten);
  EXPECT_TRUE(calc.Files().SaveFile());
  EXPECT_TRUE(calc.Core().Saved());
  ASSERT_EQ(written.count(), 1);
  EXPECT_TRUE(written.at(0).at(1).toBool()) << "the file was created";

  // Nothing is scripted here because the calculators below start without changes and are expected
  // to open their files without a box.
  TScriptedDialogs quiet;
  TCalculator other(quiet);
  ASSERT_EQ(other.Files().Open(Path("out.qv")), TReadStatus::Ok);
  EXPECT_EQ(other.Core().Engine().X, 3);
  EXPECT_EQ(other.Core().Engine().Y, 12.5);
  EXPECT_EQ(other.Core().Engine().Reg[14], -0.25);
  EXPECT_EQ(other.Core().FileDescr(), (std::vector<std::string>{"описание"}));
  EXPECT_EQ(other.Core().ProgDescr(), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(other.Core().Settings().Speed, 250);
  EXPECT_EQ(other.Core().Settings().AngleUnit, 1);
  // The file does carry the changed key code, as the start-up below shows, but opening it as a
  // program leaves this calculator's key map at its default.
  EXPECT_EQ(other.Core().Settings().KeyMap[29][1], DefaultKeyMap()[29][1]);
  // The settings file carries the key map from one start to the next.
  ASSERT_TRUE(QDir().mkpath(Path("app")));
  // The same bytes are copied under the settings file's name, so the different outcome comes from
  // how the file is read and not from what it holds.
  ASSERT_TRUE(QFile::copy(Path("out.qv"), Path("app/QV27.qv")));
  TCalculator next(quiet);
  next.Files().SetSettingsFolder(Path("app"));
  next.Files().StartUp();
  EXPECT_EQ(next.Core().Settings().KeyMap[29][1], 65);
}

TEST_F(CalculatorTest, SaveOverAnExistingFileAsksFirst) {
  WriteFile(Path("f.qv"), 1);
  calc.Files().SetCurFileName(Path("f.qv"));
  calc.Core().SetRegister(0, 2);
  // The first attempt is refused, and both the file and the unsaved mark must stay as they were.
  // The second attempt then saves the same change.
  ExpectOverwriteQuestion("f.qv", false);
  EXPECT_FALSE(calc.Files().SaveFile());
  EXPECT_EQ(ReadProgramFile(Path("f.qv")).Contents.Reg[0], 1);
  EXPECT_FALSE(calc.Core().Saved());

  ExpectOverwriteQuestion("f.qv", true);
  // Created after the refused attempt, so the count of one belongs to the save that went through.
  QSignalSpy written(&calc.Files(), &TFileSession::FileWritten);
  EXPECT_TRUE(calc.Files().SaveFile());
  EXPECT_EQ(ReadProgramFile(Path("f.qv")).Contents.Reg[0], 2);
  ASSERT_EQ(written.count(), 1);
  EXPECT_FALSE(written.at(0).at(1).toBool()) << "the file existed";
}

// The folders in the path do not exist, so the file can be neither written nor created. The test
// then closes with each of the three answers, and only Discard lets the window go.
TEST_F(CalculatorTest, ASaveThatFailsReportsAndKeepsTheChanges) {
  calc.Files().SetCurFileName(Path("no/such/folder/x.qv"));
  calc.Core().SetRegister(0, 2);
  dialogs.ExpectError(
      msg::CannotSave(Path("no/such/folder/x.qv"), QString::fromLocal8Bit(strerror(ENOENT))),
      QStringLiteral("Ошибка сохранения"));
  EXPECT_FALSE(calc.Files().SaveFile());
  EXPECT_FALSE(calc.Core().Saved());
  // A file that cannot be created is no place to save: closing asks for a name; without one
  // the window stays open, and Cancel keeps it open too.
  ExpectSaveQuestion(TSaveAnswer::Save);
  // The reply is empty, so Save ends without a file and CanClose must return false just as Cancel
  // does.
  dialogs.ExpectSaveName(QStringLiteral("Сохранить программу"), QString(), QString());
  EXPECT_FALSE(calc.Files().CanClose());
  ExpectSaveQuestion(TSaveAnswer::Cancel);
  EXPECT_FALSE(calc.Files().CanClose());
  ExpectSaveQuestion(TSaveAnswer::Discard);
  EXPECT_TRUE(calc.Files().CanClose());
}

TEST_F(CalculatorTest, SettingsFileAtStartUpAndFromTheSettingsButton) {
  // The missing file leaves the state saved but still sets the current name, so a later save has
  // somewhere to go.
  calc.Files().StartUp();  // no settings file yet: no message
  EXPECT_EQ(calc.Files().CurFileName(), Path("QV27.qv")) << "a save goes back where it was read";
  EXPECT_TRUE(calc.Core().Saved());

  calc.Files().SetCurFileName(Path("prog.qv"));
  calc.Core().SetRegister(3, 33);
  calc.Core().SetSpeed(0);
  // This writes the whole state, not the settings alone: the calculator started below finds
  // register 3 in the file along with the speed.
  calc.Files().SaveSettingsFile();
  EXPECT_EQ(calc.Files().CurFileName(), Path("prog.qv")) << "the current file stays";
  EXPECT_TRUE(calc.Core().Saved());
  // The state counts as saved although the current file was not written; the changes went into the
  // settings file.
  EXPECT_FALSE(QFile::exists(Path("prog.qv")));

  TScriptedDialogs quiet;
  TCalculator next(quiet);
  next.Files().SetSettingsFolder(dir.path());
  next.Files().StartUp();
  EXPECT_EQ(next.Core().Engine().Reg[3], 33);
  EXPECT_EQ(next.Core().Settings().Speed, 0);
  EXPECT_EQ(next.Files().CurFileName(), Path("QV27.qv"));
}

TEST_F(CalculatorTest, ChangesMarkTheStateUnsavedAndAFileLoadDoesNot) {
  // Each entry pairs a name for the failure message with one change. The lambdas capture the
  // fixture by reference and act on the same calculator one after another.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"key", [&] { calc.Core().PressKey(D7); }},
      {"register", [&] { calc.Core().SetRegister(1, 1); }},
      {"stack", [&] { calc.Core().SetStackValue(TCalculatorCore::TStackField::Z, 1); }},
      {"file description", [&] { calc.Core().SetFileDescr({"x"}); }},
      {"program description", [&] { calc.Core().SetProgDescr({"x"}); }},
      {"notation", [&] { calc.Core().SetKeyNotation(1); }},
      {"hex digits", [&] { calc.Core().SetHexDisplay(1); }},
      {"key map", [&] { calc.Core().SetKeyCode(0, 0, 70); }},
      {"speed", [&] { calc.Core().SetSpeed(20); }},
      {"angle", [&] { calc.Core().SetAngleUnit(2); }},
  };
  for (const auto& [what, change] : changes) {
    // Marked saved before each change, so an earlier entry cannot make a later one pass.
    calc.Core().MarkSaved();
    change();
    EXPECT_FALSE(calc.Core().Saved()) << what;
  }
  calc.Core().MarkSaved();
  // Applying settings as a load does and moving the program counter are not edits, so neither may
  // set the unsaved mark.
  calc.Core().ApplySettings(TSettings());
  calc.Core().SetPC(5);
  EXPECT_TRUE(calc.Core().Saved());
}

TEST_F(CalculatorTest, SettingsAreClampedAndTheAngleReachesTheMachine) {
  // Values out of range are pulled to the nearest bound, not refused: -5 becomes 0, 99999 becomes
  // 5000, and angle unit 7 becomes 2.
  calc.Core().SetSpeed(-5);
  EXPECT_EQ(calc.Core().Settings().Speed, 0);
  calc.Core().SetSpeed(99999);
  EXPECT_EQ(calc.Core().Settings().Speed, 5000);
  calc.Core().SetAngleUnit(7);
  EXPECT_EQ(calc.Core().Settings().AngleUnit, 2);

  // The clamped unit 2 is degrees, so this also shows that the bound reached the engine: the sine
  // of 30 is 0.5 here and about -0.988 in radians.
  Press({D3, D0, F, D7});  // 30 F sin, in degrees
  EXPECT_NEAR(calc.Core().Engine().X, 0.5, 1e-12);
  calc.Core().SetAngleUnit(0);
  Press({D3, D0, F, D7});  // in radians
  EXPECT_NEAR(calc.Core().Engine().X, std::sin(30.0), 1e-12);
}

TEST_F(CalculatorTest, HexShapesFollowTheSettingNoneChosenKeepsThem) {
  // F ПРГ, then /−/ stored as 0B: the programming display shows the hex digit B.
  Press({F, Exponent, ChangeSign});
  // Collects the lit segments of each indicator cell, so two displays can be compared by shape and
  // not by the character they stand for.
  auto lit = [&] {
    std::vector<int> segments;
    for (int i = 0; i < TIndicatorDriver::CellCount; ++i)
      segments.push_back(calc.Core().Driver().Cell(i)->OnSegments());
    return segments;
  };
  const std::vector<int> standard = lit();
  calc.Core().SetHexDisplay(1);
  const std::vector<int> alternative = lit();
  // Without this difference the last check would prove nothing, since a setting with no visible
  // effect would pass it too.
  EXPECT_NE(standard, alternative);
  TSettings none = calc.Core().Settings();
  // -1 stands for no choice, so applying it must leave the shapes last chosen and not go back to
  // the standard ones.
  none.HexDisplay = -1;
  calc.Core().ApplySettings(none);
  EXPECT_EQ(lit(), alternative);
}

TEST_F(CalculatorTest, ProgramRunsOnTheTimerAndAtSpeedZeroWithHeldRepaints) {
  // F ПРГ 2 В↑ 3 × С/П F АВТ: a program that stops by itself with 6.
  Press({F, Exponent, D2, Enter, D3, Multiply, RunStop, F, ChangeSign});
  // The speeds take the two ways of running: 10 steps on the timer, while 0 runs from the idle
  // loop with repaints held. Both must reach the same result.
  for (int speed : {10, 0}) {
    SCOPED_TRACE(speed);
    calc.Core().SetSpeed(speed);
    // Created inside the loop, so the signals of one speed are not counted for the other.
    QSignalSpy held(&calc.Runs(), &TRunLoop::RepaintsHeld);
    // В/О puts the counter back to step 00; without it the second pass would go on from where the
    // first one stopped.
    Press({Return, RunStop});  // В/О С/П
    EXPECT_EQ(calc.Core().Engine().Running, 1);
    EXPECT_EQ(calc.Runs().TimerTicking(), speed != 0);
    EXPECT_EQ(calc.Runs().IdleTicking(), speed == 0);
    ASSERT_TRUE(WaitFor([&] { return calc.Core().Engine().Running == 0; }));
    EXPECT_EQ(calc.Core().Engine().X, 6);
    EXPECT_FALSE(calc.Runs().TimerTicking()) << "an idle calculator sleeps";
    EXPECT_FALSE(calc.Runs().IdleTicking());
    if (speed == 0) {
      // Two signals are expected: true when the run starts holding repaints and false when it
      // ends, so the window is not left frozen.
      ASSERT_EQ(held.count(), 2);
      EXPECT_TRUE(held.at(0).at(0).toBool());
      EXPECT_FALSE(held.at(1).at(0).toBool());
    } else {
      EXPECT_EQ(held.count(), 0);
    }
  }
}

TEST_F(CalculatorTest, RunToStopKeepsToItsBudget) {
  // F ПРГ БП 00 F АВТ: a loop that never stops.
  Press({F, Exponent, Goto, D0, D0, F, ChangeSign, Return, RunStop});
  // A pass is two cells, the jump and its address, so 1000 steps are exactly 500 passes and the
  // budget ends between instructions. Running stays on because the budget ran out, not the
  // program.
  EXPECT_EQ(calc.Core().RunToStop(1000), 1000);
  EXPECT_EQ(calc.Core().Engine().Running, 1);
  EXPECT_EQ(calc.Core().RunToStop(500), 500);
  // The counter adds up over calls: 1000 from the first and 500 from the second.
  EXPECT_EQ(calc.Core().StepsRunToStop(), 1500);
}

TEST_F(CalculatorTest, PowerSwitchAsksOnlyWithUnsavedChanges) {
  QSignalSpy replaced(&calc, &TCalculator::ProgramReplaced);
  QSignalSpy descriptions(&calc, &TCalculator::DescriptionsReplaced);
  // The key presses and the descriptions leave the state unsaved, which is what brings up the
  // question.
  Press({D4, D2});
  calc.Core().SetFileDescr({"file"});
  calc.Core().SetProgDescr({"prog"});

  dialogs.ExpectAsk(QStringLiteral("Очистить всю память калькулятора?"),
                    QStringLiteral("Изменения не сохранены"), false);
  // The refusal must leave the number in X and send no signal, or listeners would refresh for a
  // reset that did not happen.
  calc.PowerSwitchReset();
  EXPECT_EQ(calc.Core().Engine().X, 42);
  EXPECT_EQ(replaced.count(), 0);

  dialogs.ExpectAsk(QStringLiteral("Очистить всю память калькулятора?"),
                    QStringLiteral("Изменения не сохранены"), true);
  calc.PowerSwitchReset();
  EXPECT_EQ(calc.Core().Engine().X, 0);
  EXPECT_EQ(IndicatorText(calc.Core().Driver()), " 0.");
  EXPECT_TRUE(calc.Core().FileDescr().empty());
  EXPECT_TRUE(calc.Core().ProgDescr().empty());
  EXPECT_TRUE(calc.Core().Saved());
  // Both spies have lived since the start, so a count of one covers the refused attempt as well as
  // the accepted one.
  EXPECT_EQ(replaced.count(), 1);
  EXPECT_EQ(descriptions.count(), 1);

  // The previous reset marked the state saved, so no box is scripted. The reset itself still takes
  // place, as the second ProgramReplaced shows.
  calc.PowerSwitchReset();  // saved: no question
  EXPECT_EQ(replaced.count(), 2);
}

}  // namespace
