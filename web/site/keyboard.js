// The PC keyboard: the key table's default map, by physical key whatever the layout.
import { core } from './bridge.js';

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

// Presses the calculator key a PC key stands for, with `pressKey(tag)`.
export function wireKeyboard(pressKey) {
  document.addEventListener('keydown', (e) => {
    if (e.ctrlKey || e.altKey || e.metaKey) return;
    const t = e.target;
    if (t && (t.tagName === 'INPUT' || t.tagName === 'TEXTAREA' || t.isContentEditable)) return;
    // Enter and Space on a focused button press that button.
    if (t && t.tagName === 'BUTTON' && (e.code === 'Enter' || e.code === 'Space' || e.code === 'NumpadEnter')) return;
    if (t && t.getAttribute && t.getAttribute('role') === 'radio' && e.code.startsWith('Arrow')) return;
    const vk = VK[e.code];
    if (!vk) return;
    const key = core.table.keys.find((k) => k.pcKeys.includes(vk));
    if (!key) return;
    e.preventDefault();
    pressKey(key.tag);
    // How long the key waited behind a run's slice, for the tests and the benchmark.
    window.qv27KeyLatency = performance.now() - e.timeStamp;
  });
}
