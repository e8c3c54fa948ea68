// The QV-27 page's start: the core in WebAssembly behind the face, the memory view, listings,
// files, links, settings and help. Every operation goes to the core; what it changed comes
// back as the core's change bits, and only that is redrawn.
import { core } from './bridge.js';
import { labelPage, loadTexts, texts } from './catalogue.js';
import { drawFace, drawLegends, showCells, showPower, showPress, showSwitches } from './face.js';
import { showView, showDescription, wireListing } from './memory.js';
import { initRuns, driveRun, showRunInfo, runStopped } from './runs.js';
import { currentFileName, importListing, linkOf, loadExamples, openLink, setFileName, wireFiles } from './files.js';
import { haptic, keepMachine, loadKeyMap, loadLanguage, loadMachine, loadSettings, machineChanged,
         saveLanguage, saveMachine, saveSettings, setHaptic } from './storage.js';
import { loadHelp, showHelp } from './help.js';
import { wireKeyboard } from './keyboard.js';
import { say } from './message.js';
import { fitLayout } from './layout.js';
import { showDebug, toggleBreakpoint, wireDebug } from './debug.js';
import { chooseStep, showEdits, wireEditor } from './editor.js';
import { showTape, wireTape } from './tape.js';
import { showKeyMap, wireKeyMap } from './keymap.js';

const $ = (id) => document.getElementById(id);
let legendNotation = -1;
const HAPTIC_MS = 12;
const SLOW_LOAD_MS = 3000;
const POWER_OFF_MS = 250;  // how long the switch shows off before the machine comes on again

function showSettings() {
  const s = core.settings();
  for (const r of document.querySelectorAll('input[name=notation]')) r.checked = Number(r.value) === s.notation;
  for (const r of document.querySelectorAll('input[name=hex]')) r.checked = Number(r.value) === s.hex;
  const speed = $('speed');
  if (document.activeElement !== speed || Number(speed.value) !== s.speed) speed.value = s.speed;
  $('haptic').checked = haptic();
  if (!document.activeElement || !document.activeElement.classList.contains('hotkey')) showKeyMap();
  showSwitches(s.angle);
  if (s.legendNotation !== legendNotation) {
    legendNotation = s.legendNotation;
    drawLegends(legendNotation);
  }
  saveSettings();
}

// Redraws what the operations since the last call changed (everything when `all`).
function update(all) {
  const B = core.bits;
  const ch = core.takeChanges() | (all === true ? ~0 : 0);
  if (!ch) return;
  if (ch & B.settings) showSettings();
  if (ch & (B.view | B.program | B.settings | B.breakpoints | B.runStarted | B.runStopped)) {
    showCells();
    showView();
  }
  if (ch & (B.view | B.program | B.saved | B.history | B.settings)) showEdits();
  if (ch & B.tape) showTape();
  if (ch & B.descriptions) showDescription();
  if (ch & (B.keepBreakpoints | B.breakpoints)) showDebug(core.view());
  if (ch & B.runStopped) runStopped();
  if (ch & (B.runStarted | B.runStopped | B.program | B.settings)) { driveRun(); showRunInfo(); }
  const kept = ~(B.runStarted | B.breakpoints | B.keepBreakpoints | B.tape | B.history);
  if (ch & kept && all !== true) machineChanged();
}

function pressKey(tag, byPointer) {
  core.key(tag);
  if (!byPointer) showPress(tag);
  else if (haptic() && navigator.vibrate) navigator.vibrate(HAPTIC_MS);
  update();
}

function selectTab(id) {
  for (const t of document.querySelectorAll('[role=tab]')) {
    const on = t.id === id;
    t.setAttribute('aria-selected', on ? 'true' : 'false');
    t.tabIndex = on ? 0 : -1;
    $(t.getAttribute('aria-controls')).hidden = !on;
  }
  const panel = id.replace(/^tab-/, '');
  if (id !== 'tab-help') showHelp(core.table.help[panel] || panel);
  if (id === 'tab-tape') showTape();
}

// A help section for what is under the pointer or in focus; `open` (a long press on touch)
// shows the help panel as well.
function help(section, open) {
  showHelp(section);
  if (open) selectTab('tab-help');
}

// After a new program came in: the face in sight again, where a narrow screen scrolled away.
function programLoaded() {
  selectTab('tab-memory');
  const face = $('face').getBoundingClientRect();
  if (face.top < 0 || face.bottom > innerHeight) $('calc').scrollIntoView({ block: 'start' });
}

