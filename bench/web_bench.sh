#!/usr/bin/env bash
# Steps per second of the WebAssembly core, under node and in headless Chromium (the page at
# speed 0, slices between frames included), against the native engine, on one small loop
# (1 + БП 00). Needs build/ (./scripts/test.sh or run.sh) and build-web/ (./scripts/web.sh
# --build).
#   bench/web_bench.sh [STEPS]
set -euo pipefail
cd "$(dirname "$0")/.."
steps="${1:-20000000}"
listing=$(mktemp --suffix=.txt)
printf '00. 1\n01. +\n02. БП 00\n' >"$listing"

# Seconds of CPU time for a run of N steps, less the runner's start (a run of none).
rate() {
  local runner="$1" t0 t1
  t0=$( { /usr/bin/time -f '%U %S' "$runner" --import "$listing" --tags 4,run --max-steps 1 >/dev/null; } 2>&1 | awk '{print $1 + $2}')
  t1=$( { /usr/bin/time -f '%U %S' "$runner" --import "$listing" --tags 4,run --max-steps "$steps" >/dev/null; } 2>&1 | awk '{print $1 + $2}')
  awk -v n="$steps" -v a="$t0" -v b="$t1" 'BEGIN { d = b - a; if (d <= 0) d = 0.001; printf "%.1f million steps/s", n / d / 1e6 }'
}

echo "native qv27-run:        $(rate build/tools/qv27-run)"
echo "WebAssembly under node: $(rate build-web/qv27-run)"
/usr/bin/python3 - "$(pwd)/build-web/site" <<'PY'
import base64, functools, http.server, sys, tempfile, threading, time
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass
handler = functools.partial(Quiet, directory=sys.argv[1])

server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
threading.Thread(target=server.serve_forever, daemon=True).start()
opts = webdriver.ChromeOptions()
for a in ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
          '--disable-background-networking', '--disable-component-update', '--disable-sync',
          '--user-data-dir=' + tempfile.mkdtemp()]:
    opts.add_argument(a)
d = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=opts)
try:
    p = base64.urlsafe_b64encode('00. 1\n01. +\n02. БП 00\n'.encode()).decode().rstrip('=')
    d.get('http://127.0.0.1:%d/index.html#p=%s&speed=0' % (server.server_address[1], p))
    while d.execute_script('return document.body.dataset.ready') != '1':
        time.sleep(0.05)
    d.execute_script('qv27.press(4)')
    time.sleep(5)
    d.execute_script('qv27.press(20)')
    run = d.execute_script('return window.qv27LastRun')
    print('WebAssembly in Chromium (the page, speed 0): %.1f million steps/s'
          % (run['steps'] / run['ms'] * 1000 / 1e6))
finally:
    d.quit()
    server.shutdown()
PY
rm -f "$listing"
