// The trace: a ring buffer of executed steps, what each changed, and its CSV.
#include <QFile>
#include <QTemporaryDir>

#include "debug_fixture.h"
#include "trace_csv.h"

namespace {

using namespace keys;

// Checks the trace of executed steps on three levels. The buffer is first driven by hand: Before
// and After bracket each StepOnce of a bare engine, so a step's record can hold what it changed.
// Then the calculator fills its own trace while recording is on, and last the trace becomes CSV
// text and a file. Steps are numbered from 1 in the order they were recorded, and the numbers keep
// growing after old steps fall out.
TEST(TraceBuffer, KeepsTheNewestStepsWhenItWrapsAround) {
  TCalcEngine e;
  const int16_t loop[] = {1, code::Add, code::Goto, 0x00};
  std::copy(std::begin(loop), std::end(loop), e.Prog);
  TTrace trace(4);
  EXPECT_EQ(trace.Size(), 0u);
  EXPECT_EQ(trace.Find(1), nullptr);
  for (int i = 0; i < 10; ++i) {
    trace.Before(e);
    e.StepOnce();
    trace.After(e);
  }
  EXPECT_EQ(trace.Size(), 4u);
  EXPECT_EQ(trace.First(), 7u);
  EXPECT_EQ(trace.Last(), 10u);
  // 0 is below the first number, 6 has just been overwritten (10 - 4 = 6), and 11 has not run yet.
  for (uint64_t n : {0u, 6u, 11u}) EXPECT_EQ(trace.Find(n), nullptr) << n;
  for (uint64_t n = 7; n <= 10; ++n) {
    const TTraceStep* s = trace.Find(n);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Number, n);
    // The address byte counts as a step, so one pass is four steps: number 7 is cell 6 % 4 = 2,
    // the БП.
    EXPECT_EQ(s->Step, int((n - 1) % 4));
    EXPECT_EQ(s->Code, loop[(n - 1) % 4]);
  }
  EXPECT_EQ(trace.Find(10)->X, 3);  // the third pass has added its 1

  trace.Clear();
  EXPECT_EQ(trace.Size(), 0u);
  EXPECT_EQ(trace.Find(10), nullptr);
}

class Trace : public DebugCalculatorTest {};

TEST_F(Trace, CalculatorKeepsTheLastHundredThousandSteps) {
  Load({1, code::Add, code::Goto, 0x00});
  calc.Core().SetTraceRecording(true);
  // The budget ends between БП and its address byte, which runs too.
  EXPECT_EQ(StartAndRun(100003), 100004);
  const TTrace& t = calc.Core().Trace();
  EXPECT_EQ(t.Size(), TTrace::Capacity);
  EXPECT_EQ(t.Last(), 100004u);
  // 100004 steps less the 100000 kept leaves 4 dropped, so the oldest is 5, the first cell of the
  // second pass.
  EXPECT_EQ(t.First(), 5u);
  EXPECT_EQ(t.Find(4), nullptr);
  ASSERT_NE(t.Find(100004), nullptr);
  EXPECT_EQ(t.Find(100004)->Step, 3);
  EXPECT_EQ(t.Find(5)->Step, 0);
}

TEST_F(Trace, RecordsOnlyWhileSwitchedOn) {
  Load({1, code::Add, code::Goto, 0x00});
  StartAndRun(10);
  EXPECT_EQ(calc.Core().Trace().Last(), 0u);
  calc.Core().SetTraceRecording(true);
  // The run is still on after its first 10 steps, two of them into the third pass, so recording
  // begins at cell 2.
  calc.Core().RunToStop(10);
  EXPECT_EQ(calc.Core().Trace().Last(), 10u);
  calc.Core().SetTraceRecording(false);
  calc.Core().RunToStop(10);
  EXPECT_EQ(calc.Core().Trace().Last(), 10u);
  EXPECT_EQ(calc.Core().Trace().Find(1)->Step, 2) << "the first recorded step is the eleventh run";
}

// 2 X→П 3, a call of 10 (F x², K X→П 3, В/О), F 1/x, С/П: registers, the return stack, an
// address cell and an indirect store that changes two registers.
TEST_F(Trace, ExportsAnExactCsv) {
  Load({2, code::Store(3), code::Call, 0x10, 0x23, code::RunStop});
  Load({code::Square, code::StoreIndirect(3), code::Return}, 10);
  calc.Core().SetTraceRecording(true);
  Press({Return});
  StartAndRun();
  const char* expected =
      "n,step,code,keys,X,Y,Z,T,X1,changed\n"
      "1,0,02,2,2,0,0,0,0,\n"
      "2,1,43,X→П 3,2,0,0,0,0,R3=2\n"
      "3,2,53,ПП,2,0,0,0,0,\n"
      "4,3,10,10,2,0,0,0,0,RS0=3\n"
      "5,10,22,F x²,4,0,0,0,2,\n"
      "6,11,B3,K X→П 3,4,0,0,0,2,R1=4 R3=1\n"
      "7,12,52,В/О,4,0,0,0,2,RS0=0\n"
      "8,4,23,F 1/x,0.25,0,0,0,4,\n"
      "9,5,50,С/П,0.25,0,0,0,4,\n";
  // Row 4 pushes 3, the address cell itself, and В/О goes on at the step after it. In row 6 the
  // indirect store first lowers R3 from 2 to 1, then puts X into R1.
  EXPECT_EQ(TraceCsv(calc.Core().Trace()), expected);

  const char* onlyStep11 =
      "n,step,code,keys,X,Y,Z,T,X1,changed\n"
      "6,11,B3,K X→П 3,4,0,0,0,2,R1=4 R3=1\n";
  // The filter takes a program step, not a row number; the row keeps its n of 6.
  EXPECT_EQ(TraceCsv(calc.Core().Trace(), 11), onlyStep11);

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(calc.Runs().ExportTrace(dir.filePath("t.csv")).Ok);
  QFile f(dir.filePath("t.csv"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll().toStdString(), expected);
  // The folder does not exist, so the system's own error text must come back.
  const TSaveResult failed = calc.Runs().ExportTrace(dir.filePath("no/such/folder/t.csv"));
  EXPECT_FALSE(failed.Ok);
  EXPECT_EQ(failed.Error.toStdString(), strerror(ENOENT));
}

// The text is the shortest that reads back to the same double: 0.1 stays 0.1, and the sign of -0
// is kept.
TEST(TraceCsvText, NumbersReadBackExactly) {
  const struct {
    double v;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "-0"},
      {0.1, "0.1"},
      {1.0 / 3, "0.3333333333333333"},
      {1e20, "1e+20"},
      {-1.5e-7, "-1.5e-07"},
      {1e99, "1e+99"},
      {123456789, "123456789"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const auto& c : cases) EXPECT_EQ(TraceNumberText(c.v), c.text) << c.text;
}

}  // namespace
