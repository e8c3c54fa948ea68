// The page's own texts in the chosen language, from the catalogue texts.<code>.json (the
// calculator's come from the core in the same language). Its "page" part names the page's
// fixed texts by selector ("#tab-help", "#calc@aria-label" for an attribute), so that the page
// itself holds no text of any one language.
export const texts = {};

export async function loadTexts(code) {
  Object.assign(texts, await (await fetch('texts.' + code + '.json')).json());
  document.documentElement.lang = code;
  for (const [where, text] of Object.entries(texts.page || {})) {
    const [selector, attribute] = where.split('@');
    for (const el of document.querySelectorAll(selector)) {
      if (attribute) { el.setAttribute(attribute, text); continue; }
      // An element around a control (a label with its radio button) keeps the control: only
      // its own text changes.
      const own = [...el.childNodes].find((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim());
      if (own) own.textContent = text;
      else if (!el.children.length) el.textContent = text;
    }
  }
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
