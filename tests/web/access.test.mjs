// The page without dragging, and for assistive technology: axe-core finds
// nothing against WCAG 2.0 to 2.2 A and AA (target sizes included) in any
// layout or state; the keyboard moves through the page and out of the
// program's window both ways; the direction control, a click or a tap on
// the map each send one drag step whose report block is the tests' model's
// for that direction, in the starting view and in a turned one; what a step
// did is said in a polite live region, the report itself staying silent.
// Key and touch input go through each engine's own automation; a case the
// engine cannot run is skipped, saying why.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { dirname, join } from 'node:path';
import { checkBlock, click, engine, frames, lastBlock, mapLayout, mapPixels, modelOf, openProgram, reportText, start } from './lib/axisdrag.mjs';
import { actionsIn, stepsIn } from './lib/report.mjs';
import { axeRun, describeViolations } from './lib/axe.mjs';
import { decodePng } from '../../browsers/png.mjs';

const desktop = { name: 'the desktop', width: 1200, height: 860, deviceScaleFactor: 1 };
const phone = { name: 'a phone', width: 390, height: 844, deviceScaleFactor: 3, mobile: true, touch: true };
// The page's narrow layout is for viewports under this many CSS pixels.
const kNarrowBelow = 600;

// A step without a drag is this many window pixels long, from the window's
// centre (250 x 250 pixels).
const kStepLength = 20;
const kCentre = 125;

const kActions = ['X_up', 'X_down', 'Y_up', 'Y_down', 'Z_up', 'Z_down', 'UNKNOWN'];

let session;
let browser;
before(async () => { session = await start(); browser = session.browser; });
after(async () => { await session?.end(); });

// Makes the session's browser show layout and opens the page afresh.
// Resolves to the program's window (openProgram's) and the layout as shown
// (touch only where the engine's touch reaches the page); null, t skipped
// saying why, where the engine cannot show it. An engine that can set only
// the viewport's size is shown the layout at its narrowest window when
// narrowest is set (the page's narrow layout still applies there).
async function openAt(t, layout, { narrowest = false } = {}) {
  const { name } = engine();
  const shown = { mobile: false, ...layout, touch: Boolean(layout.touch && engine().touch) };
  if (!await browser.emulate(shown)) {
    const sizeOnly = { width: layout.width, height: layout.height };
    if (!await browser.emulate(sizeOnly)) {
      t.skip(`${name} cannot be shown ${layout.name}`);
      return null;
    }
    Object.assign(shown, sizeOnly, { deviceScaleFactor: 1, touch: false, mobile: false });
  }
  const view = await openProgram(browser, session.url);
  const width = await browser.eval('innerWidth');
  if (Math.abs(width - layout.width) > 4) {
    if (narrowest && layout.width < kNarrowBelow && width < kNarrowBelow) {
      t.diagnostic(`${name}'s window is no narrower than ${width} CSS pixels: ${layout.name}'s narrow layout is shown ${width} wide, at ${shown.deviceScaleFactor} device pixel a CSS pixel`);
    } else {
      t.skip(`${name}'s viewport is ${width} CSS pixels wide, not ${layout.width}: its window is no narrower`);
      return null;
    }
  }
  return { view, layout: shown };
}

// Keys as browser.key takes them: key, code, Windows key code, text typed.
const kKeys = {
  Tab: ['Tab', 'Tab', 9, ''],
  Enter: ['Enter', 'Enter', 13, '\r'],
  Space: [' ', 'Space', 32, ' '],
  a: ['a', 'KeyA', 65, 'a'],
  ArrowRight: ['ArrowRight', 'ArrowRight', 39, ''],
  ArrowLeft: ['ArrowLeft', 'ArrowLeft', 37, ''],
  ArrowUp: ['ArrowUp', 'ArrowUp', 38, ''],
  ArrowDown: ['ArrowDown', 'ArrowDown', 40, ''],
  PageUp: ['PageUp', 'PageUp', 33, ''],
  PageDown: ['PageDown', 'PageDown', 34, ''],
  Home: ['Home', 'Home', 36, ''],
  End: ['End', 'End', 35, ''],
};
const press = (name, modifiers = []) => browser.key(...kKeys[name], modifiers);

// An element as the tests name it: its id, a size button by its zoom, or
// its tag and link.
const kDescribe = `((el) => !el || el === document.body ? 'body'
  : el.id ? '#' + el.id
  : el.dataset.zoom ? '[data-zoom="' + el.dataset.zoom + '"]'
  : el.tagName.toLowerCase() + (el.getAttribute('href') ? '[href="' + el.getAttribute('href') + '"]' : ''))`;
const focused = () => browser.eval(`${kDescribe}(document.activeElement)`);

// The elements Tab visits in document order: what a browser may focus,
// with no negative tabindex, not disabled, and shown (the page has no
// positive tabindex).
const tabbables = () => browser.eval(`(() => {
  const focusable = 'a[href], button, input, select, textarea, [tabindex]';
  return [...document.querySelectorAll(focusable)].filter((el) => el.tabIndex >= 0 && !el.disabled
    && el.getClientRects().length > 0 && getComputedStyle(el).visibility !== 'hidden'
    && !el.closest('[hidden], [inert]')).map(${kDescribe});
})()`);

