#!/usr/bin/env bash
# Installs what the window program needs and is missing, builds QV-27 and starts the
# calculator. Arguments go to qv27.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh desktop
# A first build here leaves the tests out (they need more than the desktop's packages); a
# build folder that ./scripts/test.sh set up keeps them.
options=()
[ -f build/CMakeCache.txt ] || options=(-DQV27_TESTS=OFF)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)"
exec build/app/qv27 "$@"
