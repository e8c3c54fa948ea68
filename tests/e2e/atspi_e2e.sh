#!/usr/bin/env bash
# End-to-end with a real accessibility client: qv27 under Xvfb with a private D-Bus session and
# the AT-SPI registry; a pyatspi client presses keys through their actions and reads the
# indicator.
#   atspi_e2e.sh PATH/TO/qv27
set -euo pipefail
QV27=$(realpath "$1")
HERE=$(cd "$(dirname "$0")" && pwd)
# Debian's interpreter, where python3-pyatspi installs (not a python3 of a version manager).
PY=/usr/bin/python3
[ -x "$PY" ] || PY=$(command -v python3 || true)
skip() { echo "SKIP: $*"; exit 77; }
for tool in xvfb-run dbus-run-session; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ -n "$PY" ] && "$PY" -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core is not installed"

if [ -z "${QV27_ATSPI_INNER:-}" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  export QV27_ATSPI_INNER=1 HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" LANGUAGE=ru \
    XDG_RUNTIME_DIR="$work/run" WORK="$work"
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  exec timeout 100 dbus-run-session -- xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

# --- Inside the D-Bus session and the X server --------------------------------------------
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
export NO_AT_BRIDGE=0 GTK_A11Y=atspi
cd "$WORK"
"$QV27" >"$WORK/qv27.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

fail=0
# 7 В↑ 8 +: 15; then /−/: минус 15.
"$PY" "$HERE/atspi_client.py" 7 В↑ 8 + 15 || fail=1
[ "$fail" = 0 ] && { "$PY" "$HERE/atspi_client.py" /−/ "минус 15" || fail=1; }
if ! kill -0 "$pid" 2>/dev/null; then echo "FAIL: qv27 ended early"; fail=1; fi
[ "$fail" = 0 ] || { echo "--- qv27 log"; cat "$WORK/qv27.log"; }
exit "$fail"
