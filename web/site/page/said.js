// What a step did, said in words by a polite live region: at once for a
// step sent without a drag, at most once a second for real drags (the
// newest), so that a drag does not flood a screen reader. The report
// itself is not a live region: a block is 14 lines.
import { page } from './status.js';

const said = document.getElementById('said');
const kSayDragsEveryMs = 1000;
let sendingStep = false;
let cubeBefore = null;  // where the cube was before the newest block
let saidAt = -Infinity;
let dragWords = null;   // a real drag's words, waiting for their turn
let dragTimer = 0;
let toleranceWords = '';

const cubeCentre = () => Module.UTF8ToString(Module._axisdragCubeCentre()).split(' ').map(Number);

// Once the program runs: the tolerance in words, and where the cube starts.
export function startSaying() {
  toleranceWords = Module.UTF8ToString(Module._axisdragToleranceWords());
  cubeBefore = cubeCentre();
}

// The words for a block's action and the cube's move: the axis is the one
// whose coordinate changed. The new position is said too, so that two
// like steps are two different messages, each of them read out.
function stepWords(action, before, after) {
  const axis = [0, 1, 2].find((i) => after[i] !== before[i]);
  if (axis === undefined) {
    return `${action}: no axis lies within ${toleranceWords} of the step, so the cube stayed where it was.`;
  }
  const amount = (v) => String(Number(Math.abs(v).toPrecision(6)));
  const change = after[axis] - before[axis];
  const name = 'XYZ'[axis];
  const at = (after[axis] < 0 ? '−' : '') + amount(after[axis]);
  return `${action}: the cube moved ${change > 0 ? '+' : '−'}${amount(change)} along ${name}, to ${name.toLowerCase()} = ${at}.`;
}

function say(text) {
  saidAt = performance.now();
  page.said = text;
  said.textContent = text;
}

function sayDragWords() {
  dragTimer = 0;
  if (dragWords !== null) say(dragWords);
  dragWords = null;
}

// The steps that send() makes are said at once, not as a drag's.
export function sayingAtOnce(send) {
  sendingStep = true;
  try {
    send();
  } finally {
    sendingStep = false;
  }
}

export function tellStep(action) {
  const after = cubeCentre();
  const text = stepWords(action, cubeBefore, after);
  cubeBefore = after;
  if (sendingStep) {
    clearTimeout(dragTimer);
    dragTimer = 0;
    dragWords = null;
    say(text);
    return;
  }
  dragWords = text;
  if (dragTimer) return;
  const wait = saidAt + kSayDragsEveryMs - performance.now();
  if (wait <= 0) sayDragWords();
  else dragTimer = setTimeout(sayDragWords, wait);
}