// Tab (or Shift+Tab), and the element it moved the focus to. Some engines'
// input reaches the page after the call returns: the focus is waited for
// until it leaves the element it was on.
async function tab(modifiers = []) {
  const from = await focused();
  await press('Tab', modifiers);
  return browser.waitFor(`${kDescribe}(document.activeElement)`, (to) => to !== from,
    { timeout: 5000, what: `${[...modifiers, 'Tab'].join('+')} to move the focus from ${from}` });
}

const orbitState = () => browser.eval('[Module._axisdragOrbiting(), Module._axisdragOrbitAngle()]');

// The controls Tab must pass in this order, whatever lies between them.
const kTabOrder = ['#orbit', '#canvas', '#direction', '#compare', '#report'];

// ---------------------------------------------------------------------------
// axe-core

// States of the page, each on a fresh page: [name, layout, set-up].
const axeStates = [
  ['the desktop layout', desktop, async () => {}],
  ['the phone layout', phone, async () => {}],
  ['the orbit running', desktop, async () => {
    const [x, y] = await centreOf('#orbit');
    await browser.pointer([{ type: 'move', x, y }, { type: 'press', x, y, button: 'left' }, { type: 'release', x, y, button: 'left' }]);
    await browser.waitFor("document.getElementById('orbit').getAttribute('aria-pressed')", (p) => p === 'true');
    await browser.waitFor('Module._axisdragOrbitAngle()', (a) => a > 0);
  }],
  ['a comparison chosen', desktop, async () => {
    const chosen = await browser.eval(`(() => { const s = document.getElementById('compare');
      s.selectedIndex = 2; s.dispatchEvent(new Event('change')); return s.value; })()`);
    assert.notEqual(chosen, '', 'the select offers a rule to compare with');
    await frames(browser, 3);
  }],
  ['a step sent from the focused direction control', desktop, async () => {
    await browser.eval("document.getElementById('direction').focus()");
    await press('Enter');
    await browser.waitFor("document.getElementById('said').textContent", (s) => s !== '');
    await frames(browser, 2);
  }],
];

