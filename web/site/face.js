// The face drawn in SVG from the core's face table: panels, indicator cells (outlines from the
// core), switches, keys and their legends in either notation, and the transparent buttons
// laid over the drawing.
import { core } from './bridge.js';

const SVG = 'http://www.w3.org/2000/svg';
// How the page sets its picture text: the legend's letters fill the lowest 9 pixels of its
// 12-pixel picture, labels sit on a base line 12 (11 for the register letters) below their top.
const LEGEND_TEXT_H = 9, LABEL_BASE = 12, REGISTER_BASE = 11, REGISTER_INDENT = 4;
const SWITCH_THUMB = 11;
const LONG_PRESS_MS = 550;
const FONT = 'DejaVu Sans, Verdana, sans-serif';
// As the desktop colours the cells: unlit ones in the face's colour, lit ones in the highlight.
const SEG_OFF = '#efefef', SEG_OFF_PEN = '#efefef', SEG_ON = '#308cc6', SEG_ON_PEN = '#308cc0';

const $ = (id) => document.getElementById(id);
let T = null;  // the face table
const view = { cells: [], powerThumb: null, angleThumb: null, faces: null, legends: null };

function svg(tag, attrs, parent) {
  const el = document.createElementNS(SVG, tag);
  for (const [k, v] of Object.entries(attrs || {})) el.setAttribute(k, v);
  if (parent) parent.appendChild(el);
  return el;
}
const pct = (v, of) => (100 * v / of) + '%';
const isArrow = (c) => c === '\u2190' || c === '\u2192';
const isAngleLegend = (name) => /^[\u2190\u2192]\u00B0\u2032\u2033?$/.test(name);
const haloOf = (ink) => T.halos[ink] || null;

// The ←°′ … →°′″ legends as strokes, as the desktop draws them: the arrow, a ring for the
// degree and slanted ticks for the minutes and seconds, side by side, as tall as the box.
// Set as text they come out too small to read.
function drawAngleLegend(parent, name, x, y, w, h, ink) {
  const chars = Array.from(name);
  const right = chars[0] === '\u2192';
  const marks = chars.slice(1);
  const ring = h * 0.72, tick = h * 0.3, gap = h * 0.26, arrow = h, head = h * 0.4;
  let width = arrow + gap;
  for (const c of marks) width += (c === '\u00B0' ? ring : c === '\u2033' ? 2 * tick + gap : tick) + gap;
  width -= gap;
  const scale = Math.min(1, (w - 2) / width);
  const x0 = x + (w - width * scale) / 2, y0 = y + 0.5;
  let cx = 0;
  const ay = h * 0.6;
  let d = `M${cx},${ay}H${cx + arrow}`;
  const tip = right ? cx + arrow : cx, back = right ? -head : head;
  d += `M${tip + back},${ay - head}L${tip},${ay}L${tip + back},${ay + head}`;
  cx += arrow + gap;
  for (const c of marks) {
    if (c === '\u00B0') {
      const r = ring / 2;
      d += `M${cx},${r}a${r},${r} 0 1,0 ${ring},0a${r},${r} 0 1,0 ${-ring},0`;
      cx += ring + gap;
    } else {
      const n = c === '\u2033' ? 2 : 1;
      for (let i = 0; i < n; ++i) {
        d += `M${cx + tick},0L${cx},${h * 0.45}`;
        cx += tick + (i + 1 < n ? gap : 0);
      }
      cx += gap;
    }
  }
  const g = svg('g', { transform: `translate(${x0},${y0}) scale(${scale})` }, parent);
  const halo = haloOf(ink);
  const line = { fill: 'none', 'stroke-linecap': 'round', 'stroke-linejoin': 'round' };
  if (halo) svg('path', { d, ...line, stroke: halo.color, 'stroke-width': 1 + 2 * halo.width / scale }, g);
  svg('path', { d, ...line, stroke: ink, 'stroke-width': 1 / scale }, g);
  return g;
}

function haloText(t, halo) {
  t.setAttribute('stroke', halo.color);
  t.setAttribute('stroke-width', 2 * halo.width);
  t.setAttribute('paint-order', 'stroke');
  t.setAttribute('stroke-linejoin', 'round');
}

