#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#   1. the full build (engine, indicator, files, tools, window, and the benchmarks, built so
#      that a change that breaks them shows, never run) with all its tests, widget tests
#      offscreen and end-to-end tests under Xvfb;
#   2. the Debian package, built in Release and checked unpacked and by lintian;
#   3. the code that runs without a window again under AddressSanitizer and UBSan;
#   4. the browser page: the core in WebAssembly (./scripts/web.sh --build), the golden cases
#      through its qv27-run, its agreement with the native runner, the page in headless Chromium;
#   5. a bounded fuzz run of every fuzz target (when clang is available).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh all

jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV27_TESTS=ON -DQV27_BENCH=ON
cmake --build build -j "$jobs"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")

deb=$(./scripts/package.sh | tail -n 1)
tests/package/check_package.sh "$deb"

cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV27_WIDGETS=OFF -DQV27_SANITIZE=ON
cmake --build build-san -j "$jobs"
(cd build-san && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j "$jobs")

./scripts/web.sh --build >/dev/null
tests/web/run_web_tests.sh build build-web

if [ -x scripts/fuzz.sh ]; then
  ./scripts/fuzz.sh
fi
echo "All tests passed."
