#!/usr/bin/env bash
# Fuzzes every reader and writer that takes outside bytes, with libFuzzer, for a bounded time:
#   FUZZ_SECONDS (default 60) seconds in all, shared equally by the targets of fuzz/: the
#   program-file reader (seeds in fuzz/corpus), the listing reader (the examples' listings),
#   the help file's sections (the shipped help file), the runner's arguments (the golden cases'
#   command lines), the machine's state as JSON, and the window's configuration file check.
# The libraries they feed are built with coverage feedback and the sanitizers.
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
cmake --build "$build" -j "$jobs" --target fuzz_targets

# libFuzzer adds what it finds to the first folder: keep the committed seeds out of it.
artifacts="$build/artifacts"
seeds="$build/seeds"
mkdir -p "$artifacts"
rm -rf "$seeds"
mkdir -p "$seeds"/{program_file,listing,help,run_args,state_json,config_check,page_interface}

cp fuzz/corpus/* "$seeds/program_file/"
cp fuzz/corpus/* "$seeds/state_json/"
cp fuzz/corpus/* "$seeds/page_interface/"
# The listings only: the examples folder also holds program files.
cp data/examples/*.txt "$seeds/listing/"
# The help file, asked for a few of its sections (the first line names the section).
for name in DEFAULT ABOUT PROG KEY_7 NO_SUCH; do
  { printf '%s\n' "$name"; cat data/qv27.hlp; } >"$seeds/help/$name"
done
# Every golden case's command line, its arguments separated by NUL bytes.
for args in tests/golden/*/args; do
  case=$(basename "$(dirname "$args")")
  grep -v -e '^#' -e '^$' "$args" | tr '\n' '\0' >"$seeds/run_args/$case"
done
printf '[General]\nzoom=1.5\n' >"$seeds/config_check/zoom"

targets=(program_file listing help run_args state_json config_check page_interface)
each=$(( seconds / ${#targets[@]} > 0 ? seconds / ${#targets[@]} : 1 ))

# fuzz NAME MAX_LEN [DICT]
fuzz() {
  local name=$1 max_len=$2 dict=${3:-}
  local target="${name}_fuzz" work="$build/corpus-$1"
  mkdir -p "$work"
  echo "fuzz.sh: fuzzing $target for ${each} s"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/$target" "$work" "$seeds/$name" ${dict:+-dict="$dict"} \
    -max_total_time="$each" -max_len="$max_len" -timeout=20 \
    -rss_limit_mb=2048 -artifact_prefix="$artifacts/$target-" -print_final_stats=1
}

fuzz program_file 16384 fuzz/qv.dict
fuzz listing 16384 fuzz/listing.dict
fuzz help 32768
fuzz run_args 4096 fuzz/run_args.dict
fuzz state_json 8192
fuzz config_check 70000
fuzz page_interface 8192
echo "fuzz.sh: no crash in ${seconds} s."
