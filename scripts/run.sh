#!/usr/bin/env bash
# Installs what is missing, builds QV-27 and starts the calculator. Arguments go to qv27.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)"
exec build/app/qv27 "$@"
