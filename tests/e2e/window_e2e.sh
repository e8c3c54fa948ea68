#!/usr/bin/env bash
# End-to-end: the real qv27 under Xvfb, keys clicked with xdotool at their places on the face,
# results read from the state dump the program writes when QV27_STATE_DUMP names a file.
#   window_e2e.sh PATH/TO/qv27
set -euo pipefail
QV27=$(realpath "$1")
HERE=$(cd "$(dirname "$0")" && pwd)
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

if [ -z "${QV27_E2E_INNER:-}" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  export QV27_E2E_INNER=1 HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" LANGUAGE=ru \
    XDG_RUNTIME_DIR="$work/run" WORK="$work"
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  exec timeout 100 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

# --- Inside the X server -------------------------------------------------------------------
export QT_QPA_PLATFORM=xcb QV27_STATE_DUMP="$WORK/state.txt"
cd "$WORK"
"$QV27" >"$WORK/qv27.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^QV-27$' | head -n1)
[ -n "$wid" ] || { echo "FAIL: no window"; exit 1; }
fail=0

# Centre of the key in column c, row r, in window coordinates: the face starts at (2, 67).
key() {
  local tag=$1 c r
  c=$((tag % 5)); r=$((tag / 5))
  xdotool mousemove --window "$wid" $((2 + 10 + 40 * c + 16)) $((19 + 48 + 100 + 40 * r + 11)) \
    click 1
  sleep 0.05
}
keys() { for t in "$@"; do key "$t"; done; }

# shellcheck source=expect_dump.sh
. "$HERE/expect_dump.sh"

# Tags: F 0, С/П 4, В/О 3, 1 20, 2 21, 3 22, В↑ 24, + 18, × 19, /−/ 27, ВП 28, СХ 29.
keys 20 21 24 22 18                     # 12 В↑ 3 +
expect X 15
expect Indicator " 15."
keys 29                                 # СХ
expect X 0

keys 0 28 0 19 4 0 27 3                 # F ПРГ, F x² С/П, F АВТ, В/О
expect PC 0
expect ProgMode 0
keys 22 4                               # 3 С/П: the timer runs the program
expect Running 0
expect X 9
expect PC 2

# The menu button widens the window (the dump follows at the next view refresh).
xdotool mousemove --window "$wid" $((177 + 7)) $((2 + 7)) click 1
sleep 0.2
keys 29
expect Width 565

if ! kill -0 "$pid" 2>/dev/null; then echo "FAIL: qv27 ended early"; fail=1; fi
[ "$fail" = 0 ] || { echo "--- qv27 log"; cat "$WORK/qv27.log"; echo "--- dump"; cat "$QV27_STATE_DUMP"; }
exit "$fail"
