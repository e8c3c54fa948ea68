// The key-map editor of the settings panel, as the window's: a calculator key chosen, the next
// PC key pressed in one of its two fields recorded (with Shift, Ctrl, Alt), a field cleared, the
// whole map restored. The map lives in the core's settings (Windows virtual-key codes); the
// page's storage keeps it with the other settings.
import { core } from './bridge.js';
import { added, fill } from './catalogue.js';
import { say } from './message.js';
import { followKeyMap, hotKeyName, hotKeyOf } from './keyboard.js';

const $ = (id) => document.getElementById(id);
const T = () => added().keyMap;
const MODIFIERS = ['ShiftLeft', 'ShiftRight', 'ControlLeft', 'ControlRight', 'AltLeft', 'AltRight',
                   'MetaLeft', 'MetaRight'];
let update = () => {};

const keyName = (tag) => core.table.keys[tag].face.standard;
const tag = () => Number($('km-key').value);

// The fields of the chosen key, and which other keys their PC keys press too.
export function showKeyMap() {
  followKeyMap();
  const map = core.keyMap();
  const codes = map[tag()] || [0, 0];
  const also = [];
  for (const slot of [0, 1]) {
    const field = $('km-code' + slot);
    field.value = hotKeyName(codes[slot]);
    field.placeholder = T().none;
    if (!codes[slot]) continue;
    map.forEach((other, t) => {
      if (t !== tag() && other.includes(codes[slot])) {
        also.push(fill(T().alsoPresses, { code: hotKeyName(codes[slot]), key: keyName(t) }));
      }
    });
  }
  $('km-also').textContent = also.join(' ');
}

function set(slot, code) {
  core.setKeyCode(tag(), slot, code);
  update();
  showKeyMap();
}

// `onUpdate()` redraws what the core says changed.
export function wireKeyMap(onUpdate) {
  update = onUpdate;
  const select = $('km-key');
  core.table.keys.forEach((k) => {
    const o = document.createElement('option');
    o.value = k.tag;
    o.textContent = keyName(k.tag);
    select.appendChild(o);
  });
  select.addEventListener('change', showKeyMap);
  for (const slot of [0, 1]) {
    const field = $('km-code' + slot);
    field.addEventListener('focus', () => { field.placeholder = T().record; field.value = ''; });
    field.addEventListener('blur', showKeyMap);
    field.addEventListener('keydown', (e) => {
      // Tab leaves the field; a modifier alone waits for the key it goes with.
      if (e.code === 'Tab' && !e.ctrlKey && !e.altKey) return;
      e.preventDefault();
      e.stopPropagation();
      if (MODIFIERS.includes(e.code)) return;
      const code = hotKeyOf(e);
      if (code) set(slot, code);
    });
    $('km-clear' + slot).addEventListener('click', () => set(slot, 0));
  }
  $('km-defaults').addEventListener('click', () => {
    core.defaultKeyMap().forEach((codes, t) => codes.forEach((code, slot) => core.setKeyCode(t, slot, code)));
    update();
    showKeyMap();
    say(T().restored, true);
  });
  showKeyMap();
}
