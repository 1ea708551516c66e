// What the browser tests share: the built page served, the page opened with
// its first frame drawn, input given to the program's window in its own
// pixels, the report read back, and the native program given the same input.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { serveSite } from '../../../web/serve.mjs';
import { Browser } from './chromium.mjs';

const run = promisify(execFile);

function setting(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: run the browser tests through scripts/test`);
  return value;
}

export const site = () => setting('AXISDRAG_SITE');
export const program = () => setting('AXISDRAG_PROGRAM');
export const oracle = () => setting('AXISDRAG_ORACLE');

// The served page and one browser, for a suite; end() stops both.
export async function start(options = {}) {
  const served = await serveSite(site());
  const browser = await Browser.launch(options);
  return {
    url: served.url,
    browser,
    async end() {
      await browser.close();
      await served.close();
    },
  };
}

// Opens the page afresh and waits for the program's first frame.
export async function openProgram(browser, url) {
  browser.console.length = 0;
  await browser.open(url);
  await browser.waitFor('window.axisdragPage && (axisdragPage.frames > 0 || axisdragPage.failure)');
  const failure = await browser.eval('axisdragPage.failure');
  if (failure) throw new Error(`the page failed: ${failure}`);
  return browser.eval(`(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top };
  })()`);
}

const kButtons = { 1: 'left', 2: 'middle', 3: 'right' };
const kMasks = { 1: 1, 2: 4, 3: 2 };

// Plays events ([kind, ...]: ['press', button, x, y], ['move', x, y],
// ['release', button, x, y]; window pixels, y downward) to the page's window.
// They are sent without waiting for each to be handled, as a fast hand's
// come; the browser merges the moves of one frame, and the page takes each.
export async function play(browser, origin, events) {
  let held = 0;
  let button = 'none';
  const sent = [];
  for (const event of events) {
    const [kind] = event;
    const [x, y] = kind === 'move' ? event.slice(1) : event.slice(2);
    // Chromium takes whole CSS pixels for input: the first one inside the
    // window pixel, wherever the layout puts the canvas.
    const at = [Math.ceil(origin.x + x), Math.ceil(origin.y + y)];
    if (kind === 'press') {
      held |= kMasks[event[1]];
      button = kButtons[event[1]];
      sent.push(browser.mouse('mousePressed', ...at, { button, buttons: held }));
    } else if (kind === 'release') {
      held &= ~kMasks[event[1]];
      sent.push(browser.mouse('mouseReleased', ...at, { button: kButtons[event[1]], buttons: held }));
    } else {
      sent.push(browser.mouse('mouseMoved', ...at, { button: held ? button : 'none', buttons: held }));
    }
  }
  await Promise.all(sent);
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
export function consoleLines(browser) {
  return browser.console.filter((entry) => entry.type === 'log').map((entry) => entry.text);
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

// A press and release without motion: the window takes the focus.
export async function click(browser, origin, x = 125, y = 125) {
  const at = [Math.ceil(origin.x + x), Math.ceil(origin.y + y)];
  await browser.mouse('mousePressed', ...at, { button: 'left', buttons: 1 });
  await browser.mouse('mouseReleased', ...at, { button: 'left', buttons: 0 });
}

// Resolves after the page's next n animation frames.
export async function frames(browser, n = 2) {
  await browser.eval(`new Promise((done) => { let left = ${n};
    const tick = () => (--left > 0 ? requestAnimationFrame(tick) : done());
    requestAnimationFrame(tick); })`);
}

// The last whole report block of a report text.
export function lastBlock(text) {
  const stars = '*'.repeat(50);
  const lines = text.split('\n');
  const closing = lines.lastIndexOf(stars);
  const opening = lines.lastIndexOf(stars, closing - 1);
  return lines.slice(opening - 2, closing + 1).join('\n') + '\n';
}