for (const [name, layout, setUp] of axeStates) {
  test(`axe-core finds no WCAG A or AA violation with ${name}`, async (t) => {
    if (!await openAt(t, layout, { narrowest: true })) return;
    await setUp();
    const { ran, violations } = await axeRun(browser);
    assert.ok(ran.includes('target-size') && ran.includes('color-contrast'), `axe ran ${ran.join(', ')}`);
    assert.equal(violations.length, 0,
      `${violations.length} rules violated:\n${violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' > ')).join(', ')}`).join('\n')}\n\n${describeViolations(violations)}`);
  });
}

// ---------------------------------------------------------------------------
// The keyboard

test('Tab moves the focus through every control in order, the window among them, and Shift+Tab back', async (t) => {
  if (!await openAt(t, desktop)) return;
  const order = await tabbables();
  let at = -1;
  for (const control of kTabOrder) {
    const next = order.indexOf(control);
    assert.ok(next > at, `${control} in the Tab order ${order.join(', ')}`);
    at = next;
  }
  const visited = [];
  for (let i = 0; i < order.length; ++i) visited.push(await tab());
  assert.deepEqual(visited, order);
  t.diagnostic(`Tab order: ${visited.join(', ')}`);
  // And Shift+Tab back to the first.
  const back = [];
  for (let i = 1; i < order.length; ++i) back.push(await tab(['Shift']));
  assert.deepEqual(back, order.slice(0, -1).reverse());
  assert.deepEqual(await orbitState(), [0, 0], 'the orbit after Tab and Shift+Tab through the window');
});

// How the focus gets into the window, and which way it leaves it.
const intoWindow = [
  ['Tab', async (order) => {
    while (await focused() !== '#canvas') {
      const to = await tab();
      assert.ok(order.indexOf(to) <= order.indexOf('#canvas'), `Tab went on to ${to}`);
    }
  }],
  ['a click on it', async (order, view) => {
    await click(browser, view);
    await browser.waitFor(`${kDescribe}(document.activeElement)`, (f) => f === '#canvas', { timeout: 5000, what: 'the click to focus the window' });
  }],
];
const outOfWindow = [['Tab', [], 1], ['Shift+Tab', ['Shift'], -1]];

for (const [way, enter] of intoWindow) {
  for (const [keys, modifiers, offset] of outOfWindow) {
    test(`in the window, reached by ${way}, ${keys} moves the focus on and leaves the orbit alone; a typed character toggles it`, async (t) => {
      const opened = await openAt(t, desktop);
      if (!opened) return;
      const order = await tabbables();
      const expected = order[order.indexOf('#canvas') + offset];
      await enter(order, opened.view);
      assert.equal(await focused(), '#canvas');
      assert.equal(await tab(modifiers), expected, `${keys} from the window`);
      await frames(browser, 5);
      assert.deepEqual(await orbitState(), [0, 0], `the orbit after ${keys}`);
      // Back in the window, the other way, and a character typed.
      assert.equal(await tab(offset > 0 ? ['Shift'] : []), '#canvas', 'back into the window');
      await frames(browser, 5);
      assert.deepEqual(await orbitState(), [0, 0], 'the orbit after coming back');
      await press('a');
      await browser.waitFor('Module._axisdragOrbiting()', (o) => o !== 0, { timeout: 5000 });
      await press('a');
      await browser.waitFor('Module._axisdragOrbiting()', (o) => o === 0, { timeout: 5000 });
      assert.equal(await focused(), '#canvas', 'the focus stays in the window while it takes keys');
    });
  }
}

// ---------------------------------------------------------------------------
// Steps without a drag

// The step a direction of whole degrees (counter-clockwise from the screen's
// right, y up) sends: the whole-pixel vector nearest it at kStepLength.
// (Adding 0 makes a rounded -0 the 0 the report prints.)
const stepOf = (radians) => [Math.round(kStepLength * Math.cos(radians)) + 0, Math.round(kStepLength * Math.sin(radians)) + 0];
const radiansOf = (degrees) => degrees * Math.PI / 180;

// The model's action for each whole degree's step in the view after steps
// orbit steps.
async function actionsByDegree(steps) {
  const angles = Array.from({ length: 360 }, (_, d) => { const [dx, dy] = stepOf(radiansOf(d)); return Math.atan2(dy, dx); });
  return (await modelOf(steps, angles)).actions;
}

// For each action, the degree nearest the middle of the widest run of
// degrees whose steps get it, of those where the step and the action are
// the same for every direction within half a degree (so that a pointer a
// little off still means it). Throws for an action no such degree gets.
async function targetsOf(steps) {
  const byDegree = await actionsByDegree(steps);
  const nearby = [];
  for (let d = 0; d < 360; ++d) nearby.push(d - 0.5, d - 0.25, d + 0.25, d + 0.5);
  const off = (await modelOf(steps, nearby.map(radiansOf))).actions;
  const steady = byDegree.map((action, d) => [0, 1, 2, 3].every((k) => off[4 * d + k] === action
    && stepOf(radiansOf(nearby[4 * d + k])).join() === stepOf(radiansOf(d)).join()));
  const targets = {};
  for (const action of kActions) {
    let widest = null;
    for (let d = 0; d < 360; ++d) {
      if (byDegree[d] !== action || byDegree[(d + 359) % 360] === action) continue;
      let length = 0;
      while (length < 360 && byDegree[(d + length) % 360] === action) length += 1;
      if (!widest || length > widest.length) widest = { start: d, length };
    }
    const middle = widest && widest.start + (widest.length - 1) / 2;
    const candidates = widest ? Array.from({ length: widest.length }, (_, i) => widest.start + i)
      .filter((d) => steady[d % 360]).sort((a, b) => Math.abs(a - middle) - Math.abs(b - middle)) : [];
    if (candidates.length === 0) throw new Error(`no steady direction gets ${action} in the view after ${steps} orbit steps`);
    targets[action] = candidates[0] % 360;
  }
  return { targets, byDegree };
}

// What the tests expect the live region to say after a step: the action,
// then for a move the axis, the sign and where the cube is now along it
// (it starts at the origin; 0.1 a step).
function expectedWords(action, cube) {
  if (action === 'UNKNOWN') return { prefix: 'UNKNOWN: ' };
  const axis = 'XYZ'.indexOf(action[0]);
  cube[axis] += action.endsWith('_up') ? 1 : -1;
  const tenths = cube[axis];
  const at = `${tenths < 0 ? '−' : ''}${Number((Math.abs(tenths) / 10).toPrecision(6))}`;
  return {
    prefix: `${action}: the cube moved ${action.endsWith('_up') ? '+' : '−'}0.1 along ${action[0]}`,
    position: `${action[0].toLowerCase()} = ${at}`,
  };
}

const blocksIn = (text) => stepsIn(text).length;

// Sends one step with send(), then checks that exactly one block came, that
// it is the model's for the view after steps orbit steps and the step
// (dx, dy) from the window's centre (step() once sent), that its action is
// the one expected, and that the live region says so. Resolves to the
// block's action.
async function assertStep({ send, step, steps, action, cube, what }) {
  // The live region's changes are counted: a step whose words are set
  // anew, even the same words, is a change a screen reader is told of.
  await browser.eval(`window.saidChanges ?? (window.saidChanges = 0,
    new MutationObserver((records) => { saidChanges += records.length; })
      .observe(document.getElementById('said'), { childList: true, characterData: true, subtree: true }))`);
  const changesBefore = await browser.eval('saidChanges');
  const blocksBefore = blocksIn(await reportText(browser));
  const sentBefore = await browser.eval('axisdragPage.stepsSent');
  await send();
  await browser.waitFor('axisdragPage.stepsSent', (n) => n > sentBefore, { timeout: 5000, what: `the step of ${what}` });
  await frames(browser, 3);
  assert.equal(await browser.eval('axisdragPage.stepsSent'), sentBefore + 1, `steps sent by ${what}`);
  const text = await reportText(browser);
  assert.equal(blocksIn(text), blocksBefore + 1, `report blocks after ${what}`);
  const block = await lastBlock(browser);
  const [dx, dy] = step();
  const [got] = stepsIn(block);
  assert.ok(got, `a block after ${what}: ${block}`);
  assert.deepEqual([got.x, got.y, got.motionX, got.motionY], [kCentre + dx, kCentre - dy, dx, dy], `the position and motion of ${what}`);
  assert.equal(await checkBlock(steps, block), '', `the block of ${what} in the view after ${steps} orbit steps`);
  assert.deepEqual(actionsIn(block), [action], `the action of ${what}`);
  const words = expectedWords(action, cube);
  const said = await browser.waitFor("document.getElementById('said').textContent", (s) => s.startsWith(`${action}:`), { timeout: 5000 })
    .catch(() => browser.eval("document.getElementById('said').textContent"));
  assert.ok(said.startsWith(words.prefix), `the live region after ${what} says "${said}", not "${words.prefix}..."`);
  if (words.position) assert.ok(said.includes(words.position), `the live region after ${what} says "${said}": no "${words.position}"`);
  assert.ok(await browser.eval('saidChanges') > changesBefore, `the live region did not change after ${what}`);
  return got;
}

const slider = () => browser.eval(`(() => {
  const d = document.getElementById('direction');
  return { now: d.getAttribute('aria-valuenow'), text: d.getAttribute('aria-valuetext') };
})()`);

// Presses key on the focused direction control and waits until it shows
// degrees.
async function turnTo(key, degrees) {
  await press(key);
  return browser.waitFor(`document.getElementById('direction').getAttribute('aria-valuenow')`, (v) => v === String(degrees),
    { timeout: 5000, what: `${degrees}° after ${key}` });
}

// The keys that take the control from degrees from to to: Page Up or Page
// Down by 15, then the arrows, the shorter way round; the arrows alternate
// between their two names.
function keysBetween(from, to) {
  const up = (to - from + 360) % 360;
  const [count, big, small] = up <= 180 ? [up, 'PageUp', ['ArrowUp', 'ArrowRight']] : [360 - up, 'PageDown', ['ArrowDown', 'ArrowLeft']];
  const keys = Array(Math.floor(count / 15)).fill(big);
  for (let i = 0; i < count % 15; ++i) keys.push(small[i % 2]);
  return keys;
}

// The control's keys, from Home: each key and the degrees it leads to
// (wrapping at 0 and 359).
const kKeySteps = [
  ['Home', 0], ['ArrowRight', 1], ['ArrowUp', 2], ['ArrowLeft', 1], ['ArrowDown', 0],
  ['ArrowDown', 359], ['ArrowUp', 0], ['ArrowLeft', 359], ['ArrowRight', 0],
  ['PageDown', 345], ['PageUp', 0], ['PageUp', 15], ['PageUp', 30], ['End', 359],
  ['PageUp', 14], ['PageDown', 359], ['PageDown', 344], ['Home', 0],
];

// The seven answers with the direction control, from degrees at: for each
// action the model's target direction, reached with the keys and sent with
// Enter or, every other one, Space. Resolves to the degrees it ends at and
// what was done.
async function sliderAnswers(steps, at, cube) {
  const { targets } = await targetsOf(steps);
  const done = [];
  for (const [i, action] of kActions.entries()) {
    const degrees = targets[action];
    for (const key of keysBetween(at, degrees)) {
      await press(key);
    }
    await browser.waitFor(`document.getElementById('direction').getAttribute('aria-valuenow')`, (v) => v === String(degrees),
      { timeout: 5000, what: `${degrees}°` });
    at = degrees;
    assert.equal((await slider()).text, `${degrees}°, ${action}`, `the control's text at ${degrees}°`);
    const key = i % 2 ? 'Space' : 'Enter';
    await assertStep({ send: () => press(key), step: () => stepOf(radiansOf(degrees)), steps, action, cube,
      what: `${key} at ${degrees}° in the view after ${steps} orbit steps` });
    assert.equal(await focused(), '#direction', `the focus after ${key}`);
    done.push(`${degrees}° ${key} ${action}`);
  }
  return { at, done };
}

