#!/usr/bin/env bash
# What the largest accepted inputs cost, run by hand: time and peak memory of qv27-run loading
# (and saving) program files of 16 MiB, and how long the window takes from launch to its
# mapped window with such a file as QV27.qv or a help file of 1 MiB of empty lines, beside the
# same start with the shipped files.   bench/large_files_bench.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build-bench}")
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV27_BENCH=ON >/dev/null
cmake --build "$build" --target qv27 qv27-run >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'PY'
import sys
w = sys.argv[1]
n = 16 * 1024 * 1024
files = {
    "crlf-empty.qv": b"[PROG_DESCR]\r\n" + b"\r\n" * ((n - 14) // 2),
    "lf-empty.qv": b"[PROG_DESCR]\n" + b"\n" * (n - 13),
    "one-line.qv": b"[FILE_DESCR]\r\n" + b"w" * (n - 14),
    "cyrillic.qv": b"[PROG_DESCR]\r\n" + (b"\xe0" * 70 + b"\r\n") * ((n - 14) // 72),
}
for name, data in files.items():
    open(f"{w}/{name}", "wb").write(data)
open(f"{w}/empty-lines.hlp", "wb").write(b"\n" * (1024 * 1024))
PY

echo "qv27-run, load and save (wall time, peak resident memory):"
for f in crlf-empty lf-empty one-line cyrillic; do
  /usr/bin/time -f "  $f.qv (16 MiB): %e s, %M KB" "$build/tools/qv27-run" "$work/$f.qv" \
    --save "$work/saved.qv" >/dev/null
done

# The window from launch until it is mapped, in a folder of its own with its help file.
start_window() {  # NAME SETTINGS_FILE HELP_FILE
  local dir="$work/run-$1"
  mkdir -p "$dir"
  cp "$build/app/qv27" "$dir/"
  cp "$3" "$dir/qv27.hlp"
  [ -n "$2" ] && cp "$2" "$dir/QV27.qv"
  HOME="$dir" XDG_CONFIG_HOME="$dir/.config" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    cd "$1"
    start=$(date +%s.%N)
    ./qv27 2>/dev/null & pid=$!
    # xdotool --sync looks only twice a second: look every 5 ms instead.
    until xdotool search --onlyvisible --name "^QV-27\$" >/dev/null 2>&1; do sleep 0.005; done
    end=$(date +%s.%N)
    sleep 0.5
    rss=$(awk "/VmHWM/ {print \$2}" /proc/$pid/status)
    kill $pid
    echo "  $2: $(echo "$end - $start" | bc) s to the mapped window, peak $rss KB"' _ "$dir" "$1"
}
echo "qv27, launch to mapped window (the X server already running):"
start_window "shipped files" "" "$build/app/qv27.hlp"
for f in crlf-empty lf-empty one-line cyrillic; do
  start_window "QV27.qv = $f.qv" "$work/$f.qv" "$build/app/qv27.hlp"
done
start_window "help file of 1 MiB of empty lines" "" "$work/empty-lines.hlp"
