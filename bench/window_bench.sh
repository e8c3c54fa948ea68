#!/usr/bin/env bash
# Window benchmark, run by hand: builds the window_bench target in a Release build folder
# and runs it under Xvfb.   bench/window_bench.sh [BUILD_DIR] [RUN_SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build-bench}")
secs=${2:-3}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV27_BENCH=ON >/dev/null
cmake --build "$build" --target window_bench qv27 >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export HOME="$out" QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 1024x768x24" "$build/bench/window_bench" "$secs"

# The real program: time from launch until its window is mapped.
start=$(date +%s.%N)
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1" & pid=$!
  xdotool search --sync --onlyvisible --name "^QV-27\$" >/dev/null
  end=$(date +%s.%N)
  sleep 0.5
  echo "qv27 resident memory after start: $(awk "/VmRSS/ {print \$2, \$3}" /proc/$pid/status)"
  t0=$(awk "{print \$14 + \$15}" /proc/$pid/stat)
  sleep 5
  t1=$(awk "{print \$14 + \$15}" /proc/$pid/stat)
  echo "qv27 processor time while idle: $(( (t1 - t0) * 1000 / $(getconf CLK_TCK) / 5 )) ms per second"
  kill $pid
  echo "$end" >"$2/mapped"' _ "$build/app/qv27" "$out" 2>/dev/null
echo "qv27 launch to mapped window (incl. X server start): $(echo "$(cat "$out/mapped") - $start" | bc) s"
