// The program editor: steps inserted before the chosen one, the chosen steps deleted, copied
// and pasted from a listing, every change undone and redone. The core moves the jumps with
// their targets, says which indirect jumps it could not follow, and marks the steps that
// differ from the last load or save; this module only chooses steps and shows that.
import { core } from './bridge.js';
import { added, fill, texts } from './catalogue.js';
import { say } from './message.js';
import { copyText } from './files.js';

const $ = (id) => document.getElementById(id);
const T = () => added().editor;
let update = () => {};
// The chosen steps: the step counter's row, or first..last after a Shift+click.
const chosen = { anchor: -1, focus: -1 };
const shown = { first: null, marks: '', range: '', undo: null, redo: null };
let lastCopy = '';

function range() {
  if (chosen.anchor < 0) { const pc = core.view().PC; return [pc, pc]; }
  return [Math.min(chosen.anchor, chosen.focus), Math.max(chosen.anchor, chosen.focus)];
}
const two = (n) => String(n).padStart(2, '0');

// A click on a listing row: the step counter goes there, or with `extend` the choice grows
// from the step counter's row to it.
export function chooseStep(step, extend) {
  if (extend) {
    if (chosen.anchor < 0) chosen.anchor = core.view().PC;
    chosen.focus = step;
  } else {
    chosen.anchor = chosen.focus = -1;
    core.setPC(step);
  }
  update();
  showEdits(true);
}

// What the last edit could not follow, else `done`.
function reportEdit(done) {
  const report = core.lastEditReport().replace(/\n+$/, '').replace(/\n/g, '; ');
  say(report ? done + ' ' + report[0].toUpperCase() + report.slice(1) + '.' : done, true);
}

// After an edit the listing's rows are new: the focus goes back to the chosen row if it was in
// the listing.
function edited(first, inList) {
  chosen.anchor = chosen.focus = -1;
  update();
  const row = $('listing').children[first];
  if (inList && row) row.lastChild.focus();
}
const inListing = () => !!(document.activeElement && document.activeElement.closest('#listing'));

function insert() {
  const [first] = range();
  const inList = inListing();
  if (core.insertLoses(1) && !confirm(T().askInsertLoses)) return;
  core.insertStep(first);
  edited(first, inList);
  reportEdit(fill(T().inserted, { step: two(first) }));
}

function remove() {
  const [first, last] = range();
  core.deleteSteps(first, last);
  edited(first, inListing());
  reportEdit(fill(first === last ? T().deletedOne : T().deleted, { first: two(first), last: two(last) }));
}

async function copy() {
  const [first, last] = range();
  lastCopy = core.copySteps(first, last);
  const ok = await copyText(lastCopy);
  say(ok ? fill(T().copied, { first: two(first), last: two(last) }) : texts.copyFailed, ok);
}

// Steps of a listing inserted before the chosen step; '' when done, else why not.
export function pasteSteps(text) {
  if (!text.trim()) { say(T().pasteEmpty); return T().pasteEmpty; }
  const [first] = range();
  const inList = inListing();
  const error = core.pasteSteps(first, text);
  if (error) { say(error); return error; }
  edited(first, inList);
  reportEdit(fill(T().pasted, { step: two(first) }));
  return error;
}

async function askPaste() {
  const d = $('paste-steps'), box = $('paste-text');
  const [first] = range();
  $('paste-title').textContent = fill(T().pasteTitle, { step: two(first) });
  let clip = '';
  try { clip = await navigator.clipboard.readText(); } catch (e) { clip = ''; }
  box.value = clip.trim() ? clip : lastCopy;
  d.returnValue = 'cancel';
  d.addEventListener('close', () => { if (d.returnValue === 'ok') pasteSteps(box.value); }, { once: true });
  d.showModal();
  box.focus();
  box.select();
}

export function undo() {
  if (!core.undo()) { say(T().nothingToUndo); return; }
  update();
  say(T().undone, true);
}
export function redo() {
  if (!core.redo()) { say(T().nothingToRedo); return; }
  update();
  say(T().redone, true);
}

