// The page's own texts, from the catalogue texts.json (the calculator's come from the core).
export const texts = {};

export async function loadTexts() {
  Object.assign(texts, await (await fetch('texts.json')).json());
}

// A text with its {name} places filled in.
export const fill = (text, values) => text.replace(/\{(\w+)\}/g, (m, k) => String(values[k]));

// The texts of the editor, the tape and the key map: one group of the catalogue.
export const added = () => texts.editorTapeKeyMap;

// The page's static labels from the catalogue: data-text fills an element's text, data-label
// its accessible name (paths inside the group above).
export function labelPage() {
  const at = (path) => path.split('.').reduce((o, k) => (o ? o[k] : undefined), added());
  for (const el of document.querySelectorAll('[data-text]')) el.textContent = at(el.dataset.text) || '';
  for (const el of document.querySelectorAll('[data-label]')) el.setAttribute('aria-label', at(el.dataset.label) || '');
}