// A name as picture text in a box: superscripts raised and smaller, and on the standard
// pictures an arrow at either end of the name drawn over the rest (ШГ→, ←°′).
function drawName(parent, name, [x, y, w, h], ink, bold, standard) {
  if (standard && isAngleLegend(name)) return drawAngleLegend(parent, name, x, y, w, h, ink);
  const g = svg('g', {}, parent);
  const chars = Array.from(name);
  let arrow = '';
  if (standard && chars.length > 1 && isArrow(chars[chars.length - 1])) arrow = chars.pop();
  else if (standard && chars.length > 1 && isArrow(chars[0])) arrow = chars.shift();
  const size = arrow ? h * 0.55 : h * 0.8;
  const baseY = arrow ? y + h * 0.97 : y + h * 0.5 + size * 0.36;
  const t = svg('text', {
    x: x + w / 2, y: baseY, 'text-anchor': 'middle', 'font-size': size,
    'font-weight': bold ? 'bold' : 'normal', fill: ink, 'font-family': FONT,
  }, g);
  const halo = haloOf(ink);
  if (halo) haloText(t, halo);
  let run = '', sup = false;
  const flush = () => {
    if (!run) return;
    const span = svg('tspan', sup ? { 'baseline-shift': 'super', 'font-size': '72%' } : {}, t);
    span.textContent = run;
    run = '';
  };
  for (const c of chars) {
    const base = T.superscripts[c];
    const s = base !== undefined;
    if (s !== sup) { flush(); sup = s; }
    run += s ? (base === '-' ? '\u2212' : base) : c;
  }
  flush();
  if (arrow) {
    const a = svg('text', {
      x: x + w / 2, y: y + h * 0.42, 'text-anchor': 'middle', 'font-size': h * 0.5,
      fill: ink, 'font-family': FONT,
    }, g);
    if (halo) haloText(a, halo);
    a.removeAttribute('stroke-linejoin');
    a.textContent = arrow;
  }
  // Too wide for its box: narrowed to fit, as the desktop's pictures are.
  g.dataset.fit = String(w - 1);
  return g;
}
function fitNames(root) {
  for (const g of root.querySelectorAll('g[data-fit]')) {
    const max = Number(g.dataset.fit);
    for (const t of g.querySelectorAll('text')) {
      let len = 0;
      try { len = t.getComputedTextLength(); } catch (e) { len = 0; }
      if (len > max) {
        t.setAttribute('textLength', max);
        t.setAttribute('lengthAdjust', 'spacingAndGlyphs');
      }
    }
  }
}

function bevel(root, [x, y, w, h]) {
  svg('rect', { x, y, width: w, height: h, fill: '#efefef' }, root);
  svg('path', { d: `M${x + 0.5},${y + h - 0.5}V${y + 0.5}H${x + w - 0.5}`, stroke: '#fff', fill: 'none' }, root);
  svg('path', { d: `M${x + 0.5},${y + h - 0.5}H${x + w - 0.5}V${y + 0.5}`, stroke: '#9a9a9a', fill: 'none' }, root);
}
function label(root, text, x, y, size, bold, color) {
  const t = svg('text', { x, y, 'font-size': size, 'font-weight': bold ? 'bold' : 'normal',
                          fill: color || '#000', 'font-family': FONT, 'xml:space': 'preserve' }, root);
  t.textContent = text;
  return t;
}
function drawSwitch(root, [x, y, w, h]) {
  svg('rect', { x, y: y + h / 2 - 2, width: w, height: 4, rx: 2, fill: '#bdbdbd', stroke: '#8a8a8a' }, root);
  return svg('rect', { x, y: y + 1, width: SWITCH_THUMB, height: h - 2, rx: 2, fill: '#f4f4f4', stroke: '#6a6a6a' }, root);
}
function place(el, [x, y, w, h]) {
  el.style.left = pct(x, T.width); el.style.top = pct(y, T.height);
  el.style.width = pct(w, T.width); el.style.height = pct(h, T.height);
}
const grown = ([x, y, w, h], by) => [x - by, y - by, w + 2 * by, h + 2 * by];

