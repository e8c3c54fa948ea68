// The PC keyboard: the key map's codes, by physical key whatever the layout (a code is a Windows
// virtual key, plus 8192 for Shift, 16384 for Ctrl, 32768 for Alt; the core's default map gives
// the main block's + − * / to the operators); Ctrl+C and Ctrl+V copy the number on the
// indicator and paste one into X.
import { core } from './bridge.js';
import { texts } from './catalogue.js';
import { say } from './message.js';

const VK = {};
for (let i = 0; i < 10; ++i) { VK['Digit' + i] = 0x30 + i; VK['Numpad' + i] = 0x60 + i; }
for (let i = 0; i < 26; ++i) VK['Key' + String.fromCharCode(65 + i)] = 0x41 + i;
for (let i = 1; i <= 12; ++i) VK['F' + i] = 0x6F + i;
Object.assign(VK, {
  Enter: 0x0D, NumpadEnter: 0x0D, Backspace: 0x08, Delete: 0x2E, Insert: 0x2D, Space: 0x20,
  Tab: 0x09, Escape: 0x1B, Home: 0x24, End: 0x23, PageUp: 0x21, PageDown: 0x22,
  ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28,
  NumpadMultiply: 0x6A, NumpadAdd: 0x6B, NumpadSubtract: 0x6D, NumpadDecimal: 0x6E,
  NumpadDivide: 0x6F, Semicolon: 0xBA, Equal: 0xBB, Comma: 0xBC, Minus: 0xBD, Period: 0xBE,
  Slash: 0xBF, Backquote: 0xC0, BracketLeft: 0xDB, Backslash: 0xDC, BracketRight: 0xDD, Quote: 0xDE,
});
const SHIFT = 8192, CTRL = 16384, ALT = 32768;

const editable = (t) => t && (t.tagName === 'INPUT' || t.tagName === 'TEXTAREA' ||
                              t.tagName === 'SELECT' || t.isContentEditable);
// The live key map (the settings' own, as the key-map editor changes it), by Tag.
let keyMap = [];
export function followKeyMap() { keyMap = core.keyMap(); }
const mapped = (code) => {
  const tag = keyMap.findIndex((codes) => codes.includes(code));
  return tag < 0 ? undefined : tag;
};

// Whether the key map gives a calculator key this hot-key value.
export const mapsHotKey = (code) => mapped(code) !== undefined;

// The hot-key value of a key event: its virtual-key code with Shift, Ctrl and Alt; 0 for a key
// without a code or a modifier alone.
export function hotKeyOf(e) {
  const vk = VK[e.code];
  if (!vk) return 0;
  return vk | (e.shiftKey ? SHIFT : 0) | (e.ctrlKey ? CTRL : 0) | (e.altKey ? ALT : 0);
}

// The name of a hot-key value as the window's key fields write it: "Ctrl+Shift+Q", "Num 7".
const NAMES = { 0x08: 'Backspace', 0x09: 'Tab', 0x0D: 'Enter', 0x1B: 'Esc', 0x20: 'Space',
  0x21: 'Page Up', 0x22: 'Page Down', 0x23: 'End', 0x24: 'Home', 0x25: 'Left', 0x26: 'Up',
  0x27: 'Right', 0x28: 'Down', 0x2D: 'Ins', 0x2E: 'Del', 0x6A: 'Num *', 0x6B: 'Num +',
  0x6D: 'Num -', 0x6E: 'Num .', 0x6F: 'Num /', 0xBA: ';', 0xBB: '=', 0xBC: ',', 0xBD: '-',
  0xBE: '.', 0xBF: '/', 0xC0: '`', 0xDB: '[', 0xDC: '\\', 0xDD: ']', 0xDE: "'" };
export function hotKeyName(value) {
  if (!value) return '';
  const vk = value & 0xFF;
  let name = NAMES[vk] || '#' + vk;
  if ((vk >= 0x41 && vk <= 0x5A) || (vk >= 0x30 && vk <= 0x39)) name = String.fromCharCode(vk);
  else if (vk >= 0x60 && vk <= 0x69) name = 'Num ' + (vk - 0x60);
  else if (vk >= 0x70 && vk < 0x70 + 24) name = 'F' + (vk - 0x6F);
  return (value & CTRL ? 'Ctrl+' : '') + (value & SHIFT ? 'Shift+' : '') + (value & ALT ? 'Alt+' : '') + name;
}

// The calculator key a key event stands for, or undefined.
function keyOf(e) {
  const vk = VK[e.code];
  if (!vk) return undefined;
  // A key recorded with its modifier first; Shift with a key recorded without it still presses
  // the plain key, as in the window (Shift+Q is F), Ctrl and Alt never do.
  const exact = mapped(hotKeyOf(e));
  if (exact !== undefined) return exact;
  if (e.ctrlKey || e.altKey || e.metaKey) return undefined;
  return mapped(vk);
}

// Presses the calculator key a PC key stands for, with `pressKey(tag)`; `update()` after a
// pasted number.
export function wireKeyboard(pressKey, update) {
  document.addEventListener('keydown', (e) => {
    const t = e.target;
    if (editable(t) || document.querySelector('dialog[open]')) return;
    // Enter and Space on a focused control press that control (a key reached with Tab).
    if (t && t.tagName === 'BUTTON' && (e.code === 'Enter' || e.code === 'Space' || e.code === 'NumpadEnter')) return;
    if (t && t.getAttribute && ['radio', 'tab'].includes(t.getAttribute('role')) && e.code.startsWith('Arrow')) return;
    if (t && t.closest && t.closest('#listing') && e.code.startsWith('Arrow')) return;
    const tag = keyOf(e);
    if (tag === undefined) return;
    e.preventDefault();
    pressKey(tag);
    // How long the key waited behind a run's slice, for the tests and the benchmark.
    window.qv27KeyLatency = performance.now() - e.timeStamp;
  });
  // Ctrl+C with nothing selected copies the number shown; Ctrl+V pastes a number into X.
  document.addEventListener('copy', (e) => {
    if (editable(e.target) || String(getSelection())) return;
    const n = core.copyNumber();
    e.clipboardData.setData('text/plain', n);
    e.preventDefault();
    say(texts.numberCopied + n, true);
  });
  document.addEventListener('paste', (e) => {
    if (editable(e.target)) return;
    const text = e.clipboardData.getData('text/plain');
    e.preventDefault();
    if (core.pasteNumber(text)) update();
    else say(core.messages.noNumber);
  });
}