// Turns the view with keys typed in the focused window: the orbit runs from
// one 'a' to the next for at least 60 steps. Resolves to the orbit steps
// taken (orbit.test.mjs's way: the angle over one step).
async function orbitWithKeys() {
  const { orbitStep } = await modelOf(0);
  await press('a');
  await browser.waitFor('Module._axisdragOrbitAngle()', (a) => a >= 60 * orbitStep, { timeout: 30000 });
  await press('a');
  await browser.waitFor('Module._axisdragOrbiting()', (o) => o === 0, { timeout: 5000 });
  await frames(browser, 3);
  const angle = await browser.eval('Module._axisdragOrbitAngle()');
  const steps = Math.round(angle / orbitStep);
  assert.ok(Math.abs(angle - steps * orbitStep) < 1e-9, `angle ${angle} is no whole number of steps`);
  return steps;
}

test('the direction control\'s keys turn it by 1 and 15 degrees, go to 0 and 359, wrap, and send nothing', async (t) => {
  if (!await openAt(t, desktop)) return;
  const byDegree = await actionsByDegree(0);
  while (await focused() !== '#direction') await tab();
  const blocks = blocksIn(await reportText(browser));
  for (const [key, degrees] of kKeySteps) {
    await turnTo(key, degrees);
    assert.deepEqual(await slider(), { now: String(degrees), text: `${degrees}°, ${byDegree[degrees]}` }, `after ${key}`);
  }
  await frames(browser, 2);
  assert.equal(blocksIn(await reportText(browser)), blocks, 'blocks printed by turning the control');
  assert.equal(await browser.eval('axisdragPage.stepsSent'), 0);
});

