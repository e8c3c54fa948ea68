#!/usr/bin/env bash
# Fuzzes the program-file reader and the listing reader for a bounded time with libFuzzer:
#   FUZZ_SECONDS (default 60) seconds in all, shared by the two targets; the program-file reader
#   starts from the seed files in fuzz/corpus, the listing reader from the examples' listings
#   (data/examples/*.txt).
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
cmake --build "$build" -j "$jobs" --target program_file_fuzz listing_fuzz

# libFuzzer adds what it finds to the first folder: keep the committed seeds out of it.
artifacts="$build/artifacts"
mkdir -p "$artifacts"
each=$(( seconds / 2 > 0 ? seconds / 2 : 1 ))

# fuzz TARGET SEEDS DICT MAX_LEN
fuzz() {
  local target=$1 seeds=$2 dict=$3 max_len=$4
  local work="$build/corpus-$target"
  mkdir -p "$work"
  echo "fuzz.sh: fuzzing $target for ${each} s"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/$target" "$work" "$seeds" \
    -dict="$dict" -max_total_time="$each" -max_len="$max_len" -timeout=20 \
    -rss_limit_mb=2048 -artifact_prefix="$artifacts/$target-" -print_final_stats=1
}

fuzz program_file_fuzz fuzz/corpus fuzz/qv.dict 16384
# The listings only: the examples folder also holds program files.
seeds="$build/listing-seeds"
rm -rf "$seeds"
mkdir -p "$seeds"
cp data/examples/*.txt "$seeds/"
fuzz listing_fuzz "$seeds" fuzz/listing.dict 16384
echo "fuzz.sh: no crash in ${seconds} s."
