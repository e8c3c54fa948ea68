#include "run_loop.h"

#include <QByteArray>
#include <limits>

#include "trace_csv.h"

namespace {

// At speed 0 the program runs in slices of this length between passes of the event loop: long
// enough that the views, brought up to date once a slice, cost little beside the steps, short
// enough that a key stops the run at once.
constexpr int64_t SliceNs = 5'000'000;

}  // namespace

TRunLoop::TRunLoop(TCalculatorCore& core, QObject* parent) : QObject(parent), core_(core) {
  timer_.setInterval(core_.Settings().Speed);
  connect(&timer_, &QTimer::timeout, this, &TRunLoop::Tick);
  idle_.setInterval(0);
  connect(&idle_, &QTimer::timeout, this, &TRunLoop::Tick);
}

void TRunLoop::Tick() {
  // Speed 0 takes a slice of steps; a timer tick takes one instruction, as the speed asks (a
  // jump with its address byte is one).
  const bool slice = core_.Settings().Speed == 0;
  core_.RunSlice(slice ? std::numeric_limits<int64_t>::max() : 1, slice ? SliceNs : 0);
}

// Both timers tick only while a program runs: a free-running 10 ms timer would wake the
// process a hundred times a second for steps that return at once.
void TRunLoop::Follow() {
  const int speed = core_.Settings().Speed;
  if (speed != 0 && timer_.interval() != speed) timer_.setInterval(speed);
  const bool running = core_.Running();
  const bool timer = running && speed != 0;
  if (timer != timer_.isActive()) {
    if (timer) {
      timer_.start();
    } else {
      timer_.stop();
    }
  }
  const bool idle = running && speed == 0;
  if (idle == idle_.isActive()) return;
  if (idle) {
    idle_.start();
  } else {
    idle_.stop();
  }
  emit RepaintsHeld(idle);
}

TSaveResult TRunLoop::ExportTrace(const QString& path, int onlyStep) const {
  // The same writer as a save: only a regular file is replaced, a failed write says why.
  return WriteFileSafely(path, QByteArray::fromStdString(TraceCsv(core_.Trace(), onlyStep)));
}
