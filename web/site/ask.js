// The question the desktop asks before anything replaces a machine holding changes no file
// has received: Save (the program file is downloaded first), Don't save, or Cancel.
import { core } from './bridge.js';
import { texts, fill } from './catalogue.js';

const $ = (id) => document.getElementById(id);

// Resolves true when the replacement may go ahead; `save()` downloads the program file.
export function askBeforeReplacing(what, save) {
  if (core.saved()) return Promise.resolve(true);
  const d = $('ask');
  $('ask-text').textContent = fill(texts.askReplace, { what });
  $('ask-save').textContent = texts.askSave;
  $('ask-discard').textContent = texts.askDiscard;
  $('ask-cancel').textContent = texts.askCancel;
  return new Promise((resolve) => {
    d.returnValue = 'cancel';
    d.addEventListener('close', () => {
      const answer = d.returnValue;
      if (answer === 'save') resolve(save());
      else resolve(answer === 'discard');
    }, { once: true });
    d.showModal();
    $('ask-save').focus();
  });
}
