#!/usr/bin/env bash
# The page's cost per key and per frame of a run, with a small program description and with a
# 6 MiB one: neither may grow with the description (the machine is stored a moment after the
# keys stop, not per key). Also the one store of the large machine that follows. Needs
# build-web/ (./scripts/web.sh --build).
#   bench/page_key_bench.sh [KEYS]
set -euo pipefail
cd "$(dirname "$0")/.."
/usr/bin/python3 - "$(pwd)/build-web/site" "${1:-400}" <<'PY'
import functools, http.server, sys, tempfile, threading, time
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Quiet, directory=sys.argv[1]))
threading.Thread(target=server.serve_forever, daemon=True).start()
keys = int(sys.argv[2])
opts = webdriver.ChromeOptions()
for a in ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
          '--disable-background-networking', '--user-data-dir=' + tempfile.mkdtemp()]:
    opts.add_argument(a)
opts.binary_location = '/usr/bin/chromium'
d = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=opts)
d.set_script_timeout(120)
try:
    d.get('http://127.0.0.1:%d/index.html' % server.server_address[1])
    while d.execute_script('return document.body.dataset.ready') != '1':
        time.sleep(0.05)
    d.execute_script('qv27.importListing("00. 1\\n01. +\\n02. БП 00\\n")')
    for label, size in [('small description', 0), ('6 MiB description', 6 << 20)]:
        d.execute_script(
            'qv27.setProgDescr(arguments[0] ? ("x".repeat(1023) + "\\n").repeat(arguments[0] / 1024) : "")', size)
        d.execute_script('return qv27.store()')
        # Keys: digits and СХ, each with the page's redraw of what it changed.
        per_key = d.execute_script(
            'const n = arguments[0]; const t0 = performance.now();'
            'for (let i = 0; i < n; ++i) qv27.press(i % 8 === 7 ? 29 : 20 + (i % 3));'
            'return (performance.now() - t0) / n', keys)
        # A run at speed 10 for two seconds: the frames it drew (each a tick's redraw).
        frames = d.execute_async_script(
            'const done = arguments[0]; let n = 0; const count = () => { ++n; if (go) requestAnimationFrame(count); };'
            'let go = true; qv27.setSpeed(10); qv27.press(3); qv27.press(4); requestAnimationFrame(count);'
            'setTimeout(() => { go = false; qv27.press(4); done(n); }, 2000)')
        # The one store that follows the keys.
        store_ms = d.execute_async_script(
            'const done = arguments[0]; qv27.press(20); const t0 = performance.now();'
            'qv27.store().then(() => done(performance.now() - t0))')
        print('%-18s %.3f ms per key, %d frames in 2 s of a run at speed 10, one store after the '
              'keys %.0f ms' % (label, per_key, frames, store_ms))
finally:
    d.quit()
    server.shutdown()
PY