test('with the keyboard alone, the direction control gives each of the seven answers, before and after the orbit', async (t) => {
  if (!await openAt(t, desktop)) return;
  // The control, after the window in Tab order.
  const path = [];
  while (path[path.length - 1] !== '#direction') {
    path.push(await tab());
    assert.ok(path.length <= 20, `Tab went through ${path.join(', ')}`);
  }
  assert.ok(path.includes('#canvas'), `Tab went through ${path.join(', ')}: not the window first`);
  const attributes = await browser.eval(`(() => {
    const d = document.getElementById('direction');
    const name = d.getAttribute('aria-labelledby')
      ? d.getAttribute('aria-labelledby').split(/\\s+/).map((id) => document.getElementById(id)?.textContent ?? '').join(' ')
      : d.getAttribute('aria-label') ?? d.title;
    return { role: d.getAttribute('role'), tabindex: d.getAttribute('tabindex'), name: name.trim(),
      min: d.getAttribute('aria-valuemin'), max: d.getAttribute('aria-valuemax'), now: d.getAttribute('aria-valuenow') };
  })()`);
  assert.equal(attributes.role, 'slider');
  assert.equal(attributes.tabindex, '0');
  assert.match(attributes.name, /^Drag direction/);
  assert.deepEqual([attributes.min, attributes.max], ['0', '359']);
  assert.match(attributes.now, /^\d+$/);
  const said = await browser.eval(`(() => { const s = document.getElementById('said'); return s.textContent; })()`);
  assert.equal(said, '', 'the live region before any step');

  const cube = [0, 0, 0];
  const start = await sliderAnswers(0, Number(attributes.now), cube);
  t.diagnostic(`starting view: ${start.done.join('; ')}`);

  // Back into the window, the orbit run with keys typed there, and back.
  assert.equal(await tab(['Shift']), '#canvas', 'Shift+Tab from the control');
  const steps = await orbitWithKeys();
  assert.equal(await tab(), '#direction', 'Tab from the window');
  const turned = await sliderAnswers(steps, start.at, cube);
  t.diagnostic(`after ${steps} orbit steps: ${turned.done.join('; ')}`);
});

// ---------------------------------------------------------------------------
// The map

// Keeps where the pointer was, as the map's press and release carried it,
// in CSS pixels from the ring's centre (x right, y down); and a pointer the
// browser took over (a finger that scrolls the page) as a cancel.
async function listenOnMap() {
  await browser.eval(`(() => {
    if (window.mapReceived) return;
    const got = window.mapReceived = [];
    const map = document.getElementById('map');
    const keep = (e) => {
      const box = map.getBoundingClientRect();
      const c = Module.mapRing();
      got.push({ type: e.type, pointerType: e.pointerType, x: e.clientX - box.left - c.x, y: e.clientY - box.top - c.y });
    };
    map.addEventListener('pointerdown', keep);
    map.addEventListener('pointerup', keep);
    map.addEventListener('pointercancel', keep);
  })()`);
}

// The map's box and its ring's centre, CSS pixels from the viewport's
// top-left.
async function mapGeometry() {
  const geo = await browser.eval(`(() => {
    const r = document.getElementById('map').getBoundingClientRect();
    const c = typeof Module.mapRing === 'function' ? Module.mapRing() : null;
    return { left: r.left, top: r.top, width: r.width, height: r.height, ring: c };
  })()`);
  assert.ok(geo.ring && Number.isFinite(geo.ring.x) && Number.isFinite(geo.ring.y), `Module.mapRing() gives ${JSON.stringify(geo.ring)}`);
  return { ...geo, cx: geo.left + geo.ring.x, cy: geo.top + geo.ring.y };
}

// A point on the map in direction degrees from the ring's centre, as the
// screen shows directions (y up), well inside the canvas.
function mapPoint(geo, degrees) {
  const room = Math.min(geo.ring.x, geo.ring.y, geo.width - geo.ring.x, geo.height - geo.ring.y);
  const r = 0.8 * room;
  return [geo.cx + r * Math.cos(radiansOf(degrees)), geo.cy - r * Math.sin(radiansOf(degrees))];
}

