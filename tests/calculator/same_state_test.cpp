// Breakpoints and the trace change nothing the machine computes: the example programs we ship,
// keyed as their descriptions' worked examples say, go through the very same states step for
// step with breakpoints on many steps and the trace recording as with the machine's own run
// step and neither.
#include <QDir>
#include <QRegularExpression>
#include <vector>

#include "debug_fixture.h"
#include "machine_access.h"
#include "program_file.h"
#include "trace_csv.h"

namespace {

// The key sequences of the "Пример: KEYS -> X = ..." lines. A word of digits and points
// ("1987") is those keys one after another.
std::vector<std::vector<int>> WorkedExamples(const QStringList& descr) {
  static const QRegularExpression form(QString::fromUtf8(R"(^Пример: (.+) -> X = )"));
  static const QRegularExpression number(QStringLiteral("^[0-9.]+$"));
  std::vector<std::vector<int>> out;
  for (const QString& line : descr) {
    const QRegularExpressionMatch m = form.match(line);
    if (!m.hasMatch()) continue;
    std::vector<int> tags;
    for (const QString& word : m.captured(1).split(' ', Qt::SkipEmptyParts)) {
      const int tag = keys::TagOfFace(word.toStdString());
      if (tag >= 0 || !number.match(word).hasMatch()) {
        EXPECT_GE(tag, 0) << word.toStdString();
        tags.push_back(tag);
        continue;
      }
      for (const QChar c : word) tags.push_back(keys::TagOfFace(QString(c).toStdString()));
    }
    out.push_back(tags);
  }
  return out;
}

// One executed step of the reference run: where, what, and the machine after it.
struct TStepState {
  int Step;
  int Code;
  std::string Machine;  // with Running as it is during the run
  std::string Stack;    // X, Y, Z, T, X1 as the trace writes them
};

std::string StackText(double x, double y, double z, double t, double x1) {
  std::string s;
  for (double v : {x, y, z, t, x1}) s += TraceNumberText(v) + ' ';
  return s;
}

// Notes every cell of an instruction as the trace does: where, what, and the stack after it.
struct TCellLog {
  std::vector<TStepState>& steps;
  void Before(const TCalcEngine& e) { steps.push_back({e.PC, e.Prog[e.PC], {}, {}}); }
  void After(const TCalcEngine& e) {
    steps.back().Machine = MachineText(e);
    steps.back().Stack = StackText(e.X, e.Y, e.Z, e.T, e.X1);
  }
};

// The machine's own way: keys through the decoder, each instruction through the run's step
// between the indicator's FillAll and Refresh, as RunStep takes it; one entry per cell. A run
// stops only between instructions, so the machine after the last cell of each is the one
// compared, with the refreshes applied.
std::vector<TStepState> ReferenceRun(const QString& file, const std::vector<int>& keys,
                                     std::string& final) {
  TNoDialogs dialogs;
  TCalculator calc(dialogs);
  TCalcEngine& e = TMachineAccess::Engine(calc);
  EXPECT_EQ(calc.Files().Open(file), TReadStatus::Ok);
  e.SeedRandom(1);
  std::vector<TStepState> steps;
  for (int tag : keys) {
    e.DecodeKey(tag);
    while (e.Running && steps.size() < 1000000) {
      if (!e.PCInRange()) {
        e.RunStep();
        break;
      }
      e.NotifyFillAll();
      e.RunInstruction(TCellLog{steps});
      e.NotifyRefresh();
      steps.back().Machine = MachineText(e);
    }
  }
  final = MachineText(e);
  return steps;
}

class SameState : public ::testing::TestWithParam<QString> {};

TEST_P(SameState, BreakpointsAndTraceChangeNoStep) {
  const QString path = QDir(QV27_EXAMPLES).filePath(GetParam());
  const TReadResult file = ReadProgramFile(path);
  ASSERT_EQ(file.Status, TReadStatus::Ok);
  const auto examples = WorkedExamples(DescrQtLines(file.Contents.ProgDescr));
  ASSERT_FALSE(examples.empty());
  for (const std::vector<int>& keys : examples) {
    std::string referenceFinal;
    const std::vector<TStepState> reference = ReferenceRun(path, keys, referenceFinal);
    ASSERT_FALSE(reference.empty());

    TNoDialogs dialogs;
    TCalculator calc(dialogs);
    TCalcEngine& e = TMachineAccess::Engine(calc);
    ASSERT_EQ(calc.Files().Open(path), TReadStatus::Ok);
    e.SeedRandom(1);
    // Every third step, but for the address cells, which take none.
    for (int s = 2; s < TCalcEngine::ProgSize; s += 3) calc.Core().SetBreakpoint(s, true);
    calc.Core().SetTraceRecording(true);
    int breaks = 0;
    for (int tag : keys) {
      calc.Core().PressKey(tag);
      calc.Core().RunToStop(1000000);
      while (calc.Core().LastRun().Reason == TStopReason::Breakpoint && !e.Running) {
        ++breaks;
        // At the stop the machine is where the reference was after as many steps.
        const uint64_t done = calc.Core().Trace().Last();
        ASSERT_GT(done, 0u);
        ASSERT_LE(done, reference.size());
        TCalcEngine running = e;
        running.Running = 1;
        ASSERT_EQ(MachineText(running), reference[done - 1].Machine) << "after step " << done;
        calc.Core().PressKey(keys::RunStop);
        calc.Core().RunToStop(1000000);
      }
    }
    EXPECT_GT(breaks, 0) << "the runs met no breakpoint";
    EXPECT_EQ(MachineText(e), referenceFinal);

    const TTrace& trace = calc.Core().Trace();
    ASSERT_EQ(trace.Last(), reference.size());
    ASSERT_LT(trace.Last(), TTrace::Capacity);
    for (uint64_t n = 1; n <= trace.Last(); ++n) {
      const TTraceStep& s = *trace.Find(n);
      const TStepState& r = reference[n - 1];
      ASSERT_EQ(s.Step, r.Step) << "step " << n;
      ASSERT_EQ(s.Code, r.Code) << "step " << n;
      ASSERT_EQ(StackText(s.X, s.Y, s.Z, s.T, s.X1), r.Stack) << "step " << n;
    }
  }
}

std::vector<QString> Examples() {
  std::vector<QString> out;
  for (const QString& f : QDir(QV27_EXAMPLES).entryList({"*.qv"}, QDir::Files, QDir::Name))
    out.push_back(f);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Shipped, SameState, ::testing::ValuesIn(Examples()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                           return QFileInfo(info.param).baseName().toStdString();
                         });

}  // namespace
