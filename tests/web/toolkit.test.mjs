// The page's own toolkit where it meets the page: Tab moves the focus out
// of the window as anywhere on the page, while other keys still reach the
// program; Module.axisdragPortMotion hands the program a drag step as a real
// move does; a pointer between pixel corners (a finger, a pen) is on the
// window pixel that contains it.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  click, drag, frames, nativeReport, openProgram, pageMap, reportText, seeded, start,
} from './lib/axisdrag.mjs';
import { actionsIn } from './lib/report.mjs';

let session;
before(async () => { session = await start(); });
after(async () => { await session?.end(); });

const orbiting = (browser) => browser.eval('Module._axisdragOrbiting() !== 0');
const focused = (browser) => browser.eval('document.activeElement && document.activeElement.id');

test('Tab moves the focus out of the window and toggles nothing; a typed key still toggles', async () => {
  const { browser } = session;
  const view = await openProgram(browser, session.url);
  await click(browser, view);
  assert.equal(await focused(browser), 'canvas', 'a click gives the window the focus');
  await browser.key('Tab', 'Tab', 9, '');
  await frames(browser, 3);
  assert.notEqual(await focused(browser), 'canvas', 'the focus after Tab');
  assert.equal(await orbiting(browser), false, 'the orbit after Tab');
  await click(browser, view);
  await browser.key('a', 'KeyA', 65, 'a');
  await browser.waitFor('Module._axisdragOrbiting() !== 0', Boolean, { timeout: 5000 });
  await browser.key('a', 'KeyA', 65, 'a');
  await browser.waitFor('Module._axisdragOrbiting() === 0', Boolean, { timeout: 5000 });
});

test('Module.axisdragPortMotion hands the program a drag step as a move of the pointer does', async () => {
  const { browser } = session;
  await openProgram(browser, session.url);
  const steps = [[125, 150], [125, 140], [133, 140], [133, 128]];
  const marksBefore = (await pageMap(browser)).marks.length;
  // The moves of a drag that presses at the first point: a press is no
  // motion.
  for (const [x, y] of steps.slice(1)) {
    assert.equal(await browser.eval(`Module.axisdragPortMotion(${x}, ${y})`), true, `the motion to (${x}, ${y})`);
  }
  // The native program given a drag through the same pixels prints the same.
  const native = await nativeReport(drag(steps));
  assert.equal(await reportText(browser), native, 'the report');
  // The page took each step as it takes a dragged one: a mark on the map each.
  await frames(browser, 2);
  const blocks = actionsIn(native).length;
  assert.equal((await pageMap(browser)).marks.length, marksBefore + blocks, 'marks on the map');
});

// Whether the engine's automation hands the page a fractional position as it
// was sent, rather than rounded to a whole CSS pixel.
async function keepsFractions(browser, view) {
  await browser.eval(`window.axisdragProbe = []; document.addEventListener('pointermove',
    (e) => axisdragProbe.push(e.clientX), { once: true })`);
  await browser.pointer([{ type: 'move', x: view.x + 10.3, y: view.y + 300 }]);
  const [x] = await browser.waitFor('axisdragProbe', (p) => p.length > 0, { timeout: 5000 });
  return x !== Math.round(x);
}

test('a pointer between pixel corners is on the window pixel that contains it', async (t) => {
  const { browser } = session;
  const view = await openProgram(browser, session.url);
  if (!await keepsFractions(browser, view)) {
    t.skip('the engine\'s automation rounds pointer positions to whole CSS pixels');
    return;
  }
  assert.equal(view.ratio, 1);
  assert.equal(view.scale, 1);
  // A drag through window pixels, each step 6 to 12 pixels along each
  // axis; at each pixel's centre, then at random places inside it.
  const random = seeded(28);
  const pixels = [[60, 200]];
  for (let i = 0; i < 14; ++i) {
    const [x, y] = pixels[pixels.length - 1];
    pixels.push([x + 6 + Math.floor(random() * 7), y - 6 - Math.floor(random() * 7)]);
  }
  const places = {
    centres: () => 0.5,
    'random fractions': () => 0.02 + 0.96 * random(),
  };
  for (const [name, inside] of Object.entries(places)) {
    await openProgram(browser, session.url);
    const at = ([x, y]) => [view.x + x + inside(), view.y + y + inside()];
    const points = pixels.map(at);
    const [first] = points;
    const last = points[points.length - 1];
    await browser.pointer([
      { type: 'move', x: first[0], y: first[1] },
      { type: 'press', x: first[0], y: first[1], button: 'left' },
      ...points.slice(1).map(([x, y]) => ({ type: 'move', x, y })),
      { type: 'release', x: last[0], y: last[1], button: 'left' },
    ]);
    const native = await nativeReport(drag(pixels));
    await browser.waitFor('axisdragPage.blocksPrinted', (n) => n >= actionsIn(native).length, { timeout: 10000 });
    assert.equal(await reportText(browser), native, `the report of the drag through the pixels' ${name}`);
  }
});
