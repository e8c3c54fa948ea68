// The result tape: a line for every stop of a program at С/П, every breakpoint stop, every
// load and every value the user puts on it. The core keeps the lines and writes them (text and
// CSV); the panel lists them, one line each, and copies and downloads them.
import { core } from './bridge.js';
import { added, texts } from './catalogue.js';
import { say } from './message.js';
import { copyText } from './files.js';
import { hotKeyOf, mapsHotKey } from './keyboard.js';

const $ = (id) => document.getElementById(id);
const T = () => added().tape;
let shownText = null;

function download(name, text, type) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([text], { type }));
  a.download = name;
  document.body.appendChild(a);
  a.click();
  setTimeout(() => { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
}

// The tape's lines, redrawn from the first one that differs (a run adds at the end).
export function showTape() {
  const text = core.tapeText();
  if (text === shownText) return;
  shownText = text;
  const lines = text.split('\n').filter((l) => l);
  const list = $('tape');
  let same = 0;
  while (same < lines.length && same < list.children.length &&
         list.children[same].textContent === lines[same]) ++same;
  while (list.children.length > same) list.lastChild.remove();
  for (let i = same; i < lines.length; ++i) {
    const li = document.createElement('li');
    li.textContent = lines[i];
    list.appendChild(li);
  }
  $('tape-empty').hidden = lines.length > 0;
  if (!list.hidden && list.offsetParent) list.scrollTop = list.scrollHeight;
}

const editing = (t) => t && (t.tagName === 'INPUT' || t.tagName === 'TEXTAREA' ||
                             t.tagName === 'SELECT' || t.isContentEditable);

// `update()` redraws what the core says changed; `open()` shows the tape's panel.
export function wireTape(update, open) {
  // Ctrl+L puts the value on the tape, Ctrl+Shift+L shows the tape, as in the window (by the
  // key's place); a combination the key map gives a calculator key stays the map's.
  document.addEventListener('keydown', (e) => {
    if (e.code !== 'KeyL' || !e.ctrlKey || e.altKey || e.metaKey || editing(e.target) ||
        document.querySelector('dialog[open]') || mapsHotKey(hotKeyOf(e))) return;
    e.preventDefault();
    e.stopImmediatePropagation();
    if (e.shiftKey) open();
    else { core.tapeValue(); update(); }
  }, true);
  $('tape-value').addEventListener('click', () => { core.tapeValue(); update(); });
  $('tape-clear').addEventListener('click', () => { core.tapeClear(); update(); say(T().cleared, true); });
  $('tape-copy').addEventListener('click', async () => {
    const ok = await copyText(core.tapeText());
    say(ok ? T().copied : texts.copyFailed, ok);
  });
  $('tape-text').addEventListener('click', () =>
    download(T().textFileName, core.tapeText(), 'text/plain;charset=utf-8'));
  $('tape-csv').addEventListener('click', () =>
    download(T().csvFileName, core.tapeCsv(), 'text/csv;charset=utf-8'));
}