const editing = (t) => t && (t.tagName === 'INPUT' || t.tagName === 'TEXTAREA' ||
                             t.tagName === 'SELECT' || t.isContentEditable);

// `onUpdate()` redraws what the core says changed.
export function wireEditor(onUpdate) {
  update = onUpdate;
  $('ed-insert').addEventListener('click', insert);
  $('ed-delete').addEventListener('click', remove);
  $('ed-copy').addEventListener('click', copy);
  $('ed-paste').addEventListener('click', askPaste);
  $('ed-undo').addEventListener('click', undo);
  $('ed-redo').addEventListener('click', redo);
  $('ed-undo').title = T().undoTitle;
  $('ed-redo').title = T().redoTitle;
  $('editor').setAttribute('aria-label', T().toolbar);
  // Insert and Delete in the listing, as in the window's listing; Ctrl+C and Ctrl+V there copy
  // and paste steps.
  const list = $('listing');
  list.addEventListener('keydown', (e) => {
    if (e.ctrlKey || e.altKey || e.metaKey) return;
    if (e.key === 'Insert') { e.preventDefault(); e.stopPropagation(); insert(); }
    if (e.key === 'Delete') { e.preventDefault(); e.stopPropagation(); remove(); }
  });
  list.addEventListener('copy', (e) => {
    const [first, last] = range();
    lastCopy = core.copySteps(first, last);
    e.clipboardData.setData('text/plain', lastCopy);
    e.preventDefault();
    e.stopPropagation();
    say(fill(T().copied, { first: two(first), last: two(last) }), true);
  });
  list.addEventListener('paste', (e) => {
    e.preventDefault();
    e.stopPropagation();
    pasteSteps(e.clipboardData.getData('text/plain'));
  });
  // Undo and redo on the whole page, except in a text field being edited (it has its own).
  document.addEventListener('keydown', (e) => {
    if (!(e.ctrlKey || e.metaKey) || e.altKey || editing(e.target) || document.querySelector('dialog[open]')) return;
    const k = e.code;
    if (k === 'KeyZ' && !e.shiftKey) { e.preventDefault(); e.stopImmediatePropagation(); undo(); }
    else if ((k === 'KeyZ' && e.shiftKey) || (k === 'KeyY' && !e.shiftKey)) {
      e.preventDefault(); e.stopImmediatePropagation(); redo();
    }
  }, true);
  $('export-labels').addEventListener('click', () => {
    const name = $('file-name').textContent.replace(/\.qv$/i, '') + T().labelsFileSuffix;
    const a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([core.listingWithLabels()], { type: 'text/plain;charset=utf-8' }));
    a.download = name;
    document.body.appendChild(a);
    a.click();
    setTimeout(() => { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
  });
}

// The chosen rows, the changed steps' marks and the undo and redo buttons; cheap when nothing
// of it changed (the listing's rows may have been drawn anew).
export function showEdits(force) {
  const list = $('listing');
  const rebuilt = list.firstChild !== shown.first;
  const marks = core.changedSteps();
  const [first, last] = range();
  const r = first + '-' + last;
  if (force || rebuilt || marks !== shown.marks || r !== shown.range) {
    for (const li of list.children) {
      const i = Number(li.dataset.step);
      const edited = marks[i] === '1';
      li.classList.toggle('edited', edited);
      li.classList.toggle('chosen', i >= first && i <= last);
      li.title = edited ? T().changedStep : '';
    }
    shown.first = list.firstChild;
    shown.marks = marks;
    shown.range = r;
    $('ed-chosen').textContent = fill(first === last ? T().chosenOne : T().chosenMany,
                                      { first: two(first), last: two(last) });
  }
  const canUndo = core.canUndo(), canRedo = core.canRedo();
  if (canUndo !== shown.undo) { $('ed-undo').disabled = !canUndo; shown.undo = canUndo; }
  if (canRedo !== shown.redo) { $('ed-redo').disabled = !canRedo; shown.redo = canRedo; }
}
