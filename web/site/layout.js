// Fits the face into the visible viewport: beside the panels when the panels still get
// PANELS_MIN pixels (landscape, desktops), else above them with the header line (mode, run,
// Y) and the message area kept in sight below it. The face keeps its proportions.
import { core } from './bridge.js';

const PANELS_MIN = 320, MESSAGE_H = 40, HEADER_H = 34;

export function fitLayout() {
  const root = document.documentElement;
  const apply = () => {
    const vv = window.visualViewport;
    const w = Math.floor(vv ? vv.width : innerWidth), h = Math.floor(vv ? vv.height : innerHeight);
    const aspect = core.table.width / core.table.height;
    const side = w - h * aspect >= PANELS_MIN;
    const faceW = side ? h * aspect : Math.min(w, (h - MESSAGE_H - HEADER_H) * aspect);
    root.dataset.layout = side ? 'side' : 'stack';
    root.style.setProperty('--face-w', Math.floor(faceW) + 'px');
    root.style.setProperty('--face-h', Math.floor(faceW / aspect) + 'px');
    root.style.setProperty('--message-h', MESSAGE_H + 'px');
    root.style.setProperty('--header-h', HEADER_H + 'px');
  };
  apply();
  window.addEventListener('resize', apply);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', apply);
}
