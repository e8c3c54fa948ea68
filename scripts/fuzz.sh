#!/usr/bin/env bash
# Fuzzes the program-file reader for a bounded time with libFuzzer:
#   FUZZ_SECONDS (default 60) seconds, starting from the seed files in fuzz/corpus.
# Skips with a message when clang++ or its libFuzzer is missing; fails on any crash,
# sanitizer report or broken check.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz.sh: clang++ not found, skipping the fuzz run."
  exit 0
fi

seconds="${FUZZ_SECONDS:-60}"
jobs=$(nproc 2>/dev/null || echo 2)
build=build-fuzz

CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQV27_FUZZ=ON -DQV27_WIDGETS=OFF -DQV27_TESTS=OFF
if ! grep -q '^QV27_FUZZ_SUPPORTED:INTERNAL=1$' "$build/CMakeCache.txt"; then
  echo "fuzz.sh: clang++ cannot build libFuzzer targets here, skipping the fuzz run."
  exit 0
fi
cmake --build "$build" -j "$jobs" --target program_file_fuzz

# libFuzzer adds what it finds to the first folder: keep the committed seeds out of it.
work="$build/corpus"
artifacts="$build/artifacts"
mkdir -p "$work" "$artifacts"
echo "fuzz.sh: fuzzing the program-file reader for ${seconds} s"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$build/fuzz/program_file_fuzz" "$work" fuzz/corpus \
  -dict=fuzz/qv.dict -max_total_time="$seconds" -max_len=16384 -timeout=20 \
  -rss_limit_mb=2048 -artifact_prefix="$artifacts/" -print_final_stats=1
echo "fuzz.sh: no crash in ${seconds} s."
