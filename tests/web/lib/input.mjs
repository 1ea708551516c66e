// Input to the program's window in its own pixels: mouse and touch events
// sent, and the events the page received read back.
import { pointerAt, windowPixel } from './pixels.mjs';

const kButtons = { 1: 'left', 2: 'middle', 3: 'right' };

// Pointer events of the program's events ([kind, ...]: ['press', button, x,
// y], ['move', x, y], ['release', button, x, y]; window pixels, y downward).
export function pointerEvents(view, events) {
  return events.map((event) => {
    const [kind] = event;
    const [x, y] = pointerAt(view, ...(kind === 'move' ? event.slice(1) : event.slice(2)));
    return kind === 'move' ? { type: 'move', x, y } : { type: kind, x, y, button: kButtons[event[1]] };
  });
}

// Plays events to the page's window, sent without waiting for each to be
// handled, as a fast hand's come; resolves to the events the page received,
// as window pixels (see received()).
export async function play(browser, view, events) {
  await listen(browser);
  await browser.pointer(pointerEvents(view, events));
  return received(browser, view);
}

// A drag of one finger through points (window pixels) on the page's window,
// touch by touch; resolves to the events the page received, as play's.
export async function touchDrag(browser, view, points) {
  await listen(browser);
  const finger = (p) => { const [x, y] = pointerAt(view, ...p); return [{ id: 1, x, y }]; };
  await browser.touch('start', finger(points[0]));
  for (const p of points.slice(1)) await browser.touch('move', finger(p));
  await browser.touch('end', finger(points[points.length - 1]));
  return received(browser, view);
}

// A listener beside the page's own that keeps what the window's pointer
// events carried, each coalesced move at its own position: what the page's
// input handling was given. Events of every button that changed are kept.
export async function listen(browser) {
  await browser.eval(`(() => {
    if (window.axisdragReceived) return;
    const got = window.axisdragReceived = [];
    const canvas = document.getElementById('canvas');
    const bit = [1, 4, 2];
    const changed = (e) => got.push([e.buttons & bit[e.button] ? 'press' : 'release', e.button + 1, e.clientX, e.clientY]);
    canvas.addEventListener('pointerdown', changed);
    canvas.addEventListener('pointerup', changed);
    canvas.addEventListener('pointermove', (e) => {
      if (e.button >= 0) { changed(e); return; }
      if (e.buttons === 0) return;
      const moves = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
      for (const m of moves.length ? moves : [e]) got.push(['move', m.clientX, m.clientY]);
    });
  })()`);
}

// The events the page received since the last call, in window pixels, once
// the last release came: presses, releases and the moves with a button held.
export async function received(browser, view) {
  const got = await browser.waitFor(`(() => { const r = window.axisdragReceived;
    return r.length > 0 && r[r.length - 1][0] === 'release' ? r.splice(0) : null; })()`);
  return got.map(([kind, ...rest]) => (kind === 'move'
    ? [kind, ...windowPixel(view, ...rest)]
    : [kind, rest[0], ...windowPixel(view, rest[1], rest[2])]));
}

// The events the page takes of those sent: presses, releases and the moves
// with a button held.
export function heldEvents(events) {
  let held = 0;
  return events.filter((event) => {
    if (event[0] === 'press') held += 1;
    const keep = event[0] !== 'move' || held > 0;
    if (event[0] === 'release') held -= 1;
    return keep;
  });
}

// Whether got is sent with nothing but moves left out.
export function isMovesDropped(sent, got) {
  let at = 0;
  for (const event of sent) {
    if (at < got.length && got[at].join() === event.join()) at += 1;
    else if (event[0] !== 'move') return false;
  }
  return at === got.length;
}

// Events of a drag: a press at the first point, moves through the rest, the
// release at the last.
export function drag(points, button = 1) {
  const [first] = points;
  const last = points[points.length - 1];
  return [['move', ...first], ['press', button, ...first],
    ...points.slice(1).map((p) => ['move', ...p]), ['release', button, ...last]];
}

// A press and release without motion: the window takes the focus.
export async function click(browser, view, x = 125, y = 125) {
  await browser.pointer(pointerEvents(view, [['press', 1, x, y], ['release', 1, x, y]]));
}
