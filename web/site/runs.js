// Runs: a program runs one step per timer tick at a set speed, or at speed 0 in slices of
// about SLICE_MS between events, so that a key, a click or a frame comes in between. The run
// report beside the mode is the core's text, the same the window's title strip shows.
import { core } from './bridge.js';

const SLICE_MS = 8;
const SLICE_BUDGET = 0x3fffffff;  // a slice ends by its time, or when the program stops
const INFO_MS = 500;              // how often a run going on says its speed
const run = { timer: 0, speed: -1, slicing: false, channel: null, info: 0 };
let update = () => {};

const $ = (id) => document.getElementById(id);

// `onUpdate()` redraws what the core says changed.
export function initRuns(onUpdate) {
  update = onUpdate;
  run.channel = new MessageChannel();
  run.channel.port1.onmessage = slice;
}

// Starts or stops the timer or the slices as the machine runs or not, at the speed set.
export function driveRun() {
  const running = core.running();
  const speed = core.settings().speed;
  const timer = running && speed > 0;
  if (run.timer && (!timer || run.speed !== speed)) { clearInterval(run.timer); run.timer = 0; }
  if (timer && !run.timer) { run.timer = setInterval(tick, speed); run.speed = speed; }
  const slicing = running && speed === 0;
  if (slicing && !run.slicing) { run.slicing = true; run.channel.port2.postMessage(0); }
  if (!slicing) run.slicing = false;
  if (running && !run.info) run.info = setInterval(showRunInfo, INFO_MS);
  if (!running && run.info) { clearInterval(run.info); run.info = 0; }
}

function tick() {
  core.run(1);
  update();
}

let frame = 0;
function updateSoon() {
  if (frame) return;
  frame = requestAnimationFrame(() => { frame = 0; update(); });
}

function slice() {
  if (!run.slicing) return;
  core.run(SLICE_BUDGET, SLICE_MS * 1e6);
  if (core.running()) {
    run.channel.port2.postMessage(0);
    updateSoon();
  } else {
    run.slicing = false;
    update();
  }
}

// The run going on with its speed, the report of the last one, or nothing.
export function showRunInfo() {
  const text = core.runInfo();
  const el = $('run-info');
  if (el.textContent !== text) el.textContent = text;
}

// After a run stopped: its figures for the tests and the benchmark.
export function runStopped() {
  window.qv27LastRun = core.lastRun();
}
