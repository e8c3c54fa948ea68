// The browser's storage: the settings (small, in localStorage), and the machine as its program
// file with whether it held changes no file received (in IndexedDB, which takes files of
// megabytes). The machine is written a moment after the changes stop, when the page is hidden
// and when it is left, never per key: encoding it costs its size. Tabs tell each other through
// a channel; the newest change wins and every tab shows it. A store that fails says so and
// leaves the last good copy as it was.
import { core } from './bridge.js';
import { texts, fill } from './catalogue.js';
import { say } from './message.js';

const STORE_SETTINGS = 'qv27.settings', LEGACY_MACHINE = 'qv27.machine';
const STORE_LANGUAGE = 'qv27.language';
const DB = 'qv27', TABLE = 'kept', KEY = 'machine';
const QUIET_MS = 700;     // a store waits for the changes to pause this long ...
const AT_MOST_MS = 8000;  // ... but not longer than this after the first unstored change
const tab = Math.random().toString(36).slice(2);
const kept = { changedAt: 0, storedAt: 0, newestOther: 0, timer: 0, first: 0, applying: false, name: () => '',
               onOther: () => {}, haptic: false };
let channel = null;

function openDb() {
  return new Promise((resolve, reject) => {
    const req = indexedDB.open(DB, 1);
    req.onupgradeneeded = () => req.result.createObjectStore(TABLE);
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
}
let dbPromise = null, dbOpen = null;
// The database, at once when it is open already (a store from `pagehide` must start before
// the page goes).
const db = () => dbOpen || (dbPromise = dbPromise || openDb().then((d) => (dbOpen = d)));

async function readKept() {
  const d = await db();
  return new Promise((resolve, reject) => {
    const req = d.transaction(TABLE).objectStore(TABLE).get(KEY);
    req.onsuccess = () => resolve(req.result || null);
    req.onerror = () => reject(req.error);
  });
}
// Writes the copy in one request, started at once (from `pagehide` nothing after a first
// answer would run). Another tab's newer copy is known from its message on the channel.
async function writeKept(copy) {
  const d = dbOpen || await db();
  return new Promise((resolve, reject) => {
    const tx = d.transaction(TABLE, 'readwrite');
    tx.objectStore(TABLE).put(copy, KEY);
    tx.oncomplete = () => resolve(true);
    tx.onerror = () => reject(tx.error);
    tx.onabort = () => reject(tx.error || new Error('aborted'));
  });
}

// --- Settings ------------------------------------------------------------------------------

// The language the user chose on the page, or the browser's preferred languages' choice.
export function loadLanguage() {
  const codes = core.languages().map((l) => l.code);
  let chosen = null;
  try { chosen = localStorage.getItem(STORE_LANGUAGE); } catch (e) { /* private mode */ }
  return codes.includes(chosen) ? chosen : core.preferredLanguage([...(navigator.languages || [])]);
}
export function saveLanguage(code) {
  try { localStorage.setItem(STORE_LANGUAGE, code); } catch (e) { /* as above */ }
}

export function saveSettings() {
  const s = core.settings();
  const keep = { speed: s.speed, notation: s.notation, hex: s.hex, angle: s.angle, haptic: kept.haptic,
                 keyMap: core.keyMap() };
  try { localStorage.setItem(STORE_SETTINGS, JSON.stringify(keep)); } catch (e) { /* private mode */ }
}
export const haptic = () => kept.haptic;
export function setHaptic(on) { kept.haptic = !!on; saveSettings(); }

// The stored settings, as if they had never changed; the core brings them into range.
export function loadSettings() {
  try {
    const s = JSON.parse(localStorage.getItem(STORE_SETTINGS) || 'null');
    if (!s || typeof s !== 'object') return;
    const now = core.settings();
    const pick = (v, ok, was) => (ok(v) ? v : was);
    kept.haptic = s.haptic === true;
    core.applySettings({
      speed: pick(s.speed, Number.isInteger, now.speed),
      notation: pick(s.notation, (v) => v === 0 || v === 1, now.notation),
      hex: pick(s.hex, (v) => v === 0 || v === 1, now.hex),
      angle: pick(s.angle, (v) => [0, 1, 2].includes(v), now.angle),
    });
  } catch (e) { /* a broken entry is left for the next save to replace */ }
}

// The key map as the key-map editor left it (each code a hot-key value or 0). Read before the
// machine: a program file brings no key map, so the one stored stays whatever it loads.
export function loadKeyMap() {
  try {
    const s = JSON.parse(localStorage.getItem(STORE_SETTINGS) || 'null');
    if (!s || !Array.isArray(s.keyMap)) return;
    const code = (v) => Number.isInteger(v) && v >= 0 && v <= 0xFFFF;
    s.keyMap.forEach((codes, tag) => {
      if (Array.isArray(codes)) codes.slice(0, 2).forEach((c, slot) => { if (code(c)) core.applyKeyCode(tag, slot, c); });
    });
  } catch (e) { /* a broken entry is left for the next save to replace */ }
}

// --- The machine ---------------------------------------------------------------------------

// The machine changed here (not by a copy from another tab): it is stored soon.
export function machineChanged() {
  if (kept.applying) return;
  kept.changedAt = Math.max(Date.now(), kept.changedAt + 1);
  if (!kept.first) kept.first = Date.now();
  clearTimeout(kept.timer);
  const wait = Math.max(0, Math.min(QUIET_MS, kept.first + AT_MOST_MS - Date.now()));
  kept.timer = setTimeout(saveMachine, wait);
}

// A copy up to this size also goes to localStorage when the page is hidden or left: that write
// is finished at once, where the database's may be cut off by the page going.
const SYNC_MAX_BYTES = 1 << 20;
function writeSync(copy) {
  let bin = '';
  for (let i = 0; i < copy.bytes.length; i += 0x8000) {
    bin += String.fromCharCode.apply(null, copy.bytes.subarray(i, i + 0x8000));
  }
  localStorage.setItem(LEGACY_MACHINE, JSON.stringify({ ...copy, bytes: undefined, qv: btoa(bin) }));
}
function readSync() {
  const m = JSON.parse(localStorage.getItem(LEGACY_MACHINE) || 'null');
  if (!m || typeof m.qv !== 'string') return null;
  return { ...m, stamp: m.stamp || 0, bytes: Uint8Array.from(atob(m.qv), (c) => c.charCodeAt(0)) };
}

// Stores the machine if it changed since the last store; `leaving` when the page is hidden or
// left.
export async function saveMachine(leaving) {
  clearTimeout(kept.timer);
  kept.timer = 0;
  if (kept.changedAt <= kept.storedAt) return;
  if (core.running() && leaving !== true) { kept.timer = setTimeout(saveMachine, QUIET_MS); return; }
  kept.first = 0;
  const stamp = kept.changedAt;
  if (kept.newestOther > stamp) return;  // another tab's machine is newer: it is loaded here
  const bytes = core.programBytes();
  if (!bytes.length) {
    say(fill(texts.storeFailed, { reason: texts.storeTooLarge }));
    return;
  }
  const copy = { bytes, changed: !core.saved(), stamp, tab, name: kept.name() };
  if (leaving === true && bytes.length <= SYNC_MAX_BYTES) {
    try { writeSync(copy); } catch (e) { /* the database below still takes it */ }
  }
  try {
    await writeKept(copy);
    kept.storedAt = Math.max(kept.storedAt, stamp);
    if (channel) channel.postMessage({ stamp, tab });
  } catch (e) {
    say(fill(texts.storeFailed, { reason: texts.storeRefused }));
  }
}

function apply(copy) {
  if (!copy || !(copy.bytes instanceof Uint8Array)) return false;
  kept.applying = true;
  try {
    if (core.loadProgram(copy.bytes)) return false;
    if (copy.changed) core.markChanged(); else core.markSaved();
    kept.changedAt = kept.storedAt = copy.stamp || 0;
    return true;
  } finally {
    kept.onOther(copy, true);
    kept.applying = false;
  }
}

// The machine kept from the last visit (or from another tab that is still open): the newer of
// the database's copy and the one written as the page was left.
export async function loadMachine() {
  let copy = null, quick = null;
  try { copy = await readKept(); } catch (e) { /* no IndexedDB */ }
  try { quick = readSync(); } catch (e) { /* a broken entry */ }
  if (quick && (!copy || quick.stamp > copy.stamp)) copy = quick;
  apply(copy);
}

// Keeps the machine on every change, when the page is hidden or left, and follows the other
// tabs. `name()` gives the current file's name; `shown(copy)` after another tab's machine
// was loaded here.
export function keepMachine(name, shown) {
  kept.name = name;
  kept.onOther = (copy, fromOther) => { if (fromOther) shown(copy); };
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') saveMachine(true);
  });
  window.addEventListener('pagehide', () => saveMachine(true));
  if (typeof BroadcastChannel === 'function') {
    channel = new BroadcastChannel('qv27');
    channel.onmessage = async (e) => {
      const m = e.data || {};
      if (m.tab === tab || !(m.stamp > kept.changedAt)) return;
      kept.newestOther = Math.max(kept.newestOther, m.stamp);
      try {
        const copy = await readKept();
        if (copy && copy.stamp > kept.changedAt && apply(copy)) say(texts.otherTab, true);
      } catch (err) { /* the copy stays where it is */ }
    };
  }
}
