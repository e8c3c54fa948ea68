// The memory view: the stack and register fields as the window's memory tab writes them, the
// step counter, return stack and mode, the listing with its breakpoints and the program
// description. Each part is redrawn when the core says it may have changed.
import { core } from './bridge.js';
import { texts, fill } from './catalogue.js';

const $ = (id) => document.getElementById(id);
const STACK = ['X', 'Y', 'Z', 'T', 'X1'];  // fields 0..4 of the core's memory texts
const shown = { listing: '', pc: -2, breaks: '' };
// The core's changed-field bits: T, Z, Y, X, X1, then the registers.
const WATCH = [3, 2, 1, 0, 4], WATCH_REG0 = 5;

function setText(el, t) { if (el.textContent !== t) el.textContent = t; }

// The fields, step counter, return stack, mode and run state.
export function showView() {
  STACK.forEach((f, i) => { if (document.activeElement !== $('v-' + f)) setText($('v-' + f), core.memoryText(i)); });
  const regs = $('registers');
  if (!regs.children.length) {
    core.table.registerNames.forEach((name) => {
      const tr = document.createElement('tr');
      const th = document.createElement('th');
      th.scope = 'row';
      th.textContent = name;
      tr.append(th, document.createElement('td'));
      regs.appendChild(tr);
    });
  }
  for (let i = 0; i < regs.children.length; ++i) {
    const td = regs.children[i].lastChild;
    if (document.activeElement !== td) setText(td, core.memoryText(5 + i));
  }
  const v = core.view();
  // The fields the last key, step or run changed, marked as the window marks them.
  STACK.forEach((f, i) => $('v-' + f).classList.toggle('changed', !!(v.ChangedFields & (1 << WATCH[i]))));
  for (let i = 0; i < regs.children.length; ++i) {
    regs.children[i].lastChild.classList.toggle('changed', !!(v.ChangedFields & (1 << (WATCH_REG0 + i))));
  }
  setText($('y-line'), texts.yLine + core.memoryText(1));
  setText($('pc'), String(v.PC));
  setText($('ret'), v.RetStack.some((r) => r) ? texts.returns + v.RetStack.join(' ') : '');
  const shift = v.FShift ? texts.shiftF : v.KShift ? texts.shiftK : '';
  setText($('mode'), (v.ProgMode ? texts.modeProgram : texts.modeAuto) + shift);
  const running = v.Running ? '1' : '0';
  const rs = $('run-state');
  if (rs.dataset.running !== running) {
    rs.dataset.running = running;
    rs.textContent = v.Running ? texts.running : texts.stopped;
  }
  showListing(v);
}

export function showDescription() {
  const d = $('descr');
  if (document.activeElement !== d) d.value = core.progDescr();
}

// The listing's rows when a step or the notation changed, the breakpoints, the current step.
export function showListing(v = core.view(), force = false) {
  const lines = core.stepLines();
  const list = $('listing');
  if (force || lines !== shown.listing) {
    shown.listing = lines;
    shown.pc = -2;
    shown.breaks = '';
    list.textContent = '';
    lines.split('\n').filter((l) => l).forEach((line, i) => list.appendChild(row(line, i)));
  }
  const breaks = v.Breakpoints.join(',');
  if (breaks !== shown.breaks) {
    shown.breaks = breaks;
    const set = new Set(v.Breakpoints);
    for (const li of list.children) {
      const b = li.firstChild, on = set.has(Number(li.dataset.step));
      b.classList.toggle('break', on);
      b.setAttribute('aria-pressed', on ? 'true' : 'false');
    }
  }
  if (v.PC !== shown.pc) {
    const old = list.children[shown.pc];
    if (old) old.classList.remove('current');
    const cur = list.children[v.PC];
    if (cur) {
      cur.classList.add('current');
      // The listing follows the step counter, scrolling itself alone.
      if (list.offsetParent) {
        const top = cur.offsetTop - list.offsetTop, bottom = top + cur.offsetHeight;
        if (top < list.scrollTop) list.scrollTop = top;
        else if (bottom > list.scrollTop + list.clientHeight) list.scrollTop = bottom - list.clientHeight;
      }
    }
    shown.pc = v.PC;
    rove(list, Math.max(0, Math.min(list.children.length - 1, v.PC)));
  }
}

let onStep = null;
let roving = 0;
// The listing is one Tab stop (the current row's code); the arrows move between rows, and left
// and right between a row's step number (its breakpoint) and its code (the step counter).
function rove(list, step) {
  const old = list.children[roving], cur = list.children[step];
  if (old) for (const b of old.children) b.tabIndex = -1;
  if (cur) cur.lastChild.tabIndex = 0;
  roving = step;
}
// What a click on a row does: toggle(step) on its number, setPC(step) on the rest.
export function wireListing(handlers) {
  onStep = handlers;
  const list = $('listing');
  $('listing-hint').textContent = texts.listingHint;
  list.addEventListener('keydown', (e) => {
    const li = e.target.closest('li');
    if (li && (e.key === 'ArrowLeft' || e.key === 'ArrowRight')) {
      e.preventDefault();
      (e.key === 'ArrowLeft' ? li.firstChild : li.lastChild).focus();
      return;
    }
    const d = { ArrowDown: 1, ArrowUp: -1, PageDown: 10, PageUp: -10 }[e.key];
    if (!d || !li) return;
    e.preventDefault();
    const next = Math.max(0, Math.min(list.children.length - 1, Number(li.dataset.step) + d));
    rove(list, next);
    const kind = e.target.classList.contains('step') ? '.step' : '.code';
    list.children[next].querySelector(kind).focus();
  });
}

function row(line, i) {
  const li = document.createElement('li');
  li.dataset.step = i;
  const step = document.createElement('button');
  step.type = 'button';
  step.className = 'step';
  const parts = /^(\S+)\s+(.*)$/.exec(line) || [line, line, ''];
  step.textContent = parts[1];
  step.setAttribute('aria-label', fill(texts.stepBreakpoint, { step: i }));
  step.setAttribute('aria-pressed', 'false');
  step.addEventListener('click', (e) => { e.stopPropagation(); onStep.toggle(i); });
  // The rest of the row is a button too, so the step counter is set from the keyboard as
  // well as by a click.
  const rest = document.createElement('button');
  rest.type = 'button';
  rest.className = 'code';
  rest.textContent = parts[2];
  rest.setAttribute('aria-label', fill(texts.stepCounter, { step: i, code: parts[2] }));
  step.tabIndex = rest.tabIndex = -1;
  li.append(step, rest);
  li.addEventListener('click', () => onStep.setPC(i));
  return li;
}