// The ring as the program lays the map canvas out (mapLayout): its centre,
// the ring's band between its radii, white inside. In the starting view
// the axes' arrows in the hub point at 90°, 330° and 210° and the slivers'
// names inside the ring lie at 0°, 60°, ... 300°; the diagonals miss them.

for (const layout of [desktop, phone]) {
  test(`on ${layout.name}, Module.mapRing() is the centre of the ring drawn, in CSS pixels from the map's corner`, async (t) => {
    if (!await openAt(t, layout, { narrowest: true })) return;
    const kRing = await mapLayout(browser);
    const got = await browser.eval(`(() => { const m = document.getElementById('map');
      return { ring: Module.mapRing(), border: [m.clientLeft, m.clientTop], scale: [m.clientWidth / m.width, m.clientHeight / m.height] }; })()`);
    assert.ok(Math.abs(got.scale[0] - got.scale[1]) < 1e-3, `the map is scaled ${got.scale.join(' x ')}`);
    const [bx, by] = got.border;
    const [scale] = got.scale;
    assert.ok(Math.abs(got.ring.x - (bx + kRing.x * scale)) < 0.01 && Math.abs(got.ring.y - (by + kRing.y * scale)) < 0.01,
      `mapRing() gives ${JSON.stringify(got.ring)}, not (${bx + kRing.x * scale}, ${by + kRing.y * scale})`);
    const diagonals = [45, 135, 225, 315].map(radiansOf);
    const at = (r) => diagonals.map((a) => ({ x: Math.round(kRing.x + r * Math.cos(a)), y: Math.round(kRing.y - r * Math.sin(a)) }));
    const mid = (kRing.inner + kRing.outer) / 2;
    const [inside, band] = [await mapPixels(browser, at(kRing.inner - 12)), await mapPixels(browser, at(mid))];
    const white = (rgb) => rgb.every((v) => v >= 250);
    assert.ok(inside.every(white), `the hub at the diagonals: ${JSON.stringify(inside)}`);
    assert.ok(band.every((rgb) => !white(rgb)), `the ring's band at the diagonals: ${JSON.stringify(band)}`);
  });
}

const clickAt = ([x, y]) => browser.pointer([{ type: 'move', x, y }, { type: 'press', x, y, button: 'left' }, { type: 'release', x, y, button: 'left' }]);
const tapAt = async ([x, y]) => {
  await browser.touch('start', [{ id: 1, x, y }]);
  await browser.touch('end', [{ id: 1, x, y }]);
};

// The seven answers by pressing the map with press(point): each action's
// target direction from the model; the step expected is the one of the
// direction the page was handed (the release's position).
async function mapAnswers(steps, press, how, cube) {
  const { targets } = await targetsOf(steps);
  const geo = await mapGeometry();
  await listenOnMap();
  const done = [];
  for (const action of kActions) {
    const degrees = targets[action];
    let handed;
    await assertStep({
      send: async () => {
        await browser.eval('window.mapReceived.length = 0');
        await press(mapPoint(geo, degrees));
        const got = await browser.waitFor('window.mapReceived', (r) => r.some((e) => e.type === 'pointerup'), { timeout: 5000 });
        handed = got.find((e) => e.type === 'pointerup');
      },
      step: () => stepOf(Math.atan2(-handed.y, handed.x)),
      steps, action, cube, what: `a ${how} at ${degrees}° on the map in the view after ${steps} orbit steps`,
    });
    done.push(`${degrees}° ${action} (${handed.pointerType})`);
  }
  return done;
}

test('a click on the map sends one step towards the pointer, each of the seven answers, before and after the orbit; a drag on it sends none', async (t) => {
  const opened = await openAt(t, desktop);
  if (!opened) return;
  const cube = [0, 0, 0];
  t.diagnostic(`starting view: ${(await mapAnswers(0, clickAt, 'click', cube)).join('; ')}`);
  await click(browser, opened.view);
  const steps = await orbitWithKeys();
  t.diagnostic(`after ${steps} orbit steps: ${(await mapAnswers(steps, clickAt, 'click', cube)).join('; ')}`);
  await assertNoStep(async () => {
    const [x, y] = mapPoint(await mapGeometry(), 45);
    await browser.pointer([{ type: 'move', x, y }, { type: 'press', x, y, button: 'left' },
      { type: 'move', x: x + 15, y }, { type: 'move', x: x + 30, y }, { type: 'release', x: x + 30, y, button: 'left' }]);
  }, 'a 30 px drag on the map');
});

// Input that must send no step: nothing printed, nothing counted, nothing
// said.
async function assertNoStep(input, what) {
  await listenOnMap();
  const before = { blocks: blocksIn(await reportText(browser)), sent: await browser.eval('axisdragPage.stepsSent'),
    said: await browser.eval("document.getElementById('said').textContent") };
  await browser.eval('window.mapReceived.length = 0');
  await input();
  await browser.waitFor('window.mapReceived', (r) => r.some((e) => e.type === 'pointerup' || e.type === 'pointercancel'),
    { timeout: 5000, what: `the end of ${what}` });
  await frames(browser, 5);
  assert.deepEqual({ blocks: blocksIn(await reportText(browser)), sent: await browser.eval('axisdragPage.stepsSent'),
    said: await browser.eval("document.getElementById('said').textContent") }, before, `after ${what}`);
}

