#!/usr/bin/env bash
# Builds QV-27 in Release and makes its Debian package; the package's path is the last line.
# The compiler and linker flags are Debian's own (dpkg-buildflags: fortify, stack protector,
# relro), so the programs are hardened as a distribution's would be.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${QV27_PACKAGE_BUILD_DIR:-build-release}"
jobs=$(nproc 2>/dev/null || echo 2)
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV27_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >&2
cmake --build "$build" -j "$jobs" >&2
rm -f "$build"/qv27_*.deb
(cd "$build" && cpack -G DEB) >&2
deb=$(ls "$build"/qv27_*.deb)
echo "$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")"
