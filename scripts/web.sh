#!/usr/bin/env bash
# Builds the browser page (the core in WebAssembly and the static site around it) and serves it
# at http://127.0.0.1:8027/ (QV27_WEB_PORT changes the port).
#   ./scripts/web.sh --build   only builds, and prints the site's folder as its last line.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh web >&2

# emscripten's optimizer is a node script that needs Debian's acorn module.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if [ ! -f build-web/build.ninja ]; then
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release >&2
fi
cmake --build build-web -j "$(nproc 2>/dev/null || echo 2)" >&2
site="$(pwd)/build-web/site"

if [ "${1:-}" = "--build" ]; then
  echo "$site"
  exit 0
fi
port="${QV27_WEB_PORT:-8027}"
echo "http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
