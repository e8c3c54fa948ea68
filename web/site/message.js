// The page's one message area, always in sight (beside the panels, or along the bottom of a
// narrow screen): what a load, a save, a link or the browser's storage did or why not.
const $ = (id) => document.getElementById(id);

export function say(text, ok) {
  const m = $('message');
  m.textContent = text;
  m.classList.toggle('ok', !!ok);
  m.classList.toggle('bad', !ok && !!text);
}
