// Keeps the whole site for use without a network: everything is cached at install. Each
// request goes to the network first and refreshes the cache, so a new build is used on the
// very next visit; without a network the cached copy answers.
'use strict';
const CACHE = 'qv27-site';
const MODULES = ['main.js', 'bridge.js', 'catalogue.js', 'face.js', 'memory.js', 'runs.js',
                 'files.js', 'storage.js', 'help.js', 'keyboard.js', 'message.js', 'ask.js',
                 'layout.js', 'debug.js', 'editor.js', 'tape.js', 'keymap.js'];
const CORE = ['./', 'index.html', 'qv27.css', 'texts.ru.json', 'texts.en.json', 'qv27.js',
              'qv27.wasm', 'qv27.hlp',
              'qv27.svg', 'qv27.png', 'manifest.webmanifest', 'examples/index.json', ...MODULES];

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(CORE);
    const names = await (await cache.match('examples/index.json')).json();
    await cache.addAll(names.flatMap((n) => [`examples/${n}.txt`, `examples/${n}.qv`]));
    // The English help and the examples' English descriptions, where there are some.
    await Promise.all(['qv27.en.hlp', ...names.map((n) => `examples/en/${n}.descr.txt`)]
      .map((f) => cache.add(f).catch(() => {})));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    try {
      const res = await fetch(req, { cache: 'no-cache' });
      if (res.ok) event.waitUntil(cache.put(req, res.clone()));
      return res;
    } catch (e) {
      const cached = await cache.match(req, { ignoreSearch: true });
      return cached || new Response('', { status: 504, statusText: 'offline' });
    }
  })());
});
