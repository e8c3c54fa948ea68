#!/usr/bin/env bash
# Installs what is missing, builds QV-27 and starts the calculator. Arguments go to qv27.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)"
if [ ! -x build/app/qv27 ]; then
  echo "The calculator window is not built yet in this version; only the engine and its tests exist." >&2
  exit 1
fi
exec build/app/qv27 "$@"
