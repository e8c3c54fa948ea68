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
function withBytes(bytes, fn) {
  const p = M._malloc(bytes.length + 1);
  try { M.HEAPU8.set(bytes, p); return fn(p); } finally { M._free(p); }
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
  // A program file's bytes: '' when loaded, else the core's reason. `source` names the file on
  // the tape.
  loadProgram(bytes, source = '') {
    return withBytes(bytes, (p) => withText(source, (s) => {
      const status = M._qv27_load_program(p, bytes.length, s);
      return status ? str(M._qv27_load_message(status)) : '';
    }));
  },
  // A listing: '' when loaded, else the core's error text.
  importListing: (text, source = '') =>
    withText(text, (p) => withText(source, (s) => str(M._qv27_import_listing(p, s)))),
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
  setKeyCode: (tag, slot, code) => M._qv27_set_key_code(tag, slot, code),
  applyKeyCode: (tag, slot, code) => M._qv27_apply_key_code(tag, slot, code),

  // --- The program editor: steps inserted, deleted, copied and pasted with their jumps ---
  insertLoses: (count) => M._qv27_insert_loses(count) !== 0,
  insertStep: (step) => M._qv27_insert_step(step),
  deleteSteps: (first, last) => M._qv27_delete_steps(first, last),
  // '' when pasted, else the reader's error.
  pasteSteps: (at, text) => withText(text, (p) => str(M._qv27_paste_steps(at, p))),
  copySteps: (first, last) => str(M._qv27_copy_steps(first, last)),
  listingWithLabels: () => str(M._qv27_listing_with_labels()),
  lastEditReport: () => str(M._qv27_last_edit_report()),
  changedSteps: () => str(M._qv27_changed_steps()),
  undo: () => M._qv27_undo() !== 0,
  redo: () => M._qv27_redo() !== 0,
  canUndo: () => M._qv27_can_undo() !== 0,
  canRedo: () => M._qv27_can_redo() !== 0,
  clearHistory: () => M._qv27_clear_history(),

  // --- The result tape ---
  tapeValue: () => M._qv27_tape_value(),
  tapeClear: () => M._qv27_tape_clear(),
  tapeText: () => str(M._qv27_tape_text()),
  tapeCsv: () => str(M._qv27_tape_csv()),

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
  keyMap: () => json(M._qv27_key_map()),
  defaultKeyMap: () => json(M._qv27_default_key_map()),
  segmentPolygons: (w, h, l) => json(M._qv27_segment_polygons(w, h, l)),
  // The help file's bytes split into sections; a section's lines, or null without it.
  helpLoad: (bytes) => withBytes(bytes, (p) => M._qv27_help_load(p, bytes.length)),
  helpSection: (name) => withText(name, (p) => {
    if (!M._qv27_help_has(p)) return null;
    const text = str(M._qv27_help_section(p));
    return text ? text.split('\n') : [];
  }),
  // A help section's lines as the window shows them, or a key's or control's tooltip.
  helpShown: (lines) => helpText(M._qv27_help_shown, lines),
  keyTip: (lines) => helpText(M._qv27_key_tip, lines),
  controlTip: (lines) => helpText(M._qv27_control_tip, lines),
};

function helpText(make, lines) {
  return lines && lines.length ? withText(lines.join('\n'), (p) => str(make(p))) : '';
}
