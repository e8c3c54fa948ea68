// The PC keyboard: the key map's codes, by physical key whatever the layout (a code is a Windows
// virtual key, plus 8192 for Shift, 16384 for Ctrl, 32768 for Alt); the main block's + − * /
// for the operators; Ctrl+C and Ctrl+V copy the number on the indicator and paste one into X.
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
// A laptop has no keypad: the operators typed on the main block (Shift+= is +, Shift+8 is *,
// / and Shift+- is _) key + × ÷ − when the key map gives that key and shift nothing else.
// The plain - stays /−/ and = stays ВП, as the key map has them.
const MAIN_BLOCK_OPERATORS = { '+': 18, '*': 19, '/': 14, _: 13 };

const editable = (t) => t && (t.tagName === 'INPUT' || t.tagName === 'TEXTAREA' ||
                              t.tagName === 'SELECT' || t.isContentEditable);
const mapped = (code) => core.table.keys.find((k) => k.pcKeys.includes(code));

// The calculator key a key event stands for, or undefined.
function keyOf(e) {
  const vk = VK[e.code];
  if (!vk) return undefined;
  const mods = (e.shiftKey ? SHIFT : 0) | (e.ctrlKey ? CTRL : 0) | (e.altKey ? ALT : 0);
  const exact = mapped(vk | mods);
  if (exact) return exact.tag;
  if (!e.ctrlKey && !e.altKey && !e.metaKey && e.key in MAIN_BLOCK_OPERATORS &&
      !e.code.startsWith('Numpad')) return MAIN_BLOCK_OPERATORS[e.key];
  if (e.ctrlKey || e.altKey || e.metaKey) return undefined;
  const plain = mapped(vk);
  return plain ? plain.tag : undefined;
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