// Draws the whole face and lays the buttons over it; `onKey(tag)` for a clicked key and
// `onHelp(section)` for the part under the pointer or in focus.
export function drawFace(onKey, onHelp) {
  T = core.table;
  const root = $('face-svg');
  root.setAttribute('viewBox', `0 0 ${T.width} ${T.height}`);
  root.textContent = '';
  svg('rect', { x: 0, y: 0, width: T.width, height: T.height, fill: '#d6d6d6' }, root);
  bevel(root, T.indicatorPanel);
  const [, , cw, ch] = T.cells[0];
  const polys = core.segmentPolygons(cw, ch, T.cellStroke);
  view.cells = T.cells.map(([x, y]) => {
    const g = svg('g', { transform: `translate(${x},${y})` }, root);
    const segs = polys.map((p) => svg('polygon', {
      points: p.join(' '), fill: SEG_OFF, stroke: SEG_OFF_PEN, 'stroke-width': 0.5,
    }, g));
    return { segs, lit: -1, exists: -1 };
  });
  bevel(root, T.keyPanel);
  for (const l of T.labels) {
    label(root, l.text, l.x, l.y + LABEL_BASE, l.maker ? 13 : 11, l.maker, l.maker ? '#6d6d6d' : null);
  }
  view.powerThumb = drawSwitch(root, T.powerSwitch);
  view.angleThumb = drawSwitch(root, T.angleSwitch);
  showPower(true);
  for (const r of T.registerLabels) {
    label(root, r.text, r.x + REGISTER_INDENT, r.y + REGISTER_BASE, 11, false, '#444');
  }
  view.legends = svg('g', {}, root);
  view.faces = svg('g', {}, root);
  for (const key of T.keys) {
    const [x, y, w, h] = key.rect;
    svg('rect', { x: x + 0.5, y: y + 0.5, width: w - 1, height: h - 1, rx: 2.5,
                  fill: '#e4e4e4', stroke: '#8a8a8a', 'stroke-width': 1 }, view.faces);
    svg('line', { x1: x + 2, y1: y + 1.5, x2: x + w - 2, y2: y + 1.5, stroke: '#fff', 'stroke-width': 1 }, view.faces);
  }
  placeControls(onKey, onHelp);
}

// The legends and key faces in a notation (0 standard, 1 alternative).
export function drawLegends(n) {
  for (const g of [...view.faces.querySelectorAll('g')]) g.remove();
  view.legends.textContent = '';
  const printed = (name) => (n === 1 && name.alternative ? name.alternative : name.standard);
  const standard = (name) => n === 0 || !name.alternative;
  for (const key of T.keys) {
    const [x, y, w, h] = key.rect;
    drawName(view.faces, printed(key.face), [x + 2, y + 2, w - 4, h - 4], key.ink, true, standard(key.face));
    for (const [part, box, ink] of [['f', key.fBox, T.legendInks.f], ['k', key.kBox, T.legendInks.k]]) {
      if (!box) continue;
      const [bx, by, bw, bh] = box;
      drawName(view.legends, printed(key[part]), [bx, by + bh - LEGEND_TEXT_H, bw, LEGEND_TEXT_H],
               ink, false, standard(key[part]));
    }
  }
  fitNames($('face-svg'));
}

// A key's button covers its whole cell of the key grid (the key and its legends above it), so
// that it is as large to a finger as the face allows.
function keyCell(key) {
  const [x0, y0] = T.keys[0].rect;
  const pitchX = T.keys[1].rect[0] - x0, pitchY = T.keys[5].rect[1] - y0;
  const [x, y, w, h] = key.rect;
  return [x - (pitchX - w) / 2, y + h + (pitchY - h) / 2 - pitchY, pitchX, pitchY];
}

// Keys act when the finger or the button goes down, each pointer on its own, so that two
// overlapping taps both key; the key stays pressed until that pointer is lifted. A click with
// no pointer (Enter or Space on a focused key) keys as well.
function wireKey(b, key, onKey, onHelp) {
  const down = new Set();
  const release = (e) => {
    if (!down.delete(e.pointerId)) return;
    if (!down.size) b.classList.remove('down');
  };
  b.addEventListener('pointerdown', (e) => {
    if (e.button > 0) return;
    // No focus for a pointer: Enter afterwards is the keyboard's В↑, not this key again.
    e.preventDefault();
    if (document.activeElement && document.activeElement.classList.contains('key')) document.activeElement.blur();
    down.add(e.pointerId);
    b.classList.add('down');
    onKey(key.tag, true);
  });
  for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) b.addEventListener(type, release);
  b.addEventListener('pointerleave', (e) => { if (e.pointerType === 'mouse') release(e); });
  b.addEventListener('click', (e) => { if (e.detail === 0) onKey(key.tag); });
  b.addEventListener('contextmenu', (e) => e.preventDefault());
  b.addEventListener('pointerenter', (e) => { if (e.pointerType === 'mouse') onHelp(key.help); });
  b.addEventListener('focus', () => onHelp(key.help));
  longPress(b, () => onHelp(key.help, true));
}