// Where the engine's touch reaches the page as mouse events, the phone's
// layout is pressed with the mouse.
test('on a phone a tap on the map sends one step towards the finger, each of the seven answers; a finger\'s drag on it sends none', async (t) => {
  const opened = await openAt(t, phone, { narrowest: true });
  if (!opened) return;
  const { touch } = opened.layout;
  if (!touch) t.diagnostic(`${engine().name}'s automation gives the page mouse events for touch: the map is clicked instead`);
  // The map begins on the first screen, as the phone's layout has it; it
  // is scrolled into view whole to be pressed.
  const first = await mapGeometry();
  assert.ok(first.top >= 0 && first.top < phone.height && first.cy < phone.height, `the map at ${JSON.stringify(first)}`);
  await scrollToShow(['#map']);
  const geo = await mapGeometry();
  assert.ok(geo.top >= 0 && geo.top + geo.height <= phone.height, `the map at ${JSON.stringify(geo)}`);
  const done = await mapAnswers(0, touch ? tapAt : clickAt, touch ? 'tap' : 'click', [0, 0, 0]);
  const kind = touch ? 'touch' : 'mouse';
  assert.ok(done.every((d) => d.endsWith(`(${kind})`)), `the presses reached the page as ${done.join('; ')}, not ${kind}`);
  t.diagnostic(`starting view: ${done.join('; ')}`);
  await assertNoStep(async () => {
    const [x, y] = mapPoint(geo, 45);
    if (touch) {
      await browser.touch('start', [{ id: 1, x, y }]);
      await browser.touch('move', [{ id: 1, x: x + 15, y }]);
      await browser.touch('move', [{ id: 1, x: x + 30, y }]);
      await browser.touch('end', [{ id: 1, x: x + 30, y }]);
    } else {
      await browser.pointer([{ type: 'move', x, y }, { type: 'press', x, y, button: 'left' },
        { type: 'move', x: x + 15, y }, { type: 'move', x: x + 30, y }, { type: 'release', x: x + 30, y, button: 'left' }]);
    }
  }, `a 30 px drag of a ${touch ? 'finger' : 'mouse'} on the map`);
});

// ---------------------------------------------------------------------------
// The live regions

test('what a step did is said in a polite live region; the report is not one', async (t) => {
  if (!await openAt(t, desktop)) return;
  const regions = await browser.eval(`(() => {
    const of = (id) => { const e = document.getElementById(id);
      return { live: e.getAttribute('aria-live'), role: e.getAttribute('role'), hidden: Boolean(e.closest('[aria-hidden="true"], [hidden]')) }; };
    return { said: of('said'), report: of('report') };
  })()`);
  assert.equal(regions.said.live ?? (regions.said.role === 'status' ? 'polite' : null), 'polite', `#said: ${JSON.stringify(regions.said)}`);
  assert.equal(regions.said.hidden, false, '#said is hidden from assistive technology');
  assert.ok([null, 'off'].includes(regions.report.live), `#report's aria-live is ${regions.report.live}`);
  assert.ok(!['log', 'status', 'alert', 'marquee', 'timer'].includes(regions.report.role), `#report's role is ${regions.report.role}`);
});

// ---------------------------------------------------------------------------
// Pictures to look at

// The screenshots go beside the map suite's (AXISDRAG_SCREENSHOT's folder).
function picturePath(t, name) {
  const beside = process.env.AXISDRAG_SCREENSHOT;
  if (!beside) {
    t.diagnostic('AXISDRAG_SCREENSHOT is not set: the pictures are taken but not kept');
    return undefined;
  }
  return join(dirname(beside), `access-${name}-${engine().name}.png`);
}

async function centreOf(selector) {
  const r = await browser.eval(`(() => { const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
    return [r.left, r.top, r.width, r.height]; })()`);
  return [r[0] + r[2] / 2, r[1] + r[3] / 2];
}

// The box around the elements of selectors, a margin of 8 CSS pixels round
// it, within the viewport.
// Scrolls the page so that the boxes of selectors begin 8 CSS pixels below
// the viewport's top edge; they must then fit in it. On a phone the map
// takes the screen's width and begins on the first screen, but ends below
// it.
async function scrollToShow(selectors) {
  const fits = await browser.eval(`(() => {
    const boxes = ${JSON.stringify(selectors)}.map((s) => document.querySelector(s).getBoundingClientRect());
    const top = Math.min(...boxes.map((b) => b.top));
    const bottom = Math.max(...boxes.map((b) => b.bottom));
    window.scrollBy(0, top - 8);
    return bottom - top + 8 <= innerHeight;
  })()`);
  assert.ok(fits, `${selectors.join(' and ')} fit in the viewport`);
  await frames(browser, 2);
}

