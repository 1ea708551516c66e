// What the page has seen, and the status line that says when the program
// cannot run here or has lost its drawing.

// Blocks kept in the report; older ones are dropped and counted.
export const kKeptBlocks = 1000;

// What the page has seen, for anyone curious (the tests read it, as
// window.axisdragPage).
export const page = {
  linesPrinted: 0,    // lines of standard output
  blocksPrinted: 0,   // report blocks among them
  lastAction: null,   // the action of the newest block, as its action line names it
  blocksDropped: 0,   // blocks no longer in the report element
  frames: 0,          // frames the program has drawn
  firstFrameMs: null, // milliseconds from the navigation to the first frame
  ready: false,       // the program runs
  zoom: null,         // the window's size chosen: '1', '2' or 'fit'
  scale: 1,           // CSS pixels a window pixel
  failure: null,      // the message shown when it cannot
  stepsSent: 0,       // drag steps sent by the direction control or the map
  said: '',           // what the live region said last
  contextLost: false, // the window's WebGL context is lost, until the browser gives it back
  statusLine: '',     // what the status line under the window says
  link: null,         // the link Copy link gave last
  replaying: false,   // a session is being replayed
  replayed: null,     // the name of the session replayed last, once it is done
  recordingStopped: false, // the session recorded reached its largest size
};
window.axisdragPage = page;

// The program's window.
export const canvas = document.getElementById('canvas');
const status = document.getElementById('status');

export function fail(message) {
  if (page.failure) return;
  page.failure = message;
  status.textContent = message;
  status.hidden = false;
  canvas.setAttribute('aria-hidden', 'true');
}

// A GPU reset, or a browser that drops the WebGL context of a page in the
// background, takes the window's drawing away: the status line says so
// until the browser gives the context back, and the program's toolkit then
// draws its frame again and goes on.
canvas.addEventListener('webglcontextlost', () => {
  page.contextLost = true;
  if (page.failure) return;
  status.textContent = 'The window\'s drawing was lost: the browser took its GPU context ' +
    'away (a GPU reset, or a page long in the background). Waiting for it to come back...';
  status.hidden = false;
});
canvas.addEventListener('webglcontextrestored', () => {
  page.contextLost = false;
  if (page.failure) return;
  status.hidden = true;
  status.textContent = '';
});
