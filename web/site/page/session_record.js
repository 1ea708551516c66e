// The session the page records from its load: every move, key and orbit
// step the program receives (told by web/session_feed.cpp) and the presses
// and releases of the window's buttons, as lines of a session file, up to
// its largest size. session_save.js downloads it.
import { eventLine, headerLine, kMaxFileBytes } from './session_lines.js';
import { canvas, page } from './status.js';
import { tell } from './status_line.js';

// The longest time the orbit's steps wait before their line is written, as
// axisdrag-record writes them.
const kOrbitLineEveryMs = 100;

const lines = [headerLine()];
let bytes = lines[0].length + 1;  // the lines are ASCII: a byte a character
let startedAt = 0;
let pendingSteps = 0;
let orbitLineAt = 0;
let stopped = false;

export const kStoppedWords = `Recording stopped: the session reached its largest size, ${kMaxFileBytes} bytes. ` +
  'Save session keeps what was recorded.';

const elapsed = () => Math.floor(performance.now() - startedAt);

function write(event) {
  if (stopped) return;
  const line = eventLine({ t: elapsed(), ...event });
  if (bytes + line.length + 1 > kMaxFileBytes) {
    stopped = true;
    page.recordingStopped = true;
    tell(kStoppedWords);
    return;
  }
  lines.push(line);
  bytes += line.length + 1;
}

function writeOrbitSteps() {
  if (pendingSteps === 0) return;
  const steps = pendingSteps;
  pendingSteps = 0;
  orbitLineAt = performance.now();
  write({ type: 'orbit', steps });
}

// What the program received, as web/session_feed.cpp tells it, by its
// numbers: a move (x, y), a key (the byte), orbit steps (how many), the
// orbit started.
const kMove = 0;
const kOrbit = 2;
const kOrbitStarted = 3;
export function onSessionEvent(what, a, b) {
  if (what === kOrbit) {
    pendingSteps += a;
    if (page.replaying || performance.now() - orbitLineAt >= kOrbitLineEveryMs) writeOrbitSteps();
    return;
  }
  if (what === kOrbitStarted) {
    orbitLineAt = performance.now();
    return;
  }
  writeOrbitSteps();
  write(what === kMove ? { type: 'move', x: a, y: b } : { type: 'key', key: a });
}

// From the program's start on.
export function startRecording() {
  startedAt = performance.now();
}

// The session so far, as a file's text (the orbit's steps not yet written
// among it).
export function sessionText() {
  writeOrbitSteps();
  return `${lines.join('\n')}\n`;
}

// The events recorded so far.
export const sessionEvents = () => lines.length - 1;

// For the tests: the session so far, as Save session would write it.
page.session = sessionText;

// The window's buttons, which the program has no callback for: a press on
// the window (its pixels as input.js finds them) and its pointer's release.
const pressed = new Map();
function windowPixel(event) {
  const box = canvas.getBoundingClientRect();
  const ratio = window.devicePixelRatio || 1;
  return [Module._axisdragPortWindowPixel(event.clientX, box.left, box.right, ratio, canvas.width),
    Module._axisdragPortWindowPixel(event.clientY, box.top, box.bottom, ratio, canvas.height)];
}
document.addEventListener('pointerdown', (event) => {
  if (!page.ready || page.replaying) return;
  const [x, y] = windowPixel(event);
  if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return;
  pressed.set(event.pointerId, event.button);
  writeOrbitSteps();
  write({ type: 'press', button: event.button, x, y });
}, true);
const release = (event) => {
  if (!pressed.has(event.pointerId)) return;
  const button = pressed.get(event.pointerId);
  pressed.delete(event.pointerId);
  const [x, y] = windowPixel(event);
  writeOrbitSteps();
  write({ type: 'release', button, x, y });
};
document.addEventListener('pointerup', release, true);
document.addEventListener('pointercancel', release, true);
