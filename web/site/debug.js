// What the memory view edits and debugs: the stack and register fields and the program
// description typed into, the breakpoints (clear all, kept on a load or not, refused on an
// address with the reason) and the trace with its CSV. The core keeps every value and rule.
import { core } from './bridge.js';
import { texts, fill } from './catalogue.js';
import { say } from './message.js';
import { machineChanged } from './storage.js';

const $ = (id) => document.getElementById(id);
const STACK = ['X', 'Y', 'Z', 'T', 'X1'];  // the core's stack fields are T, Z, Y, X, X1
const STACK_FIELD = { T: 0, Z: 1, Y: 2, X: 3, X1: 4 };

function download(name, text) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([text], { type: 'text/csv;charset=utf-8' }));
  a.download = name;
  document.body.appendChild(a);
  a.click();
  setTimeout(() => { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
}

// A field made editable: Enter or leaving it sets the value, Escape gives it back.
function editable(td, set) {
  td.contentEditable = 'plaintext-only';
  td.spellcheck = false;
  td.tabIndex = 0;
  let was = '';
  td.addEventListener('focus', () => { was = td.textContent; });
  td.addEventListener('keydown', (e) => {
    if (e.key === 'Enter') { e.preventDefault(); td.blur(); }
    if (e.key === 'Escape') { td.textContent = was; td.blur(); }
  });
  td.addEventListener('blur', () => {
    const text = td.textContent.trim();
    if (text === was.trim()) return;
    const v = Number(text.replace(',', '.'));
    if (!text || !Number.isFinite(v)) { say(fill(texts.notANumber, { text })); td.textContent = was; return; }
    set(v);
  });
}

// `update()` redraws what the core says changed.
export function wireDebug(update) {
  for (const f of STACK) editable($('v-' + f), (v) => { core.setStack(STACK_FIELD[f], v); update(); });
  const regs = $('registers');
  for (let i = 0; i < regs.children.length; ++i) {
    editable(regs.children[i].lastChild, (v) => { core.setRegister(i, v); update(); });
  }
  // The description as typed: the core takes it when the field is left; nothing reads it
  // back per key.
  $('descr').addEventListener('change', (e) => {
    core.setProgDescr(e.target.value);
    update();
    machineChanged();
  });
  $('clear-breaks').addEventListener('click', () => { core.clearBreakpoints(); update(); });
  $('keep-breaks').addEventListener('change', (e) => { core.keepBreakpoints(e.target.checked); update(); });
  $('trace-on').addEventListener('change', (e) => { core.setTrace(e.target.checked); update(); });
  $('trace-csv').addEventListener('click', () => download(texts.traceFileName, core.traceCsv()));
}

// A breakpoint toggled on a step; an address step refuses it and says why.
export function toggleBreakpoint(step) {
  if (!core.setBreakpoint(step, !core.hasBreakpoint(step))) say(fill(texts.breakRefused, { step }));
}

export function showDebug(view) {
  $('keep-breaks').checked = !!view.KeepBreakpoints;
}