async function boxAround(selectors) {
  return browser.eval(`(() => {
    const boxes = ${JSON.stringify(selectors)}.map((s) => document.querySelector(s).getBoundingClientRect());
    const left = Math.max(0, Math.floor(Math.min(...boxes.map((b) => b.left)) - 8));
    const top = Math.max(0, Math.floor(Math.min(...boxes.map((b) => b.top)) - 8));
    const right = Math.min(innerWidth, Math.ceil(Math.max(...boxes.map((b) => b.right)) + 8));
    const bottom = Math.min(innerHeight, Math.ceil(Math.max(...boxes.map((b) => b.bottom)) + 8));
    return { x: left, y: top, width: right - left, height: bottom - top };
  })()`);
}

// The aim drawn over the map while the control has the focus: its tip's
// centre, CSS pixels from the viewport's top-left, or null when not shown.
const aimTip = () => browser.eval(`(() => {
  const tip = document.getElementById('aim-tip');
  if (!tip || tip.closest('[hidden]')) return null;
  const r = tip.getBoundingClientRect();
  return r.width > 0 ? [r.left + r.width / 2, r.top + r.height / 2] : null;
})()`);

// The screenshot's pixel (red, green, blue) at CSS position [x, y] of the
// clip box.
function pixelAt(picture, clip, [x, y], ratio) {
  const px = Math.round((x - clip.x) * ratio);
  const py = Math.round((y - clip.y) * ratio);
  const i = (py * picture.width + px) * picture.channels;
  return [picture.data[i], picture.data[i + 1], picture.data[i + 2]];
}

for (const layout of [desktop, phone]) {
  test(`on ${layout.name}, pictures of the focused direction control with its direction drawn on the map, and of the map`, async (t) => {
    const opened = await openAt(t, layout, { narrowest: true });
    if (!opened) return;
    const ratio = await browser.eval('devicePixelRatio');
    while (await focused() !== '#direction') await tab();
    // 100°: up and a little to the left, in Y's run.
    for (const key of keysBetween(0, 100)) await press(key);
    await browser.waitFor(`document.getElementById('direction').getAttribute('aria-valuenow')`, (v) => v === '100', { timeout: 5000 });
    await frames(browser, 3);
    await scrollToShow(['#direction', '#map']);
    const tip = await aimTip();
    assert.ok(tip, 'the direction is drawn over the map while the control has the focus');
    // The tip lies from the ring's centre at 100°, as the screen shows it.
    const geo = await mapGeometry();
    const along = Math.atan2(-(tip[1] - geo.cy), tip[0] - geo.cx) * 180 / Math.PI;
    assert.ok(Math.abs(along - 100) < 1.5, `the aim points at ${along}°`);
    const suffix = layout === phone ? 'phone' : 'slider';
    const clip = await boxAround(['#direction', '#map']);
    const picture = decodePng(await browser.screenshot(picturePath(t, suffix), clip));
    // The tip is drawn in the page's ink: dark on the map's white.
    const [r, g, b] = pixelAt(picture, clip, tip, ratio);
    assert.ok(r + g + b < 3 * 96, `the aim's tip is (${r}, ${g}, ${b}) in the picture`);
    // The control with the focus and without it, once Tab has moved the
    // focus on: its focus indicator changes at least a device pixel a
    // device pixel of the control's perimeter. A window without the
    // system's focus (Firefox's on an X server with no window manager)
    // shows no :focus style and gets no blur event.
    const around = await boxAround(['#direction']);
    const withFocus = decodePng(await browser.screenshot(undefined, around));
    assert.notEqual(await tab(), '#direction');
    if (await browser.eval('document.hasFocus()')) {
      await browser.waitFor('document.getElementById(\'map-aim\').hasAttribute(\'hidden\')', Boolean, { timeout: 5000 });
      await frames(browser, 2);
      const moved = await boxAround(['#direction']);
      assert.deepEqual([moved.width, moved.height], [around.width, around.height], 'the control\'s box after Tab');
      const without = decodePng(await browser.screenshot(undefined, moved));
      let differing = 0;
      for (let i = 0; i + 2 < withFocus.data.length && i + 2 < without.data.length; i += withFocus.channels) {
        if (Math.abs(withFocus.data[i] - without.data[i]) + Math.abs(withFocus.data[i + 1] - without.data[i + 1])
          + Math.abs(withFocus.data[i + 2] - without.data[i + 2]) > 48) differing += 1;
      }
      const perimeter = 2 * (around.width + around.height) * ratio;
      assert.ok(differing >= perimeter, `${differing} device pixels tell the focused control from the unfocused one (perimeter ${perimeter})`);
    } else {
      t.diagnostic(`${engine().name}'s window has not the system's focus here: no focus indicator is drawn and no blur event comes, so neither is checked`);
    }
    if (layout === desktop) await browser.screenshot(picturePath(t, 'map'), await boxAround(['#map', '#said']));
    else await browser.screenshot(picturePath(t, 'phone-page'));
  });
}
