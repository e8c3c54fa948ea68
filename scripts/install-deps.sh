#!/usr/bin/env bash
# Installs what QV-27 needs beyond a bare Debian machine with a C++ toolchain, by profile:
#   ./scripts/install-deps.sh [PROFILE...]     (default: all)
#   desktop  building and running the window program (./scripts/run.sh)
#   web      building and serving the browser page (./scripts/web.sh)
#   test     everything ./scripts/test.sh builds and runs: the tests, benchmarks, the package,
#            the sanitizer, Wayland, screen-reader, browser and fuzz runs
#   all      every profile
# Safe to run again: only what is missing is installed. Runs apt-get as root, or with sudo.
set -euo pipefail

desktop=(
  cmake ninja-build g++ pkg-config
  # Qt 6 Widgets with what its CMake package asks for (OpenGL, xkbcommon); qt6-base-dev brings
  # moc and the X11 platform plugin, qt6-wayland the native one for a Wayland session.
  qt6-base-dev qt6-base-dev-tools libgl-dev libxkbcommon-dev qt6-wayland
  # Qt's Russian strings: «Да» and «Нет» in the question boxes.
  qt6-translations-l10n
  # The window's English: lrelease turns translations/*.ts into the .qm files built in
  # (qt6-l10n-tools), through Qt's CMake package for it (qt6-tools-dev).
  qt6-l10n-tools qt6-tools-dev
  # The face's legends are drawn in DejaVu Sans.
  fonts-dejavu-core
)
web=(
  cmake ninja-build python3
  # The core in WebAssembly (emscripten's optimizer runs on node-acorn).
  emscripten node-acorn nodejs
)
test=(
  "${desktop[@]}" "${web[@]}"
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool xclip x11-utils x11-xkb-utils
  fonts-liberation
  # Locale sources: a test makes a Russian locale (decimal comma) with localedef.
  locales
  # The fuzz run.
  clang libclang-rt-dev
  desktop-file-utils appstream
  # The Debian package: its tools, its checker, and what the package's test reads it with.
  dpkg-dev fakeroot lintian file man-db
  # A headless Wayland compositor for the end-to-end test, and a window manager for the X11
  # one (the window's place as the menu unfolds, dialogs over the window).
  weston openbox
  # A screen reader's view: the accessibility bus and registry in a private D-Bus session,
  # and a Python client for them (Debian's own python3, where pyatspi installs).
  dbus-daemon at-spi2-core python3-pyatspi
  # The page's tests: a headless browser with its driver.
  chromium chromium-driver python3-selenium
)

[ $# -gt 0 ] || set -- all
packages=()
for profile in "$@"; do
  case "$profile" in
    desktop) packages+=("${desktop[@]}") ;;
    web) packages+=("${web[@]}") ;;
    test | all) packages+=("${test[@]}") ;;
    *)
      echo "install-deps.sh: unknown profile '$profile' (desktop, web, test, all)" >&2
      exit 2
      ;;
  esac
done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps.sh: missing ${missing[*]}; run this as root or install sudo" >&2
    exit 1
  fi
  SUDO=(sudo)
fi
echo "install-deps.sh: installing ${missing[*]}" >&2
# Through env: sudo does not pass the caller's environment on.
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
  "${missing[@]}"