// On touch a long press on a key shows its help (the key has already keyed: a calculator key
// acts at once).
function longPress(b, show) {
  let timer = 0;
  b.addEventListener('pointerdown', (e) => {
    if (e.pointerType !== 'touch') return;
    clearTimeout(timer);
    timer = setTimeout(show, LONG_PRESS_MS);
  });
  for (const type of ['pointerup', 'pointercancel']) b.addEventListener(type, () => clearTimeout(timer));
}

function placeControls(onKey, onHelp) {
  const keysBox = $('keys');
  keysBox.textContent = '';
  for (const key of T.keys) {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = 'key';
    b.dataset.tag = key.tag;
    b.setAttribute('aria-label', key.face.standard);
    place(b, keyCell(key));
    wireKey(b, key, onKey, onHelp);
    keysBox.appendChild(b);
  }
  place($('power'), grown(T.powerSwitch, 2));
  place($('angle'), grown(T.angleSwitch, 2));
  $('angle').querySelectorAll('button').forEach((b, i) => {
    b.style.left = (i * 100 / 3) + '%'; b.style.top = 0; b.style.width = '33.3%'; b.style.height = '100%';
  });
}

// A key pressed from the keyboard or a script: its button sinks for a moment.
export function showPress(tag) {
  const b = $('keys').children[tag];
  if (b && !b.classList.contains('down')) {
    b.classList.add('flash');
    setTimeout(() => b.classList.remove('flash'), 90);
  }
}

// The power switch's thumb at Вкл (on) or at the left end (off).
export function showPower(on) {
  const [px, , pw] = T.powerSwitch;
  view.powerThumb.setAttribute('x', on ? px + pw - SWITCH_THUMB : px);
  $('power').setAttribute('aria-checked', on ? 'true' : 'false');
}

export function showSwitches(angle) {
  const [ax, , aw] = T.angleSwitch;
  view.angleThumb.setAttribute('x', ax + angle * (aw - SWITCH_THUMB) / 2);
  for (const b of $('angle').querySelectorAll('button')) {
    const on = Number(b.dataset.angle) === angle;
    b.setAttribute('aria-checked', on ? 'true' : 'false');
    b.tabIndex = on ? 0 : -1;
  }
}

// The cells as the core's indicator lights them, and the indicator's text for screen readers.
export function showCells() {
  view.cells.forEach((cell, i) => {
    const lit = core.cellLit(i), ex = core.cellExists(i);
    if (lit === cell.lit && ex === cell.exists) return;
    cell.lit = lit; cell.exists = ex;
    cell.segs.forEach((p, k) => {
      const bit = 1 << k;
      p.style.display = ex & bit ? '' : 'none';
      p.setAttribute('fill', lit & bit ? SEG_ON : SEG_OFF);
      p.setAttribute('stroke', lit & bit ? SEG_ON_PEN : SEG_OFF_PEN);
    });
  });
  speak();
}

// The indicator's text for screen readers: at once when stopped, during a run at most every
// SPEAK_MS, so that a reader is not flooded with every step.
const SPEAK_MS = 500;
const spoken = { at: 0, timer: 0 };
function speak() {
  if (core.running()) {
    const wait = spoken.at + SPEAK_MS - performance.now();
    if (wait > 0) {
      if (!spoken.timer) spoken.timer = setTimeout(() => { spoken.timer = 0; speak(); }, wait);
      return;
    }
  }
  clearTimeout(spoken.timer);
  spoken.timer = 0;
  spoken.at = performance.now();
  const text = core.indicator();
  const status = $('indicator');
  if (status.textContent !== text) {
    status.textContent = text;
    status.setAttribute('aria-label', core.spokenIndicator());
  }
}
