// Listings, program files, links and the examples: the core reads and writes every format and
// says what is wrong; this module moves the bytes between the core, files, the clipboard and
// the address bar.
import { core } from './bridge.js';
import { texts } from './catalogue.js';

const $ = (id) => document.getElementById(id);
let update = () => {};  // redraws what the core says changed

export function message(text, ok) {
  const m = $('file-message');
  m.textContent = text;
  m.classList.toggle('ok', !!ok);
}

// Loads a listing; returns the core's error text or ''.
export const importListing = (text) => core.importListing(text);

function download(name, bytes, type) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([bytes], { type }));
  a.download = name;
  document.body.appendChild(a);
  a.click();
  setTimeout(() => { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
}
async function copyText(text) {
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

// The program file as a download; the machine then has nothing left to save.
function saveProgram() {
  const bytes = core.programBytes();
  if (!bytes.length) { message(core.messages.programTooLarge); return; }
  download(texts.programFileName, bytes, 'application/octet-stream');
  core.markSaved();
  update();
}

async function openFile(file) {
  if (!file) return;
  // Nothing larger than a program file is read at all; the core bounds listings itself.
  if (file.size > core.messages.maxProgramBytes) {
    message(file.name + ': ' + core.messages.programTooLarge);
    return;
  }
  const bytes = new Uint8Array(await file.arrayBuffer());
  const error = /\.qv$/i.test(file.name) ? core.loadProgram(bytes)
    : importListing(new TextDecoder('utf-8').decode(bytes));
  update();
  message(error ? file.name + ': ' + error : texts.fileLoaded + file.name, !error);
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
// A link's settings and program; true when the hash carried a program that loaded.
export function openLink() {
  const hash = location.hash.replace(/^#/, '');
  if (!hash) return false;
  const params = new URLSearchParams(hash);
  const speed = params.get('speed'), angle = params.get('angle');
  if (speed !== null && /^\d{1,9}$/.test(speed)) core.setSpeed(Number(speed));
  if (angle !== null && /^[012]$/.test(angle)) core.setAngle(Number(angle));
  const p = params.get('p');
  if (p === null) return false;
  let text;
  try { text = fromBase64Url(p); } catch (e) { message(texts.linkBroken); return false; }
  const error = importListing(text);
  message(error ? texts.linkProgram + error : texts.linkLoaded, !error);
  return !error;
}

// The example library: each listing with its description and a button that loads it;
// `loaded()` after an example was loaded.
// An example's description in a language other than its listing's (examples/<code>/NAME.descr.txt,
// its program description section), or nothing.
async function translatedDescription(code, name) {
  if (code === 'ru') return null;
  try {
    const r = await fetch('examples/' + code + '/' + name + '.descr.txt');
    if (!r.ok) return null;
    const m = /\[PROG_DESCR\]\r?\n([\s\S]*?)(?:\r?\n\[[A-Z_]+\]|$)/.exec(await r.text());
    return m ? m[1].replace(/\s+$/, '') : null;
  } catch (e) { return null; }
}

export async function loadExamples(code, loaded) {
  const list = $('examples');
  let names = [];
  try { names = await (await fetch('examples/index.json')).json(); } catch (e) { return; }
  for (const name of names) {
    let text = '';
    try { text = await (await fetch('examples/' + name + '.txt')).text(); } catch (e) { continue; }
    const descr = text.split('\n').filter((l) => l.startsWith(';')).map((l) => l.replace(/^; ?/, ''));
    const translated = await translatedDescription(code, name);
    const li = document.createElement('li');
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = name;
    b.dataset.example = name;
    b.addEventListener('click', () => {
      const error = importListing(text);
      update();
      message(error ? name + ': ' + error : texts.exampleLoaded + name, !error);
      if (!error) loaded();
    });
    const p = document.createElement('p');
    p.textContent = translated === null ? descr.join('\n') : translated;
    li.append(b, p);
    list.appendChild(li);
  }
}

// The buttons of the program panel, the file input and dropped files; `onUpdate()` after each
// change to the machine.
export function wireFiles(onUpdate) {
  update = onUpdate;
  $('import-listing').addEventListener('click', () => {
    const error = importListing($('paste').value);
    update();
    message(error || texts.listingLoaded, !error);
  });
  $('copy-listing').addEventListener('click', async () => {
    message(await copyText(core.listing()) ? texts.listingCopied : texts.copyFailed, true);
  });
  $('download-listing').addEventListener('click', () =>
    download(texts.listingFileName, new TextEncoder().encode(core.listing()), 'text/plain;charset=utf-8'));
  $('save-qv').addEventListener('click', saveProgram);
  $('open-file').addEventListener('change', (e) => { openFile(e.target.files[0]); e.target.value = ''; });
  document.addEventListener('dragover', (e) => e.preventDefault());
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    if (e.dataTransfer.files.length) openFile(e.dataTransfer.files[0]);
  });
  $('share-link').addEventListener('click', async () => {
    const link = linkOf();
    message(await copyText(link) ? texts.linkCopied + link : link, true);
  });
}
