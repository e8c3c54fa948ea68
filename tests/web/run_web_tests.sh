#!/usr/bin/env bash
# The browser page's tests, after the native build (build/) and the web build (build-web/):
#   1. every golden case through the site's qv27-run (the WebAssembly core under node);
#   2. the WebAssembly core against the native one: the math library, and qv27-run on random
#      key sequences and programs (agreement.py);
#   3. the file rules of a save through both runners (runner_files.py);
#   4. the page in headless Chromium (page_test.py), with screenshots in build-web/screenshots.
# Usage: run_web_tests.sh NATIVE_BUILD WEB_BUILD
set -euo pipefail
cd "$(dirname "$0")/../.."
native="$1"
web="$2"
failed=0
passed=0

cases=0
bad=0
for dir in tests/golden/*/; do
  name=$(basename "$dir")
  for listing in OFF ON; do
    if [ "$listing" = ON ] && ! grep -q '@EXAMPLES@/.*\.qv' "$dir/args"; then continue; fi
    cases=$((cases + 1))
    if ! cmake -DRUNNER="$(pwd)/$web/qv27-run" -DCASE_DIR="$(pwd)/$dir" \
        -DEXAMPLES_DIR="$(pwd)/data/examples" -DACTUAL="$(pwd)/$web/golden-$name-$listing.out" \
        -DFROM_LISTING=$listing -P tests/golden/run_case.cmake >"$web/golden-$name-$listing.log" 2>&1; then
      echo "FAIL golden case $name (listing $listing):"
      cat "$web/golden-$name-$listing.log"
      bad=$((bad + 1))
    fi
  done
done
echo "golden cases through the web qv27-run: $((cases - bad)) of $cases alike"
if [ "$bad" -eq 0 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi

if /usr/bin/python3 tests/web/agreement.py "$native" "$web"; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
fi

if /usr/bin/python3 tests/web/runner_files.py "$native" "$web"; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
fi

mkdir -p "$web/screenshots"
if QV27_NATIVE_BUILD="$native" /usr/bin/python3 tests/web/page_test.py "$web/site" "$web/screenshots"; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
