#!/usr/bin/env bash
# End-to-end on Wayland: qv27 natively on a headless Weston. The window must be shown at its
# size (read from the program's state dump) and keep running; the remembered zoom applies; and
# a key pressed through its accessibility action (headless Weston takes no input from a test
# client, but the AT-SPI bus does) reaches the engine.
#   wayland_e2e.sh PATH/TO/qv27
set -euo pipefail
QV27=$(realpath "$1")
HERE=$(cd "$(dirname "$0")" && pwd)
PY=/usr/bin/python3
[ -x "$PY" ] || PY=$(command -v python3 || true)
skip() { echo "SKIP: $*"; exit 77; }
command -v weston >/dev/null || skip "weston is not installed"
plugin=no
for f in "$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || true)"/platforms/libqwayland*.so \
  /usr/lib/*/qt6/plugins/platforms/libqwayland*.so; do
  [ -e "$f" ] && plugin=yes
done
[ "$plugin" = yes ] || skip "Qt's Wayland platform plugin (qt6-wayland) is not installed"

if [ -z "${QV27_WAYLAND_INNER:-}" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  export QV27_WAYLAND_INNER=1 HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" LANGUAGE=ru \
    XDG_RUNTIME_DIR="$work/run" WORK="$work"
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  if command -v dbus-run-session >/dev/null; then
    exec timeout 110 dbus-run-session -- "$0" "$@"
  fi
  exec timeout 110 "$0" "$@"
fi

# --- Inside the private session -----------------------------------------------------------
unset DISPLAY
socket=wayland-qv27
weston --backend=headless-backend.so --socket="$socket" --width=1280 --height=1024 \
  --idle-time=0 >"$WORK/weston.log" 2>&1 &
weston_pid=$!
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  kill "$weston_pid" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$socket" ] && break; sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || { echo "FAIL: weston did not start"; cat "$WORK/weston.log"; exit 1; }

export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland QV27_STATE_DUMP="$WORK/state.txt"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
fail=0

EXPECT_TRIES=200
# shellcheck source=expect_dump.sh
. "$HERE/expect_dump.sh"

start() {
  rm -f "$QV27_STATE_DUMP"
  (cd "$WORK" && exec "$QV27") >"$WORK/qv27.log" 2>&1 &
  pid=$!
}
stop() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; pid=""; }

# At 100 % first (without a remembered zoom the first start picks one for the screen).
mkdir -p "$XDG_CONFIG_HOME/qv27"
printf '[Window]\nZoom=1\n' >"$XDG_CONFIG_HOME/qv27/qv27.conf"
start
expect Platform wayland
expect Shown 1
expect Width 218
expect Height 410
sleep 2
kill -0 "$pid" 2>/dev/null || { echo "FAIL: qv27 ended on Wayland"; fail=1; }

# A key through the accessibility bus reaches the engine.
if [ -n "$PY" ] && "$PY" -c 'import pyatspi' 2>/dev/null && [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  "$PY" "$HERE/atspi_client.py" 4 В↑ 5 × 20 || fail=1
  expect X 20
else
  echo "note: no AT-SPI client here; no key was sent on Wayland"
fi
stop

# The remembered zoom applies on Wayland as well.
mkdir -p "$XDG_CONFIG_HOME/qv27"
printf '[Window]\nZoom=2\n' >"$XDG_CONFIG_HOME/qv27/qv27.conf"
start
expect Zoom 2
expect Shown 1
expect Width 436
expect Height 820
stop

[ "$fail" = 0 ] || { echo "--- qv27 log"; cat "$WORK/qv27.log"; echo "--- weston log"; tail -20 "$WORK/weston.log"; echo "--- dump"; cat "$QV27_STATE_DUMP" 2>/dev/null; }
exit "$fail"
