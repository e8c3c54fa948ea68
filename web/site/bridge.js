// The bridge to the calculator core in WebAssembly (qv27.js): the only module that calls the
// core's C interface. Every rule, number and message about the calculator comes from there;
// texts cross as UTF-8 and JSON.

let M = null;  // the wasm module
const str = (ptr) => M.UTF8ToString(ptr);
const json = (ptr) => JSON.parse(str(ptr));
function withText(text, fn) {
  const n = M.lengthBytesUTF8(text) + 1;
  const p = M._malloc(n);
  try { M.stringToUTF8(text, p, n); return fn(p); } finally { M._free(p); }
}
function outBytes(ptr) {
  const n = M._qv27_out_size();
  return M.HEAPU8.slice(ptr, ptr + n);
}

export const core = {
  // Creates the module; the machine starts reset, its generator seeded with `seed`.
  async start(seed) {
    M = await createQV27();  // eslint-disable-line no-undef
    M._qv27_start(seed >>> 0);
    this.bits = json(M._qv27_change_bits());
    this.table = json(M._qv27_face_table());
    this.messages = json(M._qv27_messages());
  },
  // The languages the core speaks ([{code, name}]), the one for a browser's preferred list,
  // and the choice: the core's texts from then on are in it.
  languages: () => json(M._qv27_languages()),
  preferredLanguage: (list) => withText(list.join(','), (p) => str(M._qv27_preferred_language(p))),
  setLanguage(code) {
    const ok = withText(code, (p) => M._qv27_set_language(p)) === 1;
    this.messages = json(M._qv27_messages());
    return ok;
  },
  module: () => M,

  // What changed since the last call (bits named by core.bits).
  takeChanges: () => M._qv27_take_changes(),

  // --- Operations ---
  key: (tag) => M._qv27_key(tag),
  run: (budget, sliceNs) => M._qv27_run(budget, sliceNs || 0),
  setPC: (step) => M._qv27_set_pc(step),
  setStack: (field, value) => M._qv27_set_stack(field, value),
  setRegister: (index, value) => M._qv27_set_register(index, value),
  pasteNumber: (text) => withText(text, (p) => M._qv27_paste_number(p)) === 1,
  setProgDescr: (text) => withText(text, (p) => M._qv27_set_prog_descr(p)),
  setFileDescr: (text) => withText(text, (p) => M._qv27_set_file_descr(p)),
  powerReset: () => M._qv27_power_reset(),
  // A program file's bytes: '' when loaded, else the core's reason.
  loadProgram(bytes) {
    const p = M._malloc(bytes.length + 1);
    try {
      M.HEAPU8.set(bytes, p);
      const status = M._qv27_load_program(p, bytes.length);
      return status ? str(M._qv27_load_message(status)) : '';
    } finally { M._free(p); }
  },
  // A listing: '' when loaded, else the core's error text.
  importListing: (text) => withText(text, (p) => str(M._qv27_import_listing(p))),
  setKeyNotation: (n) => M._qv27_set_key_notation(n),
  setHexDisplay: (h) => M._qv27_set_hex_display(h),
  setSpeed: (ms) => M._qv27_set_speed(ms),
  setAngle: (a) => M._qv27_set_angle(a),
  applySettings: (s) => M._qv27_apply_settings(s.notation, s.hex, s.speed, s.angle),
  markSaved: () => M._qv27_mark_saved(),
  markChanged: () => M._qv27_mark_changed(),
  setBreakpoint: (step, on) => M._qv27_set_breakpoint(step, on ? 1 : 0) === 1,
  clearBreakpoints: () => M._qv27_clear_breakpoints(),
  keepBreakpoints: (keep) => M._qv27_keep_breakpoints(keep ? 1 : 0),
  setTrace: (on) => M._qv27_set_trace(on ? 1 : 0),

  // --- Queries ---
  running: () => M._qv27_running() !== 0,
  saved: () => M._qv27_saved() !== 0,
  hasBreakpoint: (step) => M._qv27_breakpoint(step) !== 0,
  state: () => json(M._qv27_state()),
  view: () => json(M._qv27_view()),
  settings: () => json(M._qv27_settings()),
  progDescr: () => str(M._qv27_prog_descr()),
  cellLit: (i) => M._qv27_cell_lit(i),
  cellExists: (i) => M._qv27_cell_exists(i),
  indicator: () => str(M._qv27_indicator_text()),
  spokenIndicator: () => str(M._qv27_spoken_indicator()),
  copyNumber: () => str(M._qv27_copy_number()),
  memoryText: (field) => str(M._qv27_memory_text(field)),
  stepLines: () => str(M._qv27_step_lines()),
  listing: () => str(M._qv27_listing()),
  programBytes: () => outBytes(M._qv27_program_text()),
  runInfo: () => str(M._qv27_run_info()),
  lastRun: () => json(M._qv27_last_run()),
  traceCsv: () => str(M._qv27_trace_csv()),
  segmentPolygons: (w, h, l) => json(M._qv27_segment_polygons(w, h, l)),
  // A help section's lines as the window shows them, or a key's or control's tooltip.
  helpShown: (lines) => helpText(M._qv27_help_shown, lines),
  keyTip: (lines) => helpText(M._qv27_key_tip, lines),
  controlTip: (lines) => helpText(M._qv27_control_tip, lines),
};

function helpText(make, lines) {
  return lines && lines.length ? withText(lines.join('\n'), (p) => str(make(p))) : '';
}
