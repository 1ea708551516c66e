// The orbit in the page: keys that type a character and the orbit button
// start and stop it, one step a frame; the view it reaches is the tests' model's, in the report and
// in the map.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  checkBlock, click, drag, frames, lastBlock, modelOf, openProgram, pageMap, play,
  start,
} from './lib/axisdrag.mjs';

let session;
before(async () => { session = await start(); });
after(async () => { await session?.end(); });

const orbiting = (browser) => browser.eval('Module._axisdragOrbiting() !== 0');

// [key, code, Windows key code, text typed, whether it toggles the orbit]
const keys = [
  ['a', 'KeyA', 65, 'a', true],
  ['Escape', 'Escape', 27, '\u001b', true],
  ['Enter', 'Enter', 13, '\r', true],
  [' ', 'Space', 32, ' ', true],
  ['Backspace', 'Backspace', 8, '\b', true],
  ['ArrowLeft', 'ArrowLeft', 37, '', false],
  ['F2', 'F2', 113, '', false],
  ['Shift', 'ShiftLeft', 16, '', false],
];

test('keys that type a character toggle the orbit, others do not', async () => {
  const { browser } = session;
  const origin = await openProgram(browser, session.url);
  await click(browser, origin);
  for (const [key, code, keyCode, text, toggles] of keys) {
    const before = await orbiting(browser);
    await browser.key(key, code, keyCode, text);
    assert.equal(await orbiting(browser), toggles ? !before : before, `after ${key}`);
  }
});

const orbitButton = (browser) => browser.eval(`(() => {
  const b = document.getElementById('orbit');
  const r = b.getBoundingClientRect();
  return { pressed: b.getAttribute('aria-pressed'), text: b.textContent,
           at: [(r.left + r.right) / 2, (r.top + r.bottom) / 2] };
})()`);

const viewLines = (browser) => browser.eval(`({
  line: document.getElementById('view').textContent,
  spoken: document.getElementById('orbit-state').textContent,
  title: Module.UTF8ToString(Module._axisdragViewTitle()),
})`);

// The button shows the program's orbit state, whichever way it changed, and
// so does the line under the window: the view where the orbit stopped, word
// for word as the map's title names it. A screen reader is told of the
// change (nothing before the first). Input through some engines'
// automation reaches the page after the call returns: the state is waited
// for, then held over a few frames.
async function assertOrbit(browser, expected, when, { toggled = true } = {}) {
  await browser.waitFor('Module._axisdragOrbiting() !== 0', (v) => v === expected, { timeout: 5000 }).catch(() => {});
  await frames(browser, 3);
  assert.equal(await orbiting(browser), expected, `the program's orbit ${when}`);
  const { pressed, text } = await orbitButton(browser);
  assert.deepEqual({ pressed, text }, expected ? { pressed: 'true', text: 'Stop orbit' } : { pressed: 'false', text: 'Start orbit' },
    `the button ${when}`);
  // While the orbit runs the line follows it a few times a second.
  if (expected) {
    await browser.waitFor("document.getElementById('view').textContent", (l) => /^Orbit running: orbit angle [0-9.e-]+ rad\.$/.test(l), { timeout: 5000 })
      .catch(() => {});
  }
  const { line, spoken, title } = await viewLines(browser);
  if (expected) assert.match(line, /^Orbit running: orbit angle [0-9.e-]+ rad\.$/, `the view's line ${when}`);
  else assert.equal(line, `Orbit stopped: ${title}.`, `the view's line ${when}`);
  assert.equal(spoken, toggled ? (expected ? 'Orbit running' : 'Orbit stopped') : '', `what a screen reader is told ${when}`);
}