function wire() {
  const T = core.table;
  wireKeyboard(pressKey, update);
  wireFiles(update, programLoaded);
  wireListing({
    toggle: (step) => { toggleBreakpoint(step); update(); },
    setPC: (step, extend) => chooseStep(step, extend),
  });
  $('power').addEventListener('click', () => {
    if (!core.saved() && !confirm(core.messages.clearMemory)) return;
    showPower(false);
    setTimeout(() => { core.powerReset(); setFileName(''); showPower(true); update(); }, POWER_OFF_MS);
  });
  $('power').addEventListener('focus', () => showHelp(T.help.power));
  const setAngle = (a) => { core.setAngle(a); update(); };
  for (const b of $('angle').querySelectorAll('button')) {
    b.addEventListener('click', () => setAngle(Number(b.dataset.angle)));
    b.addEventListener('focus', () => showHelp(T.help.angle));
  }
  $('angle').addEventListener('keydown', (e) => {
    const d = e.key === 'ArrowRight' || e.key === 'ArrowDown' ? 1 : e.key === 'ArrowLeft' || e.key === 'ArrowUp' ? -1 : 0;
    if (!d) return;
    e.preventDefault();
    const a = Math.max(0, Math.min(2, core.settings().angle + d));
    setAngle(a);
    $('angle').querySelectorAll('button')[a].focus();
  });
  $('indicator').addEventListener('pointerenter', () => showHelp(T.help.indicator));
  for (const t of document.querySelectorAll('[role=tab]')) {
    t.addEventListener('click', () => selectTab(t.id));
    t.addEventListener('keydown', (e) => {
      const tabs = [...document.querySelectorAll('[role=tab]')];
      const d = e.key === 'ArrowRight' ? 1 : e.key === 'ArrowLeft' ? -1 : 0;
      if (!d) return;
      const next = tabs[(tabs.indexOf(t) + d + tabs.length) % tabs.length];
      selectTab(next.id); next.focus();
    });
  }
  for (const r of document.querySelectorAll('input[name=notation]')) {
    r.addEventListener('change', () => { core.setKeyNotation(Number(r.value)); update(); });
  }
  for (const r of document.querySelectorAll('input[name=hex]')) {
    r.addEventListener('change', () => { core.setHexDisplay(Number(r.value)); update(); });
  }
  $('haptic').addEventListener('change', (e) => setHaptic(e.target.checked));
  const speed = $('speed');
  speed.min = T.speed.min;
  speed.max = T.speed.max;
  // An empty or unreadable field is no speed at all: the speed set stays.
  speed.addEventListener('change', () => {
    const v = Math.round(Number(speed.value));
    if (speed.value.trim() === '' || !Number.isFinite(v)) { speed.value = core.settings().speed; return; }
    core.setSpeed(v);
    update();
  });
  // Another language: the page starts again in it, the machine stored first as on leaving.
  const language = $('language');
  for (const l of core.languages()) language.add(new Option(l.name, l.code, false, l.code === core.language));
  language.addEventListener('change', async () => {
    await saveMachine(true);
    saveLanguage(language.value);
    location.reload();
  });
  window.addEventListener('hashchange', () => openLink());
}

async function start() {
  const message = $('message');
  const slow = setTimeout(() => { message.textContent = message.dataset.slow; }, SLOW_LOAD_MS);
  try {
    // The language comes from the core's rule, so the texts follow the core.
    await core.start(Math.floor(Math.random() * 0x7fffffff));
    core.language = loadLanguage();
    core.setLanguage(core.language);
    await loadTexts(core.language);
  } catch (e) {
    clearTimeout(slow);
    message.textContent = message.dataset.failed;
    message.classList.add('bad');
    document.body.dataset.ready = 'failed';
    return;
  }
  clearTimeout(slow);
  say('');
  labelPage();
  fitLayout();
  initRuns(update);
  drawFace(pressKey, help);
  wire();
  showView();
  wireDebug(update);
  wireEditor(update);
  wireTape(update, () => selectTab('tab-tape'));
  wireKeyMap(update);
  keepMachine(currentFileName, (copy) => { setFileName(copy.name); update(); });
  loadKeyMap();
  await loadMachine();
  core.clearHistory();  // the machine brought back is where undo stops
  loadSettings();
  update(true);
  // Ready once a link's program is in, or its question is up.
  await Promise.race([openLink(), new Promise((resolve) => setTimeout(resolve, 0))]);
  document.body.dataset.ready = '1';
  loadHelp(core.language);
  loadExamples(core.language);
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
}

// Test handles: the page's own operations, for scripted checks and the benchmark.
window.qv27 = {
  press: (tag) => pressKey(tag),
  state: () => core.state(),
  indicator: () => core.indicator(),
  importListing: (t) => { const error = importListing(t); update(); return error; },
  setProgDescr: (t) => { core.setProgDescr(t); showDescription(); update(); machineChanged(); },
  listing: () => core.listing(),
  link: () => linkOf(),
  settings: () => core.settings(),
  setSpeed: (s) => { core.setSpeed(s); update(); },
  runInfo: () => $('run-info').textContent,
  store: () => saveMachine(),
  traceCsv: () => core.traceCsv(),
  module: () => core.module(),
  texts: () => texts,
  tapeText: () => core.tapeText(),
  keyMap: () => core.keyMap(),
};

start();
