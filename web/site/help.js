// The help: the help file's sections, shown in the help panel for the part of the calculator
// under the pointer or in focus, and as the keys' and switches' tooltips. The core spells and
// reflows them as the window does; the face table names each part's section. The panels'
// sections are the page's own (the catalogue's), not the window's tabs; the general topics
// are a click away.
import { core } from './bridge.js';
import { texts } from './catalogue.js';

const $ = (id) => document.getElementById(id);
let sections = {};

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
    const bytes = await helpBytes(code);
    const text = new TextDecoder('windows-1251').decode(bytes);
    let name = null;
    for (const raw of text.split(/\r?\n/)) {
      const m = /^\[([^\]]+)\]$/.exec(raw);
      if (m) { name = m[1]; sections[name] = []; continue; }
      if (name) sections[name].push(raw);
    }
  } catch (e) { sections = {}; }
  const T = core.table;
  for (const [panel, lines] of Object.entries(texts.helpPanels)) sections[T.help[panel]] = lines;
  const topics = $('help-topics');
  topics.textContent = '';
  for (const [name, title] of Object.entries(texts.helpTopics)) {
    if (!sections[name]) continue;
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = title;
    b.dataset.topic = name;
    b.addEventListener('click', () => showHelp(name));
    topics.appendChild(b);
  }
  for (const b of $('keys').children) {
    const tip = core.keyTip(sections[T.keys[Number(b.dataset.tag)].help]);
    if (tip) b.title = tip;
  }
  $('power').title = core.controlTip(sections[T.help.power]);
  $('angle').title = core.controlTip(sections[T.help.angle]);
  showHelp(T.help.help);
}

export function showHelp(name) {
  if (sections[name]) $('help-text').textContent = core.helpShown(sections[name]);
}
