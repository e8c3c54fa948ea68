// Window benchmark (run by hand under an X server, see window_bench.sh): start-up time to the
// first painted window, resident memory, steps per second of a counting loop at speed 0 read
// from the indicator, without and with the trace recording, frames painted meanwhile, and how
// long a key press takes to stop the run.
#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "calculator.h"
#include "calculator_face.h"
#include "indicator_text.h"
#include "key_table.h"
#include "main_window.h"
#include "message_box_dialogs.h"
#include "seg_indi.h"
#include "settings_tab.h"

using Clock = std::chrono::steady_clock;
static const Clock::time_point kStart = Clock::now();

static double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

static long RssKb() {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// Runs the event loop for a while (QApplication::quit would close the window).
static void RunFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// The number the indicator shows.
static double IndicatorValue(const TCalculator& calc) {
  QString text = QString::fromStdString(IndicatorText(calc.Core().Driver())).trimmed();
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  return text.toDouble();
}

// Counts paint events of one widget.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TMessageBoxDialogs dialogs;
  TCalculator calc(dialogs);
  TForm1 form(calc);
  PaintCounter formPaints, cellPaints;
  form.installEventFilter(&formPaints);
  form.Indi(2)->installEventFilter(&cellPaints);
  form.Start();
  form.show();
  while (formPaints.paints == 0) app.processEvents(QEventLoop::WaitForMoreEvents);
  const double startMs = Ms(kStart, Clock::now());
  RunFor(500);
  const long rss = RssKb();

  // The run stops: when the calculator reports it.
  std::atomic<Clock::rep> stoppedAt{0};
  QObject::connect(&calc, &TCalculator::RunStopped,
                   [&] { stoppedAt = Clock::now().time_since_epoch().count(); });

  // 1 + БП 00: X counts the passes of a four-step loop.
  using namespace keys;
  for (int t : {F, Exponent, D1, Plus, Goto, D0, D0, F, ChangeSign}) calc.Core().PressKey(t);
  form.OpsTab()->SpeedUpDown()->setValue(0);

  const double runSeconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  for (bool trace : {false, true}) {
    calc.Core().SetTraceRecording(trace);
    double worstStopMs = 0, rate = 0, counted = 0;
    int framesPerSecond = 0;
    const int rounds = 5;
    for (int round = 0; round < rounds; ++round) {
      for (int t : {Clear, Return, RunStop}) calc.Core().PressKey(t);  // X = 0, from step 0
      const double x0 = IndicatorValue(calc);
      const int paints0 = cellPaints.paints;
      const auto t0 = Clock::now();
      const int ms = round == 0 ? int(runSeconds * 1000) : 300;
      RunFor(ms);
      if (round == 0) {
        // Read from the indicator, as a user would: four steps per pass of the loop.
        const auto t1 = Clock::now();
        const double secs = Ms(t0, t1) / 1000;
        rate = 4 * (IndicatorValue(calc) - x0) / secs;
        counted = double(calc.Core().RunSoFar().Steps) / secs;
        framesPerSecond = int((cellPaints.paints - paints0) / secs);
      }
      // A click on В↑ from outside the loop, as the window system would deliver it.
      QWidget* key = form.Key(Enter);
      const QPoint at(16, 11);
      stoppedAt = 0;
      const auto pressed = Clock::now();
      std::thread clicker([&] {
        QCoreApplication::postEvent(
            key, new QMouseEvent(QEvent::MouseButtonPress, at, key->mapToGlobal(at), Qt::LeftButton,
                                 Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(
            key, new QMouseEvent(QEvent::MouseButtonRelease, at, key->mapToGlobal(at),
                                 Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
      });
      clicker.join();
      while (stoppedAt == 0) app.processEvents();
      const double stopMs = Ms(pressed, Clock::time_point(Clock::duration(stoppedAt.load())));
      if (stopMs > worstStopMs) worstStopMs = stopMs;
    }
    const char* mode = trace ? "with the trace" : "without trace ";
    std::printf("speed 0, %s: %.0f steps/s from the indicator (%.0f counted)\n", mode, rate,
                counted);
    std::printf("  indicator frames per second:   %d\n", framesPerSecond);
    std::printf("  key press to stopped run:      %.2f ms (worst of %d)\n", worstStopMs, rounds);
  }

  std::printf("start to first painted window: %.0f ms\n", startMs);
  std::printf("resident memory after start:   %ld kB\n", rss);
  std::printf("resident memory at the end:    %ld kB (the trace holds %zu steps)\n", RssKb(),
              calc.Core().Trace().Size());
  return 0;
}
