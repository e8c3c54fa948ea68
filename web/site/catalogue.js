// The page's own texts, from the catalogue texts.json (the calculator's come from the core).
export const texts = {};

export async function loadTexts() {
  Object.assign(texts, await (await fetch('texts.json')).json());
}

// A text with its {name} places filled in.
export const fill = (text, values) => text.replace(/\{(\w+)\}/g, (m, k) => String(values[k]));
