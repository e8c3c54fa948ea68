// The browser's storage: the settings, and the machine as its program file with whether it
// held changes no file received, kept across visits.
import { core } from './bridge.js';

const STORE_MACHINE = 'qv27.machine', STORE_SETTINGS = 'qv27.settings';
const STORE_LANGUAGE = 'qv27.language';
const SAVE_DELAY_MS = 500;

export function saveSettings() {
  const s = core.settings();
  const kept = { speed: s.speed, notation: s.notation, hex: s.hex, angle: s.angle };
  try { localStorage.setItem(STORE_SETTINGS, JSON.stringify(kept)); } catch (e) { /* private mode */ }
}

// The stored settings, as if they had never changed; the core brings them into range.
export function loadSettings() {
  try {
    const s = JSON.parse(localStorage.getItem(STORE_SETTINGS) || 'null');
    if (!s || typeof s !== 'object') return;
    const now = core.settings();
    const pick = (v, ok, was) => (ok(v) ? v : was);
    core.applySettings({
      speed: pick(s.speed, Number.isInteger, now.speed),
      notation: pick(s.notation, (v) => v === 0 || v === 1, now.notation),
      hex: pick(s.hex, (v) => v === 0 || v === 1, now.hex),
      angle: pick(s.angle, (v) => [0, 1, 2].includes(v), now.angle),
    });
  } catch (e) { /* a broken entry is left for the next save to replace */ }
}

// The language the user chose on the page, or the browser's preferred languages' choice.
export function loadLanguage() {
  const codes = core.languages().map((l) => l.code);
  let kept = null;
  try { kept = localStorage.getItem(STORE_LANGUAGE); } catch (e) { /* private mode */ }
  return codes.includes(kept) ? kept : core.preferredLanguage([...(navigator.languages || [])]);
}
export function saveLanguage(code) {
  try { localStorage.setItem(STORE_LANGUAGE, code); } catch (e) { /* as above */ }
}

let saveTimer = 0;
export function saveMachineSoon() {
  if (saveTimer) return;
  saveTimer = setTimeout(() => { saveTimer = 0; saveMachine(); }, SAVE_DELAY_MS);
}
export function saveMachine() {
  if (core.running()) { saveMachineSoon(); return; }
  try {
    const bytes = core.programBytes();
    let bin = '';
    for (const b of bytes) bin += String.fromCharCode(b);
    localStorage.setItem(STORE_MACHINE, JSON.stringify({ qv: btoa(bin), changed: !core.saved() }));
  } catch (e) { /* storage full or refused: the page goes on without it */ }
}
export function loadMachine() {
  try {
    const m = JSON.parse(localStorage.getItem(STORE_MACHINE) || 'null');
    if (!m) return;
    let loaded = false;
    if (typeof m.qv === 'string') {
      loaded = !core.loadProgram(Uint8Array.from(atob(m.qv), (c) => c.charCodeAt(0)));
    }
    if (!loaded && typeof m.listing === 'string') loaded = !core.importListing(m.listing);
    if (loaded) {
      if (m.changed) core.markChanged(); else core.markSaved();
    }
  } catch (e) { /* as above */ }
}
