#!/usr/bin/env bash
# Installs everything QV-27 needs beyond a bare Debian machine with a C++ toolchain.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-l10n-tools
  libgl-dev libxkbcommon-dev
  xvfb xauth xdotool xclip x11-utils x11-xkb-utils
  fonts-dejavu-core fonts-liberation
  # Locale sources: a test makes a Russian locale (decimal comma) with localedef.
  locales
  clang libclang-rt-dev
  desktop-file-utils appstream
  # The Debian package: its tools, its checker, and what the package's test reads it with.
  dpkg-dev fakeroot lintian file man-db
  # Wayland: Qt's platform plugin, and a headless compositor for the end-to-end test.
  qt6-wayland weston
  # A screen reader's view: the accessibility bus and registry in a private D-Bus session,
  # and a Python client for them (Debian's own python3, where pyatspi installs).
  dbus-daemon at-spi2-core python3 python3-pyatspi
  # The browser page: the core in WebAssembly (emscripten's optimizer runs on node-acorn), and
  # a headless browser with its driver for the page's tests.
  emscripten node-acorn nodejs chromium chromium-driver python3-selenium
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
