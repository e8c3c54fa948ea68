// Listings, program files, links and the examples: the core reads and writes every format and
// says what is wrong; this module moves the bytes between the core, files, the clipboard and
// the address bar, and asks before anything replaces a machine with unsaved changes.
import { core } from './bridge.js';
import { texts, fill } from './catalogue.js';
import { say } from './message.js';
import { askBeforeReplacing } from './ask.js';

const $ = (id) => document.getElementById(id);
let update = () => {};  // redraws what the core says changed
let fileName = '';      // the program file the machine came from or was saved as
let onLoaded = () => {};

export const currentFileName = () => fileName || texts.programFileName;
export function setFileName(name) {
  fileName = name || '';
  const el = $('file-name');
  if (el) el.textContent = currentFileName();
}
const asProgramName = (name) => name.replace(/\.[^.]*$/, '') + '.qv';

// Loads a listing; returns the core's error text or ''.
export const importListing = (text, source) => core.importListing(text, source);

function download(name, bytes, type) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([bytes], { type }));
  a.download = name;
  document.body.appendChild(a);
  a.click();
  setTimeout(() => { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
}
export async function copyText(text) {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch (e) {
    const ta = document.createElement('textarea');
    ta.value = text; document.body.appendChild(ta); ta.select();
    let ok = false;
    try { ok = document.execCommand('copy'); } catch (e2) { ok = false; }
    ta.remove();
    return ok;
  }
}

// The program file as a download; the machine then has nothing left to save. False when the
// machine is too large for a program file.
export function saveProgram() {
  const bytes = core.programBytes();
  if (!bytes.length) { say(core.messages.programTooLarge); return false; }
  download(currentFileName(), bytes, 'application/octet-stream');
  core.markSaved();
  update();
  say(texts.fileSaved + currentFileName(), true);
  return true;
}

// Replaces the machine with `load()` (which returns '' or the reason it loaded nothing) once
// the user agreed; `what` names the replacement in the question.
async function replaceWith(what, load, done) {
  if (!await askBeforeReplacing(what, saveProgram)) return false;
  const error = load();
  update();
  done(error);
  if (!error) onLoaded();
  return !error;
}

async function openFile(file) {
  if (!file) return;
  // Nothing larger than a program file is read at all; the core bounds listings itself.
  if (file.size > core.messages.maxProgramBytes) {
    say(file.name + ': ' + core.messages.programTooLarge);
    return;
  }
  const bytes = new Uint8Array(await file.arrayBuffer());
  const qv = /\.qv$/i.test(file.name);
  await replaceWith(fill(texts.askWhatFile, { name: file.name }),
    () => (qv ? core.loadProgram(bytes, file.name)
          : importListing(new TextDecoder('utf-8').decode(bytes), file.name)),
    (error) => {
      if (!error) setFileName(asProgramName(file.name));
      say(error ? file.name + ': ' + error : texts.fileLoaded + file.name, !error);
    });
}

// base64url of the listing's UTF-8, without padding.
function toBase64Url(text) {
  const bytes = new TextEncoder().encode(text);
  let bin = '';
  for (const b of bytes) bin += String.fromCharCode(b);
  return btoa(bin).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}
function fromBase64Url(s) {
  if (!/^[A-Za-z0-9_-]*$/.test(s)) throw new Error('bad');
  const b64 = s.replace(/-/g, '+').replace(/_/g, '/') + '==='.slice((s.length + 3) % 4);
  const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
  return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
}
export function linkOf() {
  const base = location.href.replace(/#.*$/, '');
  const s = core.settings();
  return `${base}#p=${toBase64Url(core.listing())}&speed=${s.speed}&angle=${s.angle}`;
}
// A link's settings and program, asked for like any other replacement. The hash then leaves
// the address bar, so that a reload (phones reload discarded tabs by themselves) never loads
// the link again over newer work.
export async function openLink() {
  const hash = location.hash.replace(/^#/, '');
  if (!hash) return false;
  history.replaceState(null, '', location.pathname + location.search);
  const params = new URLSearchParams(hash);
  const speed = params.get('speed'), angle = params.get('angle');
  const p = params.get('p');
  let text = null;
  if (p !== null) {
    try { text = fromBase64Url(p); } catch (e) { say(texts.linkBroken); return false; }
  }
  const settings = () => {
    if (speed !== null && /^\d{1,9}$/.test(speed)) core.setSpeed(Number(speed));
    if (angle !== null && /^[012]$/.test(angle)) core.setAngle(Number(angle));
  };
  if (text === null) { settings(); update(); return false; }
  let tried = false;
  const loaded = await replaceWith(texts.askWhatLink, () => {
    tried = true;
    const error = importListing(text);
    if (!error) settings();
    return error;
  }, (error) => {
    if (!error) setFileName('');
    say(error ? texts.linkProgram + error : texts.linkLoaded, !error);
  });
  if (!tried) say(texts.linkKept);
  return loaded;
}

// An example's description in a language other than its listing's (examples/<code>/NAME.descr.txt,
// its program description section), or nothing.
async function translatedDescription(code, name) {
  if (code === 'ru') return null;
  try {
    const r = await fetch('examples/' + code + '/' + name + '.descr.txt');
    if (!r.ok) return null;
    const m = /\[PROG_DESCR\]\r?\n([\s\S]*?)(?:\r?\n\[[A-Z_]+\]|$)/.exec(await r.text());
    return m ? m[1].replace(/\s+$/, '').split(/\r?\n/) : null;
  } catch (e) { return null; }
}

// The example library: each example's program file (it carries its settings: the angle unit
// «projectile» needs) with the listing's description (in the page's language where the
// example has one), all fetched at once.
export async function loadExamples(code) {
  const list = $('examples');
  let names = [];
  try { names = await (await fetch('examples/index.json')).json(); } catch (e) { return; }
  const got = await Promise.all(names.map(async (name) => {
    try {
      const [qv, txt] = await Promise.all([fetch(`examples/${name}.qv`), fetch(`examples/${name}.txt`)]);
      if (!qv.ok || !txt.ok) return null;
      return { name, bytes: new Uint8Array(await qv.arrayBuffer()), text: await txt.text(),
               translated: await translatedDescription(code, name) };
    } catch (e) { return null; }
  }));
  for (const ex of got) {
    if (!ex) continue;
    const descr = ex.text.split('\n').filter((l) => l.startsWith(';')).map((l) => l.replace(/^; ?/, ''));
    const li = document.createElement('li');
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = ex.name;
    b.dataset.example = ex.name;
    b.addEventListener('click', () => replaceWith(fill(texts.askWhatExample, { name: ex.name }),
      () => core.loadProgram(ex.bytes, ex.name + '.qv'),
      (error) => {
        if (!error) setFileName(ex.name + '.qv');
        say(error ? ex.name + ': ' + error : texts.exampleLoaded + ex.name, !error);
      }));
    const p = document.createElement('p');
    p.textContent = (ex.translated || descr).join(' ');
    li.append(b, p);
    list.appendChild(li);
  }
}

// The buttons of the program panel, the file input and dropped files; `onUpdate()` after each
// change to the machine, `loaded()` after a new program replaced it.
export function wireFiles(onUpdate, loaded) {
  update = onUpdate;
  onLoaded = loaded;
  setFileName(fileName);
  $('import-listing').addEventListener('click', () => {
    const text = $('paste').value;
    if (!text.trim()) { say(texts.listingEmpty); return; }
    replaceWith(texts.askWhatListing, () => importListing(text), (error) => {
      if (!error) setFileName('');
      say(error || texts.listingLoaded, !error);
    });
  });
  $('copy-listing').addEventListener('click', async () => {
    const ok = await copyText(core.listing());
    say(ok ? texts.listingCopied : texts.copyFailed, ok);
  });
  $('download-listing').addEventListener('click', () =>
    download(currentFileName().replace(/\.qv$/, '.txt'), new TextEncoder().encode(core.listing()),
             'text/plain;charset=utf-8'));
  $('save-qv').addEventListener('click', saveProgram);
  $('open-file').addEventListener('change', (e) => { openFile(e.target.files[0]); e.target.value = ''; });
  document.addEventListener('dragover', (e) => e.preventDefault());
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    if (e.dataTransfer.files.length) openFile(e.dataTransfer.files[0]);
  });
  $('share-link').addEventListener('click', async () => {
    const link = linkOf();
    say(await copyText(link) ? texts.linkCopied + link : link, true);
  });
}
