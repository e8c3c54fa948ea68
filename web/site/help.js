// The help: the help file's sections, shown in the help panel for the part of the calculator
// under the pointer or in focus, and as the keys' and switches' tooltips. The core splits the
// file into sections as the window reads it, and spells and reflows them as the window does;
// the face table names each part's section. The panels' sections are the page's own (the
// catalogue's), not the window's tabs; the general topics are a click away.
import { core } from './bridge.js';
import { added, texts } from './catalogue.js';

const $ = (id) => document.getElementById(id);
const own = {};  // the page's panel sections, by section name

const section = (name) => own[name] || (name ? core.helpSection(name) : null);

// The help file of the language (qv27.<code>.hlp; Russian's is qv27.hlp), or the Russian one
// while a language has none.
async function helpBytes(code) {
  if (code !== 'ru') {
    const r = await fetch('qv27.' + code + '.hlp');
    if (r.ok) return r.arrayBuffer();
  }
  return (await fetch('qv27.hlp')).arrayBuffer();
}

export async function loadHelp(code) {
  try {
    core.helpLoad(new Uint8Array(await helpBytes(code)));
  } catch (e) { core.helpLoad(new Uint8Array(0)); }
  const T = core.table;
  for (const [panel, lines] of Object.entries(texts.helpPanels)) own[T.help[panel] || panel] = lines;
  // The editor's and the key map's paragraphs follow their panels' own.
  own[T.help.memory] = [...own[T.help.memory], ...added().editor.help];
  own[T.help.options] = [...own[T.help.options], ...added().keyMap.help];
  own.tape = added().tape.help;
  const topics = $('help-topics');
  topics.textContent = '';
  for (const [name, title] of Object.entries(texts.helpTopics)) {
    if (!section(name)) continue;
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = title;
    b.dataset.topic = name;
    b.addEventListener('click', () => showHelp(name));
    topics.appendChild(b);
  }
  for (const b of $('keys').children) {
    const tip = core.keyTip(section(T.keys[Number(b.dataset.tag)].help));
    if (tip) b.title = tip;
  }
  $('power').title = core.controlTip(section(T.help.power));
  $('angle').title = core.controlTip(section(T.help.angle));
  showHelp(T.help.help);
}

// Shows a section by its name (a panel without a help file section by the panel's id).
export function showHelp(name) {
  const lines = section(name);
  if (lines) $('help-text').textContent = core.helpShown(lines);
}