test('the orbit button starts and stops the orbit with a click, and shows a key\'s toggle', async () => {
  const { browser } = session;
  const origin = await openProgram(browser, session.url);
  await assertOrbit(browser, false, 'at the start', { toggled: false });
  const clickButton = async () => {
    const [x, y] = (await orbitButton(browser)).at;
    await browser.pointer([{ type: 'move', x, y }, { type: 'press', x, y, button: 'left' }, { type: 'release', x, y, button: 'left' }]);
  };
  await clickButton();
  await assertOrbit(browser, true, 'after a click');
  await browser.waitFor('Module._axisdragOrbitAngle()', (a) => a > 0);
  await clickButton();
  await assertOrbit(browser, false, 'after a second click');
  // A key typed in the window, then the button again.
  await click(browser, origin);
  await browser.key('a', 'KeyA', 65, 'a');
  await assertOrbit(browser, true, 'after a key typed in the window');
  await clickButton();
  await assertOrbit(browser, false, 'after a click that follows the key');
});

test('keys reach the program only while its window has the focus', async () => {
  const { browser } = session;
  await openProgram(browser, session.url);
  await browser.eval("document.getElementById('report').focus()");
  await browser.key('a', 'KeyA', 65, 'a');
  assert.equal(await orbiting(browser), false);
});

test('the orbit takes one step a frame, and the view it reaches is the model\'s', async () => {
  const { browser } = session;
  const origin = await openProgram(browser, session.url);
  await click(browser, origin);
  // Animation frames while the orbit runs: the key's way through the
  // engine's automation takes frames of its own, more in some engines.
  await browser.eval(`window.orbitTicks = 0; (function tick() {
    if (Module._axisdragOrbiting()) window.orbitTicks++; requestAnimationFrame(tick); })()`);
  const framesBefore = await browser.eval('axisdragPage.frames');
  await browser.eval('window.orbitTicks = 0');
  await browser.key('a', 'KeyA', 65, 'a');
  await browser.waitFor('axisdragPage.frames', (f) => f >= framesBefore + 60, { timeout: 60000 });
  await browser.key('a', 'KeyA', 65, 'a');
  const ticks = await browser.eval('window.orbitTicks');
  const framesOrbiting = (await browser.eval('axisdragPage.frames')) - framesBefore;
  const angle = await browser.eval('Module._axisdragOrbitAngle()');
  const { orbitStep } = await modelOf(0);
  const steps = Math.round(angle / orbitStep);
  assert.ok(steps >= 60 && steps < 720, `${steps} steps`);
  assert.ok(Math.abs(angle - steps * orbitStep) < 1e-9, `angle ${angle} is no whole number of steps`);
  // A frame draws the step before it; the key events fall between frames.
  assert.ok(Math.abs(framesOrbiting - steps) <= 2, `${steps} steps in ${framesOrbiting} frames`);
  assert.ok(Math.abs(ticks - steps) <= 3, `${steps} steps in ${ticks} animation frames`);

  // Stopped, it draws no more.
  const stoppedAt = await browser.eval('axisdragPage.frames');
  await frames(browser, 10);
  assert.ok((await browser.eval('axisdragPage.frames')) - stoppedAt <= 1, 'frames drawn after the stop');
  assert.equal(await browser.eval('Module._axisdragOrbitAngle()'), angle);

  // A probe straight up: its block is the model's for the view reached.
  await play(browser, origin, drag([[125, 150], [125, 151], [125, 143]]));
  const problems = await checkBlock(steps, await lastBlock(browser));
  assert.equal(problems, '', `the report in the view after ${steps} steps`);

  // The map shows that view: its axes and, mid-way along every run, its action.
  const map = await pageMap(browser);
  const middles = map.actions.map((a) => (a.start + a.end) / 2);
  const expected = await modelOf(steps, middles);
  map.axes.forEach((axis, i) => {
    const length = Math.hypot(axis.dx, axis.dy);
    assert.ok(Math.abs(axis.dx / length - expected.axes[i][0]) < 1e-6, `${axis.letter} axis x`);
    assert.ok(Math.abs(axis.dy / length - expected.axes[i][1]) < 1e-6, `${axis.letter} axis y`);
  });
  map.actions.forEach((arc, i) => {
    if (arc.end - arc.start > 1e-4) {
      assert.equal(arc.action, expected.actions[i], `the run from ${arc.start} to ${arc.end} rad`);
    }
  });
});
