// The QV-27 page: the calculator core in WebAssembly (qv27.js) behind a face drawn in SVG,
// the memory panel, listings, files, links, settings and help. Everything the calculator
// computes, shows in its cells or writes as text comes from the core; this file only draws it
// and turns clicks, touches and PC keys into key presses.
'use strict';

(function () {
  const SVG = 'http://www.w3.org/2000/svg';
  const FACE_W = 218, FACE_H = 391;
  const PANEL_X = 2, PANEL_Y = 48;            // the face panel below the indicator panel
  const CELL_X = 6, CELL_Y = 11, CELL_W = 18, CELL_H = 29, CELL_STEP = 17, CELL_LINE = 3;
  const KEY_W = 32, KEY_H = 22;
  const DEFAULT_SPEED = 10;                   // ms a step, as the desktop starts
  const SLICE_MS = 8;                         // speed 0: steps run this long between events
  const SLICE_CHUNK = 4096;                   // steps between two looks at the clock
  const MAX_TEXT = 1 << 20;                   // larger pasted or opened listings are refused
  const MAX_PROGRAM = 16 << 20;               // and larger program files, as on the desktop
  const STORE_MACHINE = 'qv27.machine', STORE_SETTINGS = 'qv27.settings';

  const INK = { black: '#000000', white: '#ffffff', yellow: '#ffff00', cyan: '#00ffff', red: '#ff0000' };
  // As the desktop colours the cells: unlit ones in the face's colour, lit ones in the highlight.
  const SEG_OFF = '#efefef', SEG_OFF_PEN = '#efefef', SEG_ON = '#308cc6', SEG_ON_PEN = '#308cc0';

  let M = null;            // the wasm module
  let keyTable = [];
  let settings = { speed: DEFAULT_SPEED, notation: 0, hex: 0, angle: 0 };
  let changed = false;     // the machine changed since it was loaded, saved or cleared
  let help = {};           // help sections by name
  const view = { cells: [], status: null, lastListing: '', lastPC: -2, lastBreaks: '', frame: 0 };
  const run = { timer: 0, slicing: false, channel: null, steps: 0, started: 0 };

  const $ = (id) => document.getElementById(id);
  const str = (ptr) => M.UTF8ToString(ptr);
  function withText(text, fn) {
    const n = M.lengthBytesUTF8(text) + 1;
    const p = M._malloc(n);
    try { M.stringToUTF8(text, p, n); return fn(p); } finally { M._free(p); }
  }
  const state = () => JSON.parse(str(M._qv27_state()));
  function svg(tag, attrs, parent) {
    const el = document.createElementNS(SVG, tag);
    for (const [k, v] of Object.entries(attrs || {})) el.setAttribute(k, v);
    if (parent) parent.appendChild(el);
    return el;
  }
  const pct = (v, of) => (100 * v / of) + '%';

  // --- Names and pictures from the key table --------------------------------------------------

  const partOf = { face: 'face', f: 'f', k: 'k' };
  function printed(key, part, notation) {
    const n = key[partOf[part]];
    return notation === 1 && n.alternative ? n.alternative : n.standard;
  }
  function faceInk(key) {
    if (key.tag === 0) return INK.yellow;
    if (key.tag === 5) return INK.cyan;
    if (key.tag === 29) return INK.red;
    return key.row <= 1 ? INK.white : INK.black;
  }
  // Light inks stand out from the grey face inside a dark halo, red inside a light one.
  function halo(ink) {
    if (ink === INK.black) return null;
    if (ink === INK.red) return { color: '#ffffff', width: 1.5 };
    return { color: '#1c1c1c', width: 1 };
  }
  const SUPERSCRIPTS = { '\u207B': '-', '\u00B9': '1', '\u00B2': '2', '\u02E3': 'x', '\u02B8': 'y' };
  const isArrow = (c) => c === '\u2190' || c === '\u2192';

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
    let d = '';
    let cx = 0;
    const ay = h * 0.6;
    d += `M${cx},${ay}H${cx + arrow}`;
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
    const h8 = halo(ink);
    if (h8) svg('path', { d, fill: 'none', stroke: h8.color, 'stroke-width': 1 + 2 * h8.width / scale,
                          'stroke-linecap': 'round', 'stroke-linejoin': 'round' }, g);
    svg('path', { d, fill: 'none', stroke: ink, 'stroke-width': 1 / scale,
                  'stroke-linecap': 'round', 'stroke-linejoin': 'round' }, g);
    return g;
  }
  const isAngleLegend = (name) => /^[\u2190\u2192]\u00B0\u2032\u2033?$|^[\u2190\u2192]\u00B0\u2032$/.test(name);

  // A name as picture text in a box: superscripts raised and smaller, and on the standard
  // pictures an arrow at either end of the name drawn over the rest (ШГ→, ←°′).
  function drawName(parent, name, x, y, w, h, ink, bold, standard) {
    if (standard && isAngleLegend(name)) return drawAngleLegend(parent, name, x, y, w, h, ink);
    const g = svg('g', {}, parent);
    let text = name, arrow = '';
    const chars = Array.from(text);
    if (standard && chars.length > 1 && isArrow(chars[chars.length - 1])) {
      arrow = chars.pop(); text = chars.join('');
    } else if (standard && chars.length > 1 && isArrow(chars[0])) {
      arrow = chars.shift(); text = chars.join('');
    }
    const size = arrow ? h * 0.55 : h * 0.8;
    const baseY = arrow ? y + h * 0.97 : y + h * 0.5 + size * 0.36;
    const t = svg('text', {
      x: x + w / 2, y: baseY, 'text-anchor': 'middle', 'font-size': size,
      'font-weight': bold ? 'bold' : 'normal', fill: ink,
      'font-family': 'DejaVu Sans, Verdana, sans-serif',
    }, g);
    const h8 = halo(ink);
    if (h8) {
      t.setAttribute('stroke', h8.color);
      t.setAttribute('stroke-width', 2 * h8.width);
      t.setAttribute('paint-order', 'stroke');
      t.setAttribute('stroke-linejoin', 'round');
    }
    let run = '', sup = false;
    const flush = () => {
      if (!run) return;
      const span = svg('tspan', sup ? { 'baseline-shift': 'super', 'font-size': '72%' } : {}, t);
      span.textContent = run;
      run = '';
    };
    for (const c of Array.from(text)) {
      const s = c in SUPERSCRIPTS;
      if (s !== sup) { flush(); sup = s; }
      run += s ? (SUPERSCRIPTS[c] === '-' ? '\u2212' : SUPERSCRIPTS[c]) : c;
    }
    flush();
    if (arrow) {
      const a = svg('text', {
        x: x + w / 2, y: y + h * 0.42, 'text-anchor': 'middle', 'font-size': h * 0.5,
        fill: ink, 'font-family': 'DejaVu Sans, Verdana, sans-serif',
      }, g);
      if (h8) {
        a.setAttribute('stroke', h8.color); a.setAttribute('stroke-width', 2 * h8.width);
        a.setAttribute('paint-order', 'stroke');
      }
      a.textContent = arrow;
    }
    // Too wide for its box: narrowed to fit, as the desktop's pictures are.
    g.dataset.fit = JSON.stringify([w - 1]);
    return g;
  }
  function fitNames(root) {
    for (const g of root.querySelectorAll('g[data-fit]')) {
      const max = JSON.parse(g.dataset.fit)[0];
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

  // --- The face --------------------------------------------------------------------------------

  function drawFace() {
    const root = $('face-svg');
    root.textContent = '';
    svg('rect', { x: 0, y: 0, width: FACE_W, height: FACE_H, fill: '#d6d6d6' }, root);
    // Indicator panel with its twelve cells, outlines from the core.
    bevel(root, 2, 2, 214, 46);
    const polys = JSON.parse(str(M._qv27_segment_polygons(CELL_W, CELL_H, CELL_LINE)));
    view.cells = [];
    for (let i = 0; i < 12; ++i) {
      const g = svg('g', { transform: `translate(${CELL_X + CELL_STEP * i},${CELL_Y})` }, root);
      const segs = polys.map((p) => svg('polygon', {
        points: p.join(' '), fill: SEG_OFF, stroke: SEG_OFF_PEN, 'stroke-width': 0.5,
      }, g));
      view.cells.push({ segs, lit: -1, exists: -1 });
    }
    // Face panel: maker's label, switches, keys and legends.
    bevel(root, PANEL_X, PANEL_Y, 214, 341);
    label(root, 'ЛУМИРА   КВ 27', 25, 64 + 12, 13, true, '#6d6d6d');
    label(root, 'Вкл', 50, 104 + 12, 11);
    label(root, 'Р', 130, 104 + 12, 11);
    label(root, 'ГРД', 146, 88 + 12, 11);
    label(root, 'Г', 178, 104 + 12, 11);
    view.powerThumb = drawSwitch(root, 26, 104, 25, 17);
    view.angleThumb = drawSwitch(root, 138, 104, 41, 17);
    const regPlaces = [[58, 322], [99, 322], [139, 322], [180, 322], [201, 264]];
    regPlaces.forEach(([x, y], i) =>
      label(root, String.fromCharCode(97 + i), PANEL_X + x + 4, PANEL_Y + y + 11, 11, false, '#444'));
    view.legends = svg('g', {}, root);
    view.faces = svg('g', {}, root);
    for (const key of keyTable) {
      const x = PANEL_X + 10 + 40 * key.column, y = PANEL_Y + 100 + 40 * key.row;
      svg('rect', { x: x + 0.5, y: y + 0.5, width: KEY_W - 1, height: KEY_H - 1, rx: 2.5,
                    fill: '#e4e4e4', stroke: '#8a8a8a', 'stroke-width': 1 }, view.faces);
      svg('line', { x1: x + 2, y1: y + 1.5, x2: x + KEY_W - 2, y2: y + 1.5, stroke: '#fff', 'stroke-width': 1 }, view.faces);
    }
    drawLegends();
    placeControls();
  }
  function drawLegends() {
    const n = settings.notation;
    for (const g of [...view.faces.querySelectorAll('g')]) g.remove();
    view.legends.textContent = '';
    for (const key of keyTable) {
      const x = PANEL_X + 10 + 40 * key.column, y = PANEL_Y + 100 + 40 * key.row;
      const face = printed(key, 'face', n);
      drawName(view.faces, face, x + 2, y + 2, KEY_W - 4, KEY_H - 4, faceInk(key), true,
               n === 0 || !key.face.alternative);
      const f = printed(key, 'f', n), k = printed(key, 'k', n);
      const ly = PANEL_Y + 89 + 40 * key.row;
      // Side by side, the F legend inks only its left part and the K legend its right part,
      // so that bare face stays between them (as on the desktop's pictures).
      if (f) {
        const fx = PANEL_X + (k ? 6 : 15) + 40 * key.column;
        if (k) drawName(view.legends, f, fx + 2, ly, 15, 9, INK.yellow, false, n === 0 || !key.f.alternative);
        else drawName(view.legends, f, fx, ly, 22, 9, INK.yellow, false, n === 0 || !key.f.alternative);
      }
      if (k) {
        drawName(view.legends, k, PANEL_X + 24 + 40 * key.column + 3, ly, 17, 9, INK.cyan, false,
                 n === 0 || !key.k.alternative);
      }
    }
    fitNames($('face-svg'));
  }
  function bevel(root, x, y, w, h) {
    svg('rect', { x, y, width: w, height: h, fill: '#efefef' }, root);
    svg('path', { d: `M${x + 0.5},${y + h - 0.5}V${y + 0.5}H${x + w - 0.5}`, stroke: '#fff', fill: 'none' }, root);
    svg('path', { d: `M${x + 0.5},${y + h - 0.5}H${x + w - 0.5}V${y + 0.5}`, stroke: '#9a9a9a', fill: 'none' }, root);
  }
  function label(root, text, x, y, size, bold, color) {
    const t = svg('text', { x, y, 'font-size': size, 'font-weight': bold ? 'bold' : 'normal',
                            fill: color || '#000', 'font-family': 'DejaVu Sans, Verdana, sans-serif',
                            'xml:space': 'preserve' }, root);
    t.textContent = text;
    return t;
  }
  function drawSwitch(root, x, y, w, h) {
    svg('rect', { x, y: y + h / 2 - 2, width: w, height: 4, rx: 2, fill: '#bdbdbd', stroke: '#8a8a8a' }, root);
    return svg('rect', { x, y: y + 1, width: 11, height: h - 2, rx: 2, fill: '#f4f4f4', stroke: '#6a6a6a' }, root);
  }
  function showSwitches() {
    view.powerThumb.setAttribute('x', 26 + 25 - 11);
    view.angleThumb.setAttribute('x', 138 + settings.angle * 15);
    for (const b of $('angle').querySelectorAll('button')) {
      const on = Number(b.dataset.angle) === settings.angle;
      b.setAttribute('aria-checked', on ? 'true' : 'false');
      b.tabIndex = on ? 0 : -1;
    }
  }

  // The HTML controls over the drawing, placed in the face's own units as percentages.
  function placeControls() {
    const keysBox = $('keys');
    keysBox.textContent = '';
    for (const key of keyTable) {
      const b = document.createElement('button');
      b.type = 'button';
      b.className = 'key';
      b.dataset.tag = key.tag;
      b.setAttribute('aria-label', key.face.standard);
      place(b, PANEL_X + 10 + 40 * key.column, PANEL_Y + 100 + 40 * key.row, KEY_W, KEY_H);
      b.addEventListener('click', () => pressKey(key.tag));
      b.addEventListener('pointerenter', () => showHelp('B' + key.column + key.row));
      b.addEventListener('focus', () => showHelp('B' + key.column + key.row));
      keysBox.appendChild(b);
    }
    place($('power'), 24, 102, 29, 21);
    place($('angle'), 136, 102, 45, 21);
    const ab = $('angle').querySelectorAll('button');
    ab.forEach((b, i) => { b.style.left = (i * 100 / 3) + '%'; b.style.top = 0; b.style.width = '33.3%'; b.style.height = '100%'; });
  }
  function place(el, x, y, w, h) {
    el.style.left = pct(x, FACE_W); el.style.top = pct(y, FACE_H);
    el.style.width = pct(w, FACE_W); el.style.height = pct(h, FACE_H);
  }

  // --- Showing the machine ---------------------------------------------------------------------

  function showCells() {
    for (let i = 0; i < 12; ++i) {
      const cell = view.cells[i];
      const lit = M._qv27_cell_lit(i), ex = M._qv27_cell_exists(i);
      if (lit === cell.lit && ex === cell.exists) continue;
      cell.lit = lit; cell.exists = ex;
      cell.segs.forEach((p, k) => {
        const bit = 1 << k;
        p.style.display = ex & bit ? '' : 'none';
        p.setAttribute('fill', lit & bit ? SEG_ON : SEG_OFF);
        p.setAttribute('stroke', lit & bit ? SEG_ON_PEN : SEG_OFF_PEN);
      });
    }
    const text = str(M._qv27_indicator_text());
    const status = $('indicator');
    if (status.textContent !== text) {
      status.textContent = text;
      status.setAttribute('aria-label', str(M._qv27_spoken_indicator()));
    }
  }
  function showMemory() {
    const st = state();
    // Field texts as the window's memory tab writes them: X, Y, Z, T, X1, then the registers.
    ['X', 'Y', 'Z', 'T', 'X1'].forEach((f, i) => setText($('v-' + f), str(M._qv27_memory_text(i))));
    const regs = $('registers');
    if (!regs.children.length) {
      for (let i = 0; i < 15; ++i) {
        const tr = document.createElement('tr');
        tr.innerHTML = `<th scope="row">${i < 10 ? i : String.fromCharCode(87 + i)}</th><td></td>`;
        regs.appendChild(tr);
      }
    }
    st.Reg.forEach((v, i) => setText(regs.children[i].lastChild, str(M._qv27_memory_text(5 + i))));
    setText($('pc'), String(st.PC));
    setText($('ret'), st.RetStack.some((r) => r) ? 'Возвраты: ' + st.RetStack.join(' ') : '');
    setText($('mode'), st.ProgMode ? 'ПРГ' : 'АВТ');
    const shift = st.FShift ? ' F' : st.KShift ? ' K' : '';
    $('mode').textContent += shift;
    setText($('descr'), st.ProgDescr.join('\n'));
    showListing(st);
    const running = st.Running ? '1' : '0';
    const rs = $('run-state');
    if (rs.dataset.running !== running) {
      rs.dataset.running = running;
      rs.textContent = st.Running ? 'Работа' : 'Стоп';
    }
    return st;
  }
  function setText(el, t) { if (el.textContent !== t) el.textContent = t; }

  function showListing(st) {
    const lines = str(M._qv27_step_lines(settings.notation));
    const list = $('listing');
    if (lines !== view.lastListing) {
      view.lastListing = lines;
      view.lastPC = -2;
      view.lastBreaks = '';
      list.textContent = '';
      lines.split('\n').filter((l) => l).forEach((line, i) => {
        const li = document.createElement('li');
        li.dataset.step = i;
        const step = document.createElement('button');
        step.type = 'button';
        step.className = 'step';
        const parts = /^(\S+)\s+(.*)$/.exec(line) || [line, line, ''];
        step.textContent = parts[1];
        step.setAttribute('aria-label', 'Шаг ' + i + ': точка останова');
        step.setAttribute('aria-pressed', 'false');
        step.addEventListener('click', (e) => { e.stopPropagation(); toggleBreakpoint(i); });
        // The rest of the row is a button too, so the step counter is set from the keyboard
        // as well as by a click.
        const rest = document.createElement('button');
        rest.type = 'button';
        rest.className = 'code';
        rest.textContent = parts[2];
        rest.setAttribute('aria-label', 'Шаг ' + i + ': ' + parts[2] + '; поставить счётчик шагов');
        li.append(step, rest);
        li.addEventListener('click', () => { M._qv27_set_pc(i); refresh(); });
        list.appendChild(li);
      });
    }
    const breaks = st.Breakpoints.join(',');
    if (breaks !== view.lastBreaks) {
      view.lastBreaks = breaks;
      const set = new Set(st.Breakpoints);
      for (const li of list.children) {
        const b = li.firstChild, on = set.has(Number(li.dataset.step));
        b.classList.toggle('break', on);
        b.setAttribute('aria-pressed', on ? 'true' : 'false');
      }
    }
    if (st.PC !== view.lastPC) {
      const old = list.children[view.lastPC];
      if (old) old.classList.remove('current');
      const cur = list.children[st.PC];
      if (cur) cur.classList.add('current');
      view.lastPC = st.PC;
    }
  }
  function toggleBreakpoint(step) {
    M._qv27_set_breakpoint(step, M._qv27_breakpoint(step) ? 0 : 1);
    refresh();
  }

  function refresh() {
    showCells();
    showMemory();
  }

  // Speed 0 refreshes once a frame; a run at a set speed after every step.
  function refreshSoon() {
    if (view.frame) return;
    view.frame = requestAnimationFrame(() => { view.frame = 0; refresh(); });
  }

  // --- Keys and runs ---------------------------------------------------------------------------

  function pressKey(tag) {
    if (!poweredOn()) return;
    M._qv27_key(tag);
    changed = true;
    const b = $('keys').children[tag];
    if (b) { b.classList.add('down'); setTimeout(() => b.classList.remove('down'), 90); }
    afterChange();
  }
  const poweredOn = () => true;  // the switch never stays off: switching it clears the machine

  function afterChange() {
    refresh();
    driveRun();
    saveMachineSoon();
  }

  function driveRun() {
    const running = M._qv27_running() !== 0;
    if (running && !run.started) { run.started = performance.now(); run.steps = 0; }
    if (!running && run.started) finishRun();
    const timer = running && settings.speed > 0;
    if (timer && !run.timer) {
      run.timer = setInterval(tick, settings.speed);
    } else if (!timer && run.timer) {
      clearInterval(run.timer); run.timer = 0;
    }
    const slicing = running && settings.speed === 0;
    if (slicing && !run.slicing) { run.slicing = true; run.channel.port2.postMessage(0); }
    if (!slicing) run.slicing = false;
  }
  function tick() {
    run.steps += M._qv27_run(1);
    refresh();
    if (!M._qv27_running()) driveRun();
  }
  // One slice of a speed-0 run: steps for about SLICE_MS, then back to the event loop so that a
  // key, a click or a frame comes in between.
  function slice() {
    if (!run.slicing) return;
    const end = performance.now() + SLICE_MS;
    do {
      run.steps += M._qv27_run(SLICE_CHUNK);
    } while (M._qv27_running() && performance.now() < end);
    if (M._qv27_running()) {
      run.channel.port2.postMessage(0);
      refreshSoon();
    } else {
      run.slicing = false;
      refresh();
      driveRun();
    }
  }
  function finishRun() {
    const ms = performance.now() - run.started;
    const why = M._qv27_break_stop() ? 'точка останова' : 'стоп';
    $('run-info').textContent = `${why}: шагов ${run.steps}, ${(ms / 1000).toFixed(3)} с`;
    window.qv27LastRun = { steps: run.steps, ms };
    run.started = 0;
    saveMachineSoon();
  }

  // PC keys: the key table's default map, by physical key whatever the layout.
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
  function onKeyDown(e) {
    if (e.ctrlKey || e.altKey || e.metaKey) return;
    const t = e.target;
    if (t && (t.tagName === 'INPUT' || t.tagName === 'TEXTAREA' || t.isContentEditable)) return;
    // Enter and Space on a focused button press that button.
    if (t && t.tagName === 'BUTTON' && (e.code === 'Enter' || e.code === 'Space' || e.code === 'NumpadEnter')) return;
    if (t && t.getAttribute && t.getAttribute('role') === 'radio' && e.code.startsWith('Arrow')) return;
    const vk = VK[e.code];
    if (!vk) return;
    const key = keyTable.find((k) => k.pcKeys.includes(vk));
    if (!key) return;
    e.preventDefault();
    pressKey(key.tag);
    // How long the key waited behind a run's slice, for the tests and the benchmark.
    window.qv27KeyLatency = performance.now() - e.timeStamp;
  }

  // --- Switches ----------------------------------------------------------------------------------

  function powerSwitch() {
    if (changed && !confirm('Очистить всю память калькулятора?')) return;
    stopRunDrivers();
    M._qv27_power_reset();
    changed = false;
    $('run-info').textContent = '';
    afterChange();
  }
  function stopRunDrivers() {
    if (run.timer) { clearInterval(run.timer); run.timer = 0; }
    run.slicing = false;
    run.started = 0;
  }
  function setAngle(a) {
    settings.angle = a;
    M._qv27_set_angle(a);
    showSwitches();
    saveSettings();
  }

  // --- Listings, files and links ----------------------------------------------------------------

  function message(text, ok) {
    const m = $('file-message');
    m.textContent = text;
    m.classList.toggle('ok', !!ok);
  }
  // Loads a listing; returns the error text or ''.
  function importListing(text) {
    if (text.length > MAX_TEXT) return 'Текст слишком велик.';
    const error = withText(text, (p) => str(M._qv27_import_listing(p)));
    if (!error) { changed = true; afterChange(); }
    return error;
  }
  const listingText = () => str(M._qv27_export_listing(settings.notation));

  function download(name, bytes, type) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([bytes], { type }));
    a.download = name;
    document.body.appendChild(a);
    a.click();
    setTimeout(() => { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
  }
  async function copyText(text) {
    try {
      await navigator.clipboard.writeText(text);
      return true;
    } catch (e) {
      const ta = document.createElement('textarea');
      ta.value = text; document.body.appendChild(ta); ta.select();
      let ok = false;
      try { ok = document.execCommand('copy'); } catch (e2) { ok = false; }
      ta.remove();
      return ok;
    }
  }

  // Program files: the desktop's .qv format, written and read by the core.
  const hasProgramFiles = () => typeof M._qv27_save_program === 'function';
  function saveProgramBytes() {
    const p = M._qv27_save_program(settings.notation, settings.hex, settings.speed, settings.angle);
    const n = M._qv27_out_size();
    return M.HEAPU8.slice(p, p + n);
  }
  function loadProgramBytes(bytes) {
    const p = M._malloc(bytes.length + 1);
    try {
      M.HEAPU8.set(bytes, p);
      const error = str(M._qv27_load_program(p, bytes.length));
      if (error) return error;
    } finally { M._free(p); }
    const s = JSON.parse(str(M._qv27_loaded_settings()));
    if (s.speed >= 0) settings.speed = s.speed;
    if (s.notation >= 0) settings.notation = s.notation;
    if (s.hex >= 0) settings.hex = s.hex;
    if (s.angle >= 0) settings.angle = s.angle;
    applySettings();
    changed = false;
    afterChange();
    return '';
  }
  async function openFile(file) {
    if (!file) return;
    const limit = /\.qv$/i.test(file.name) ? MAX_PROGRAM : MAX_TEXT;
    if (file.size > limit) { message(file.name + ': файл слишком велик.'); return; }
    const bytes = new Uint8Array(await file.arrayBuffer());
    let error;
    if (/\.qv$/i.test(file.name)) {
      error = hasProgramFiles() ? loadProgramBytes(bytes) : 'Файлы .qv пока не читаются.';
    } else {
      error = importListing(new TextDecoder('utf-8').decode(bytes));
    }
    message(error ? file.name + ': ' + error : 'Загружен файл ' + file.name, !error);
  }

  // base64url of the listing's UTF-8, without padding.
  function toBase64Url(text) {
    const bytes = new TextEncoder().encode(text);
    let bin = '';
    for (const b of bytes) bin += String.fromCharCode(b);
    return btoa(bin).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  function fromBase64Url(s) {
    if (!/^[A-Za-z0-9_-]*$/.test(s)) throw new Error('bad');
    const b64 = s.replace(/-/g, '+').replace(/_/g, '/') + '==='.slice((s.length + 3) % 4);
    const bin = atob(b64);
    const bytes = Uint8Array.from(bin, (c) => c.charCodeAt(0));
    return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  }
  function linkOf() {
    const base = location.href.replace(/#.*$/, '');
    return `${base}#p=${toBase64Url(listingText())}&speed=${settings.speed}&angle=${settings.angle}`;
  }
  // A link's program and settings; true when the hash carried a program.
  function openLink() {
    const hash = location.hash.replace(/^#/, '');
    if (!hash) return false;
    const params = new URLSearchParams(hash);
    const speed = params.get('speed'), angle = params.get('angle');
    if (speed !== null && /^\d{1,4}$/.test(speed)) settings.speed = Math.min(Number(speed), 5000);
    if (angle !== null && /^[012]$/.test(angle)) settings.angle = Number(angle);
    applySettings();
    const p = params.get('p');
    if (p === null) return false;
    let text;
    try { text = fromBase64Url(p); } catch (e) { message('Ссылка повреждена: программа не читается.'); return false; }
    const error = importListing(text);
    message(error ? 'Программа из ссылки: ' + error : 'Программа загружена из ссылки.', !error);
    return !error;
  }

  // --- Examples ---------------------------------------------------------------------------------

  async function loadExamples() {
    const list = $('examples');
    let names = [];
    try { names = await (await fetch('examples/index.json')).json(); } catch (e) { return; }
    for (const name of names) {
      let text = '';
      try { text = await (await fetch('examples/' + name + '.txt')).text(); } catch (e) { continue; }
      const descr = text.split('\n').filter((l) => l.startsWith(';')).map((l) => l.replace(/^; ?/, ''));
      const li = document.createElement('li');
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = name;
      b.dataset.example = name;
      b.addEventListener('click', () => {
        const error = importListing(text);
        message(error ? name + ': ' + error : 'Загружен пример ' + name, !error);
        if (!error) selectTab('tab-memory');
      });
      const p = document.createElement('p');
      p.textContent = descr.join('\n');
      li.append(b, p);
      list.appendChild(li);
    }
  }

  // --- Help --------------------------------------------------------------------------------------

  async function loadHelp() {
    try {
      const bytes = await (await fetch('qv27.hlp')).arrayBuffer();
      const text = new TextDecoder('windows-1251').decode(bytes);
      let name = null;
      for (const raw of text.split(/\r?\n/)) {
        const m = /^\[([^\]]+)\]$/.exec(raw);
        if (m) { name = m[1]; help[name] = []; continue; }
        if (name) help[name].push(raw);
      }
    } catch (e) { help = {}; }
    for (const b of $('keys').children) {
      const key = keyTable[Number(b.dataset.tag)];
      const tip = helpText(M._qv27_key_tip, help['B' + key.column + key.row]);
      if (tip) b.title = tip;
    }
    $('power').title = helpText(M._qv27_control_tip, help.ON_OFF);
    $('angle').title = helpText(M._qv27_control_tip, help.R_G);
    showHelp('DEFAULT');
  }
  function showHelp(name) {
    if (help[name]) $('help-text').textContent = helpText(M._qv27_help_shown, help[name]);
  }
  // A help section as the window shows it (the face's spellings, reflowing paragraphs) or a
  // tooltip made from it: the core makes both from the section's lines.
  function helpText(make, lines) {
    return lines && lines.length ? withText(lines.join('\n'), (p) => str(make(p))) : '';
  }
  // --- Settings and storage ------------------------------------------------------------------------

  function applySettings() {
    M._qv27_set_angle(settings.angle);
    M._qv27_set_hex_shapes(settings.hex);
    for (const r of document.querySelectorAll('input[name=notation]')) r.checked = Number(r.value) === settings.notation;
    for (const r of document.querySelectorAll('input[name=hex]')) r.checked = Number(r.value) === settings.hex;
    $('speed').value = settings.speed;
    showSwitches();
    drawLegends();
    view.lastListing = '';
    if (run.timer) { clearInterval(run.timer); run.timer = 0; }
    saveSettings();
  }
  function saveSettings() {
    try { localStorage.setItem(STORE_SETTINGS, JSON.stringify(settings)); } catch (e) { /* private mode */ }
  }
  function loadSettings() {
    try {
      const s = JSON.parse(localStorage.getItem(STORE_SETTINGS) || 'null');
      if (s && typeof s === 'object') {
        if (Number.isInteger(s.speed) && s.speed >= 0 && s.speed <= 5000) settings.speed = s.speed;
        if (s.notation === 0 || s.notation === 1) settings.notation = s.notation;
        if (s.hex === 0 || s.hex === 1) settings.hex = s.hex;
        if ([0, 1, 2].includes(s.angle)) settings.angle = s.angle;
      }
    } catch (e) { /* a broken entry is left for the next save to replace */ }
  }
  let saveTimer = 0;
  function saveMachineSoon() {
    if (saveTimer) return;
    saveTimer = setTimeout(() => { saveTimer = 0; saveMachine(); }, 500);
  }
  function saveMachine() {
    if (M._qv27_running()) { saveMachineSoon(); return; }
    try {
      if (hasProgramFiles()) {
        const bytes = saveProgramBytes();
        let bin = '';
        for (const b of bytes) bin += String.fromCharCode(b);
        localStorage.setItem(STORE_MACHINE, JSON.stringify({ qv: btoa(bin), changed }));
      } else {
        localStorage.setItem(STORE_MACHINE, JSON.stringify({ listing: listingText(), changed }));
      }
    } catch (e) { /* storage full or refused: the page goes on without it */ }
  }
  function loadMachine() {
    try {
      const m = JSON.parse(localStorage.getItem(STORE_MACHINE) || 'null');
      if (!m) return;
      if (m.qv && hasProgramFiles()) {
        const bin = atob(m.qv);
        const error = loadProgramBytes(Uint8Array.from(bin, (c) => c.charCodeAt(0)));
        if (!error) { changed = !!m.changed; return; }
      }
      if (typeof m.listing === 'string') importListing(m.listing);
      changed = !!m.changed;
    } catch (e) { /* as above */ }
  }

  // --- Tabs --------------------------------------------------------------------------------------

  const tabHelp = { 'tab-memory': 'MEMORY', 'tab-program': 'FILE', 'tab-options': 'OPTIONS', 'tab-help': 'DEFAULT' };
  function selectTab(id) {
    for (const t of document.querySelectorAll('[role=tab]')) {
      const on = t.id === id;
      t.setAttribute('aria-selected', on ? 'true' : 'false');
      t.tabIndex = on ? 0 : -1;
      $(t.getAttribute('aria-controls')).hidden = !on;
    }
    if (id !== 'tab-help') showHelp(tabHelp[id]);
  }

  // --- Start ---------------------------------------------------------------------------------------

  function wire() {
    document.addEventListener('keydown', onKeyDown);
    $('power').addEventListener('click', powerSwitch);
    $('power').addEventListener('focus', () => showHelp('ON_OFF'));
    for (const b of $('angle').querySelectorAll('button')) {
      b.addEventListener('click', () => setAngle(Number(b.dataset.angle)));
      b.addEventListener('focus', () => showHelp('R_G'));
    }
    $('angle').addEventListener('keydown', (e) => {
      const d = e.key === 'ArrowRight' || e.key === 'ArrowDown' ? 1 : e.key === 'ArrowLeft' || e.key === 'ArrowUp' ? -1 : 0;
      if (!d) return;
      e.preventDefault();
      const a = Math.max(0, Math.min(2, settings.angle + d));
      setAngle(a);
      $('angle').querySelectorAll('button')[a].focus();
    });
    $('indicator').addEventListener('pointerenter', () => showHelp('INDI'));
    for (const t of document.querySelectorAll('[role=tab]')) {
      t.addEventListener('click', () => selectTab(t.id));
      t.addEventListener('keydown', (e) => {
        const tabs = [...document.querySelectorAll('[role=tab]')];
        const i = tabs.indexOf(t);
        const d = e.key === 'ArrowRight' ? 1 : e.key === 'ArrowLeft' ? -1 : 0;
        if (!d) return;
        const next = tabs[(i + d + tabs.length) % tabs.length];
        selectTab(next.id); next.focus();
      });
    }
    $('import-listing').addEventListener('click', () => {
      const error = importListing($('paste').value);
      message(error || 'Листинг загружен.', !error);
    });
    $('copy-listing').addEventListener('click', async () => {
      message(await copyText(listingText()) ? 'Листинг скопирован.' : 'Не удалось скопировать.', true);
    });
    $('download-listing').addEventListener('click', () =>
      download('program.txt', new TextEncoder().encode(listingText()), 'text/plain;charset=utf-8'));
    $('save-qv').addEventListener('click', () => {
      if (!hasProgramFiles()) { message('Файлы .qv пока не пишутся.'); return; }
      const bytes = saveProgramBytes();
      if (!bytes.length) { message('Файл не сохраняется: больше 16 МиБ.'); return; }
      download('program.qv', bytes, 'application/octet-stream');
      changed = false;
      saveMachineSoon();
    });
    $('open-file').addEventListener('change', (e) => { openFile(e.target.files[0]); e.target.value = ''; });
    document.addEventListener('dragover', (e) => e.preventDefault());
    document.addEventListener('drop', (e) => {
      e.preventDefault();
      if (e.dataTransfer.files.length) openFile(e.dataTransfer.files[0]);
    });
    $('share-link').addEventListener('click', async () => {
      const link = linkOf();
      const ok = await copyText(link);
      message(ok ? 'Ссылка скопирована: ' + link : link, true);
    });
    for (const r of document.querySelectorAll('input[name=notation]')) {
      r.addEventListener('change', () => { settings.notation = Number(r.value); applySettings(); refresh(); });
    }
    for (const r of document.querySelectorAll('input[name=hex]')) {
      r.addEventListener('change', () => { settings.hex = Number(r.value); applySettings(); refresh(); });
    }
    $('speed').addEventListener('change', () => {
      const v = Math.round(Number($('speed').value));
      settings.speed = Number.isFinite(v) ? Math.max(0, Math.min(5000, v)) : DEFAULT_SPEED;
      applySettings();
      driveRun();
    });
    window.addEventListener('hashchange', () => { if (openLink()) refresh(); });
    window.addEventListener('pagehide', saveMachine);
  }

  async function start() {
    M = await createQV27();
    M._qv27_start(Math.floor(Math.random() * 0x7fffffff));
    keyTable = JSON.parse(str(M._qv27_key_table()));
    run.channel = new MessageChannel();
    run.channel.port1.onmessage = slice;
    loadSettings();
    drawFace();
    wire();
    loadMachine();
    applySettings();
    openLink();
    refresh();
    document.body.dataset.ready = '1';
    loadHelp();
    loadExamples();
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      navigator.serviceWorker.register('sw.js').catch(() => {});
    }
  }

  // Test handles: the page's own operations, for scripted checks and the benchmark.
  window.qv27 = {
    press: (tag) => pressKey(tag),
    state: () => state(),
    indicator: () => str(M._qv27_indicator_text()),
    importListing: (t) => importListing(t),
    listing: () => listingText(),
    link: () => linkOf(),
    settings: () => Object.assign({}, settings),
    setSpeed: (s) => { settings.speed = s; applySettings(); driveRun(); },
    module: () => M,
  };

  start();
})();
