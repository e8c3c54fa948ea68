// The QV-27 page's start: the core in WebAssembly behind the face, the memory view, listings,
// files, links, settings and help. Every operation goes to the core; what it changed comes
// back as the core's change bits, and only that is redrawn.
import { core } from './bridge.js';
import { loadTexts } from './catalogue.js';
import { drawFace, drawLegends, showCells, showPress, showSwitches } from './face.js';
import { showView, showListing, showDescription, wireListing } from './memory.js';
import { initRuns, driveRun, showRunInfo, runStopped } from './runs.js';
import { importListing, linkOf, loadExamples, openLink, wireFiles } from './files.js';
import { loadLanguage, loadSettings, loadMachine, saveLanguage, saveMachine, saveMachineSoon,
  saveSettings } from './storage.js';
import { loadHelp, showHelp } from './help.js';
import { wireKeyboard } from './keyboard.js';

const $ = (id) => document.getElementById(id);
let legendNotation = -1;

function showSettings() {
  const s = core.settings();
  for (const r of document.querySelectorAll('input[name=notation]')) r.checked = Number(r.value) === s.notation;
  for (const r of document.querySelectorAll('input[name=hex]')) r.checked = Number(r.value) === s.hex;
  $('speed').value = s.speed;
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
  if (ch & B.descriptions) showDescription();
  if (ch & B.runStopped) runStopped();
  if (ch & (B.runStarted | B.runStopped | B.program | B.settings)) { driveRun(); showRunInfo(); }
  if (ch & ~B.runStarted) saveMachineSoon();
}

function pressKey(tag) {
  core.key(tag);
  showPress(tag);
  update();
}

function selectTab(id) {
  for (const t of document.querySelectorAll('[role=tab]')) {
    const on = t.id === id;
    t.setAttribute('aria-selected', on ? 'true' : 'false');
    t.tabIndex = on ? 0 : -1;
    $(t.getAttribute('aria-controls')).hidden = !on;
  }
  if (id !== 'tab-help') showHelp(core.table.help[id.replace(/^tab-/, '')]);
}

function wire() {
  const T = core.table;
  wireKeyboard(pressKey);
  wireFiles(update);
  wireListing({
    toggle: (step) => { core.setBreakpoint(step, !core.hasBreakpoint(step)); update(); },
    setPC: (step) => { core.setPC(step); update(); },
  });
  $('power').addEventListener('click', () => {
    if (!core.saved() && !confirm(core.messages.clearMemory)) return;
    core.powerReset();
    update();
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
  const speed = $('speed');
  speed.min = T.speed.min;
  speed.max = T.speed.max;
  speed.addEventListener('change', () => {
    const v = Math.round(Number(speed.value));
    core.setSpeed(Number.isFinite(v) ? v : T.speed.start);
    update();
  });
  // Another language: the page starts again in it, the machine kept in storage as on a visit.
  const language = $('language');
  for (const l of core.languages()) language.add(new Option(l.name, l.code, false, l.code === core.language));
  language.addEventListener('change', () => {
    saveMachine();
    saveLanguage(language.value);
    location.reload();
  });
  window.addEventListener('hashchange', () => { openLink(); update(); });
  window.addEventListener('pagehide', saveMachine);
}

async function start() {
  await core.start(Math.floor(Math.random() * 0x7fffffff));
  core.language = loadLanguage();
  core.setLanguage(core.language);
  await loadTexts(core.language);
  initRuns(update);
  drawFace(pressKey, showHelp);
  wire();
  loadSettings();
  loadMachine();
  openLink();
  update(true);
  document.body.dataset.ready = '1';
  loadHelp(core.language);
  loadExamples(core.language, () => selectTab('tab-memory'));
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
  listing: () => core.listing(),
  link: () => linkOf(),
  settings: () => core.settings(),
  setSpeed: (s) => { core.setSpeed(s); update(); },
  runInfo: () => $('run-info').textContent,
  module: () => core.module(),
};

start();
