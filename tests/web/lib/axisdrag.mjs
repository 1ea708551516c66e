// What the browser tests share: the built page served, the page opened with
// its first frame drawn, input given to the program's window in its own
// pixels, the report read back, and the native program given the same input.
import { execFile } from 'node:child_process';
import { pathToFileURL } from 'node:url';
import { promisify } from 'node:util';
import { serveSite } from '../../../web/serve.mjs';
import { engine, launch } from '../../../browsers/index.mjs';

const run = promisify(execFile);

function setting(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: run the browser tests through scripts/test`);
  return value;
}

export const site = () => setting('AXISDRAG_SITE');
export const program = () => setting('AXISDRAG_PROGRAM');
export const oracle = () => setting('AXISDRAG_ORACLE');
// The page made one file (axisdrag.html), when the suite runs on it instead
// of the served site: it is opened from disk, as a file:// URL.
export const singleFile = () => process.env.AXISDRAG_SINGLE_FILE || null;

// The engine the suite runs in, as browsers/engines.json describes it.
export { engine, launch };

// The served page and one browser, for a suite; end() stops both.
// failRequest(path) makes the page's requests of a URL path fail until the
// function it resolves to is awaited: through the engine's automation where
// it can, at the server otherwise.
export async function start(options = {}) {
  const served = await serveSite(site());
  const { name, display } = engine();
  const browser = await launch(options);
  if (display) process.stderr.write(`${name} runs in a window, on an Xvfb of its own (${browser.screen.display}): WebGL needs a window here\n`);
  return {
    url: singleFile() ? pathToFileURL(singleFile()).href : served.url,
    browser,
    async failRequest(path) {
      const undo = await browser.failRequest(path);
      if (undo) return undo;
      const restore = served.fail(path);
      return async () => restore();
    },
    async end() {
      await browser.close();
      await served.close();
    },
  };
}

// The program's window in the page: its top-left corner (x, y, CSS pixels
// from the viewport's), CSS pixels a window pixel (scale), device pixels a
// CSS pixel (ratio) and the browser's wholeCssPointer.
const kWindowExpression = `(() => {
  const r = document.getElementById('canvas').getBoundingClientRect();
  return { x: r.left, y: r.top, scale: r.width / 250, ratio: devicePixelRatio };
})()`;

// Opens the page afresh and waits for the program's first frame; resolves to
// the program's window in the page.
export async function openProgram(browser, url) {
  browser.console.length = 0;
  await browser.open(url);
  await browser.waitFor('window.axisdragPage && (axisdragPage.frames > 0 || axisdragPage.failure)', Boolean, { timeout: 30000 });
  const failure = await browser.eval('axisdragPage.failure');
  if (failure) throw new Error(`the page failed: ${failure}`);
  return { ...(await browser.eval(kWindowExpression)), wholeCss: browser.wholeCssPointer };
}

// The device pixel (from the viewport's edge) the page can take a pointer on
// device pixel d to be on, at ratio device pixels a CSS pixel: d itself, or,
// where the page is handed positions rounded to whole CSS pixels
// (wholeCss: the browser's wholeCssPointer), the device pixel nearest the
// CSS pixel nearest d.
export function deliveredPixel(d, ratio, wholeCss) {
  return wholeCss ? Math.round(Math.round(d / ratio) * ratio) : d;
}

// Whether the page can be told of device pixel d.
export function isDeliverable(d, ratio, wholeCss) {
  return deliveredPixel(d, ratio, wholeCss) === d;
}

// The device pixels of the window's top-left corner and a window pixel's
// side: the picture is painted from the device pixel nearest the box's
// corner, a whole number of device pixels a window pixel.
function devicePixelsOf(view) {
  return { first: [Math.round(view.x * view.ratio), Math.round(view.y * view.ratio)],
    blocks: Math.round(view.scale * view.ratio) };
}

// Where a real mouse is, in page coordinates, when it is on window pixel
// (x, y): it moves by whole device pixels, so its position is a whole number
// of device pixels over the ratio; the first device pixel of the window
// pixel that the page can be told of (view.wholeCss). Throws for a window
// pixel the page cannot be told of.
export function pointerAt(view, x, y) {
  const { first, blocks } = devicePixelsOf(view);
  const along = (w, start) => {
    for (let d = start + w * blocks; d < start + (w + 1) * blocks; ++d) {
      if (isDeliverable(d, view.ratio, view.wholeCss)) return d / view.ratio;
    }
    throw new Error(`${engine().name} cannot point at window pixel (${x}, ${y}) at ${view.ratio} device pixels a CSS pixel`);
  };
  return [along(x, first[0]), along(y, first[1])];
}

// The window pixel of a page position: the one its device pixel (the
// nearest, for a position given as a device pixel over the ratio) falls in.
export function windowPixel(view, clientX, clientY) {
  const { first, blocks } = devicePixelsOf(view);
  const along = (position, start) => Math.floor((Math.round(position * view.ratio) - start) / blocks);
  return [along(clientX, first[0]), along(clientY, first[1])];
}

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

// The report element's text once everything printed so far is in it.
export async function reportText(browser) {
  await browser.waitFor(`(() => {
    const page = axisdragPage;
    return new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() =>
      done(document.getElementById('report').textContent.split('\\n').length - 1 === page.linesPrinted
           || page.blocksDropped > 0))));
  })()`);
  return browser.eval("document.getElementById('report').textContent");
}

// The lines the page logged to the browser's console since it was opened.
export async function consoleLines(browser) {
  return (await browser.consoleEntries()).filter((entry) => entry.type === 'log').map((entry) => entry.text);
}

// What the native program prints for the same events.
export async function nativeReport(events) {
  const script = events.map((e) => e.join(' ')).join('\n') + '\n';
  const child = run(oracle(), ['replay', program()], { maxBuffer: 1 << 28 });
  child.child.stdin.end(script);
  const { stdout } = await child;
  return stdout;
}

// Events of a drag: a press at the first point, moves through the rest, the
// release at the last.
export function drag(points, button = 1) {
  const [first] = points;
  const last = points[points.length - 1];
  return [['move', ...first], ['press', button, ...first],
    ...points.slice(1).map((p) => ['move', ...p]), ['release', button, ...last]];
}

// A repeatable pseudo-random sequence in [0, 1) (mulberry32).
export function seeded(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// What the tests' model says of the view after steps orbit steps: one orbit
// step (radians), the axes' on-screen unit vectors, and the action of a drag
// in each direction given.
export async function modelOf(steps, angles = []) {
  const { stdout } = await run(oracle(), ['model', String(steps), ...angles.map(String)]);
  return JSON.parse(stdout);
}

// The lines where a report block differs from the model's for the view after
// steps orbit steps; empty when it matches.
export async function checkBlock(steps, block) {
  const child = run(oracle(), ['check-block', String(steps)]);
  child.child.stdin.end(block);
  try {
    await child;
    return '';
  } catch (error) {
    return error.stdout || error.message;
  }
}

// The page's decision map of the view on screen, as the program's map code
// works it out.
export async function pageMap(browser) {
  return browser.eval('JSON.parse(Module.UTF8ToString(Module._axisdragMapJson()))');
}

// The map canvas's pixels (red, green, blue, 0 to 255) at points { x, y } of
// its own pixels, once every map the page has drawn or has waiting is on it:
// the page may draw it in a worker, which holds the canvas.
export async function mapPixels(browser, points) {
  return browser.eval(`Module.mapPixels('map', ${JSON.stringify(points)})`);
}

// A press and release without motion: the window takes the focus.
export async function click(browser, view, x = 125, y = 125) {
  await browser.pointer(pointerEvents(view, [['press', 1, x, y], ['release', 1, x, y]]));
}

// Resolves after the page's next n animation frames.
export async function frames(browser, n = 2) {
  await browser.eval(`new Promise((done) => { let left = ${n};
    const tick = () => (--left > 0 ? requestAnimationFrame(tick) : done());
    requestAnimationFrame(tick); })`);
}

// The newest whole report block in the report element, as the page holds it
// (a text node a block, the block being printed last), once everything
// printed so far is in it.
export async function lastBlock(browser) {
  await reportText(browser);
  return browser.eval(`(() => {
    const nodes = document.getElementById('report').childNodes;
    return nodes[nodes.length - 2].data;
  })()`);
}
