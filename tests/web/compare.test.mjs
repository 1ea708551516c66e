// The map's "compare with" control in the page, chosen by real keys: the
// program's map keeps its ring, the chosen rule's answers fill a second ring
// with a dark band where the two differ, through the orbit; each accepted
// step's mark carries the other rule's answer, and the report stays the
// program's. What the other rule gives is worked out here from the tests'
// model of the view (axisdrag-web-oracle model), not asked of the page.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { click, drag, frames, lastBlock, mapLayout, mapPixels, modelOf, openProgram, pageMap, play, start }
  from './lib/axisdrag.mjs';
import { actionsIn } from './lib/report.mjs';
import { kTolerance } from '../../model/facts.mjs';

let session;
before(async () => { session = await start(); });
after(async () => { await session?.end(); });

const kReportPi = 3.14159;
const kNames = [['X_up', 'X_down'], ['Y_up', 'Y_down'], ['Z_up', 'Z_down']];

// The angle between two unit vectors, radians.
const angleBetween = (u, v) => Math.acos(Math.max(-1, Math.min(1, u[0] * v[0] + u[1] * v[1])));

// The nearest of X along, X against, ..., Z against to the direction, ties
// to the first; and the program's first match within the tolerance.
function rulesSay(axes, direction) {
  const d = [Math.cos(direction), Math.sin(direction)];
  let nearest = null;
  let program = 'UNKNOWN';
  axes.forEach((unit, i) => {
    const angle = angleBetween(unit, d);
    for (const [offset, name, test] of [[angle, kNames[i][0], angle], [Math.PI - angle, kNames[i][1], kReportPi - angle]]) {
      if (nearest === null || offset < nearest.offset) nearest = { offset, name };
      if (program === 'UNKNOWN' && test < kTolerance) program = name;
    }
  });
  return { program, 'nearest-axis': nearest.name, 'nearest-within-tolerance': nearest.offset < kTolerance ? nearest.name : 'UNKNOWN' };
}

// Chooses the option of the "compare with" control by keys, as a user does:
// a click on its label gives the control the focus, arrows move the choice.
async function chooseByKeys(browser, label) {
  // The control lies under the map, below the first screen of a short
  // viewport: a user scrolls to it first, and back up after.
  const at = await browser.eval(`(() => {
    document.querySelector('.compare label').scrollIntoView({ block: 'center' });
    const r = document.querySelector('.compare label').getBoundingClientRect();
    return { x: Math.ceil(r.left + 8), y: Math.ceil(r.top + r.height / 2) };
  })()`);
  await browser.mouse('mousePressed', at.x, at.y, { button: 'left', buttons: 1 });
  await browser.mouse('mouseReleased', at.x, at.y, { button: 'left', buttons: 0 });
  await browser.waitFor("document.activeElement === document.getElementById('compare')");
  await browser.key('Home', 'Home', 36);
  const options = await browser.eval("Array.from(document.getElementById('compare').options, (o) => o.textContent)");
  const wanted = options.indexOf(label);
  assert.ok(wanted >= 0, `the control offers ${label}: ${options}`);
  for (let i = 0; i < wanted; ++i) await browser.key('ArrowDown', 'ArrowDown', 40);
  await browser.waitFor("document.getElementById('compare').selectedOptions[0].textContent", (t) => t === label);
  // Back to the top, where the window's position was taken.
  await browser.eval('window.scrollTo(0, 0)');
  await frames(browser, 2);
}

// Whether the pixel is a blend of the two colours: the same share of the
// way from one to the other in every channel, to within a few levels.
function onTheWay(pixel, from, to) {
  const span = from.map((level, c) => to[c] - level);
  const c = span.reduce((best, d, i) => (Math.abs(d) > Math.abs(span[best]) ? i : best), 0);
  const t = Math.max(0, Math.min(1, (pixel[c] - from[c]) / span[c]));
  return pixel.every((level, ch) => Math.abs(level - (from[ch] + t * span[ch])) <= kLevels + 2);
}

// The map canvas's pixel at a radius (in the 500-wide design's units) and a
// direction from the ring's centre, as the program lays the canvas out.
async function pixelsAt(browser, probes) {
  const ring = await mapLayout(browser);
  const points = probes.map(({ radius, direction }) => ({
    x: Math.round(ring.x + ring.scale * radius * Math.cos(direction)),
    y: Math.round(ring.y - ring.scale * radius * Math.sin(direction)),
  }));
  return mapPixels(browser, points);
}

// The band over the runs where the rules differ, on the white page.
const kBand = [31, 31, 31];
const kWhite = [255, 255, 255];
// Levels a channel may differ by from the colour expected.
const kLevels = 3;
// Radii of the design: the compared ring's middle and the band's.
const kInnerRing = 71;
const kBandRadius = 85;

const inRun = (run, direction) => {
  const t = run.start + ((((direction - run.start) % (2 * Math.PI)) + 2 * Math.PI) % (2 * Math.PI));
  return t < run.end;
};

// Every 0.5 degrees, away from the page's borders: the page's runs where
// the rules differ are where the model says they do, with the model's
// answers, and the picture shows the other rule's answer in the inner ring
// and the band exactly over the runs.
async function checkAgainstModel(browser, rule, steps, label) {
  const map = await pageMap(browser);
  assert.equal(map.compared, rule, label);
  const { axes } = await modelOf(steps);
  const borders = [...map.differences.flatMap((r) => [r.start, r.end]),
    ...map.actions.map((a) => a.start), ...map.comparedActions.map((a) => a.start)];
  const clear = (d) => borders.every((b) => Math.abs(Math.sin((d - b) / 2)) > 0.004);
  const directions = [];
  for (let i = 0; i < 720; ++i) if (clear(i * Math.PI / 360)) directions.push(i * Math.PI / 360);
  const probes = [];
  const expected = [];
  for (const direction of directions) {
    const say = rulesSay(axes, direction);
    const run = map.differences.find((r) => inRun(r, direction));
    const differs = say.program !== say[rule];
    assert.equal(Boolean(run), differs, `${label}: ${(direction * 180 / Math.PI).toFixed(1)} deg, the program ${say.program}, ${rule} ${say[rule]}`);
    if (run) assert.deepEqual([run.program, run.other], [say.program, say[rule]], label);
    probes.push({ radius: kInnerRing, direction }, { radius: kBandRadius, direction });
    expected.push(map.colours[say[rule]], differs ? kBand : kWhite);
  }
  const pixels = await pixelsAt(browser, probes);
  const { scale } = await mapLayout(browser);
  // A pixel is compared only when it lies two pixels or more from every
  // border at its radius, which the rounding to whole pixels cannot cross.
  const clearOnCanvas = (direction, radius) => {
    const margin = Math.sin(1.0 / (scale * radius));
    return borders.every((b) => Math.abs(Math.sin((direction - b) / 2)) > margin);
  };
  let checked = 0;
  pixels.forEach((pixel, i) => {
    const { direction, radius } = probes[i];
    if (!clearOnCanvas(direction, radius)) return;
    // Within a few levels: an engine's 2D canvas may leave a faint fringe
    // of a nearby stroke; the colours told apart here differ by far more.
    // On the inner ring a run's name may cover the probe: its letters are
    // black or white, their edges blended with the run's colour, so a pixel
    // there lies on the way from the run's colour to one of those.
    const near = pixel.every((level, channel) => Math.abs(level - expected[i][channel]) <= kLevels) ||
      (i % 2 === 0 && [[0, 0, 0], [255, 255, 255]].some((ink) => onTheWay(pixel, expected[i], ink)));
    assert.ok(near, `${label}: ${i % 2 ? 'band' : 'inner ring'} at ${(direction * 180 / Math.PI).toFixed(1)} deg: ${pixel} for ${expected[i]}`);
    checked += 1;
  });
  assert.ok(checked > 400, `${label}: ${checked} pixels compared`);
  return map;
}

test('none is chosen at first: the map is the program\'s alone', async () => {
  const { browser } = session;
  await openProgram(browser, session.url);
  assert.equal(await browser.eval("document.getElementById('compare').selectedOptions[0].textContent"), 'none');
  // The control offers every rule of the program's registry, the program's
  // own first, in the registry's order, its name's hyphens as spaces.
  const options = await browser.eval("Array.from(document.getElementById('compare').options, (o) => o.textContent)");
  const registry = await browser.eval('JSON.parse(Module.UTF8ToString(Module._axisdragRules())).map((r) => r.name)');
  assert.equal(registry[0], 'program');
  assert.deepEqual(options, ['none', ...registry.map((name) => name.replace(/-/g, ' '))]);
  const map = await pageMap(browser);
  assert.equal(map.compared, null);
  assert.equal(map.differences, undefined);
});

test('in the starting view nearest-axis differs in the six gaps, each split where the nearest axis changes', async () => {
  const { browser } = session;
  await openProgram(browser, session.url);
  await chooseByKeys(browser, 'nearest axis');
  const map = await checkAgainstModel(browser, 'nearest-axis', 0, 'the starting view');
  // Six gaps of 60 - 2 x 0.5 rad = 2.704 degrees, UNKNOWN for the program,
  // each split at its middle (0, 60, ..., 300 degrees) between the two
  // nearest directions.
  assert.equal(map.differences.length, 12);
  const total = map.differences.reduce((sum, r) => sum + (r.end - r.start), 0) * 180 / Math.PI;
  assert.ok(Math.abs(total - 6 * (60 - 2 * kTolerance * 180 / Math.PI)) < 0.01, `${total} degrees`);
  for (const run of map.differences) assert.equal(run.program, 'UNKNOWN');
});

test('a step marks what the other rule would answer, and the report stays the program\'s', async () => {
  const { browser } = session;
  const origin = await openProgram(browser, session.url);
  await chooseByKeys(browser, 'nearest axis');
  // Up: Y for both. Right and 1.3 degrees up, in the gap between X and Z
  // against: UNKNOWN for the program, Z against the nearest.
  const step = (x, y, dx, dy) => drag([[x, y], [x + 1, y], [x + 1 + dx, y + dy]]);
  await play(browser, origin, [...step(60, 200, 0, -8), ...step(20, 125, 44, -1)]);
  await frames(browser, 2);
  const { marks, colours } = await pageMap(browser);
  assert.deepEqual(marks.map((m) => [m.action, m.other]), [['Y_up', 'Y_up'], ['UNKNOWN', 'Z_down']]);
  assert.deepEqual(actionsIn(await lastBlock(browser)), ['UNKNOWN']);
  // The program's side hands the page each block's action with the block.
  assert.equal(await browser.eval('axisdragPage.lastAction'), 'UNKNOWN');
  await browser.waitFor("document.getElementById('compare-note').textContent",
    (t) => t === 'Newest step: the program gave UNKNOWN; nearest-axis would give Z_down.');
  // The newest mark's dot, behind its pointer, in Z_down's colour.
  const angle = Math.atan2(1, 44);
  const [dot] = await pixelsAt(browser, [{ radius: 150 + 23 + 18 + 7, direction: angle }]);
  assert.deepEqual(dot, colours.Z_down);

  await chooseByKeys(browser, 'none');
  const map = await pageMap(browser);
  assert.equal(map.compared, null);
  assert.equal(map.marks[1].other, undefined);
  assert.equal(await browser.eval("document.getElementById('compare-note').textContent"), '');
});

test('through the orbit the comparison follows the view on screen', async () => {
  const { browser } = session;
  const origin = await openProgram(browser, session.url);
  await chooseByKeys(browser, 'nearest within tolerance');
  await click(browser, origin);
  const { orbitStep } = await modelOf(0);
  for (const frameCount of [1, 40, 90]) {
    const before = await browser.eval('axisdragPage.frames');
    await browser.key('a', 'KeyA', 65, 'a');
    await browser.waitFor('axisdragPage.frames', (f) => f >= before + frameCount, { timeout: 20000 });
    await browser.key('a', 'KeyA', 65, 'a');
    await frames(browser, 2);
    const angle = await browser.eval('Module._axisdragOrbitAngle()');
    const steps = Math.round(angle / orbitStep);
    assert.ok(Math.abs(steps * orbitStep - angle) < 1e-9, `orbit angle ${angle} is ${steps} steps`);
    const map = await checkAgainstModel(browser, 'nearest-within-tolerance', steps, `after ${steps} orbit steps`);
    // Here the rule differs only where two wedges overlap.
    for (const run of map.differences) {
      assert.ok(map.overlaps.some((o) => inRun(o, (run.start + run.end) / 2)), `run at ${run.start} lies in an overlap`);
    }
  }
});

// The arc of the compared ring that holds the direction (radians), and its
// width in degrees.
function comparedArcAt(map, direction) {
  const turn = 2 * Math.PI;
  const arc = map.comparedActions.find((a) => {
    const t = a.start + ((((direction - a.start) % turn) + turn) % turn);
    return t >= a.start && t < a.end;
  });
  return { action: arc.action, width: (arc.end - arc.start) * 180 / Math.PI };
}

// The compared rule's parameters are sliders: labelled, read out in
// degrees, moved by keys and by the pointer, each move redrawing the
// compared ring at once. The program's rule made stricter: its tolerance of
// 0.5 rad (28.65 degrees) down by two Page Downs of 5 degrees, to 18.65,
// leaves straight up a Y_up wedge of 2 x 18.65 degrees.
test('the compared rule\'s parameters are sliders that redraw its ring at once', async () => {
  const { browser } = session;
  await openProgram(browser, session.url);
  await chooseByKeys(browser, 'program');
  const sliders = await browser.eval(`Array.from(document.querySelectorAll('#compare-params input[type=range]'),
    (s) => [s.labels[0].textContent, s.value, s.getAttribute('aria-valuetext'), s.min, s.max])`);
  assert.deepEqual(sliders, [['hide', '0', '0 degrees', '0', '45'], ['tolerance', '28.65', '28.65 degrees', '0.01', '90']]);
  assert.equal((await pageMap(browser)).compared, 'program');

  // Keys: a click on the slider's label gives it the focus.
  const labelAt = await browser.eval(`(() => {
    const l = document.getElementById('param-tolerance').labels[0];
    l.scrollIntoView({ block: 'center' });
    const r = l.getBoundingClientRect();
    return { x: Math.ceil(r.left + 4), y: Math.ceil(r.top + r.height / 2) };
  })()`);
  await browser.mouse('mousePressed', labelAt.x, labelAt.y, { button: 'left', buttons: 1 });
  await browser.mouse('mouseReleased', labelAt.x, labelAt.y, { button: 'left', buttons: 0 });
  await browser.waitFor("document.activeElement?.id", (id) => id === 'param-tolerance');
  await browser.key('PageDown', 'PageDown', 34);
  await browser.key('PageDown', 'PageDown', 34);
  await browser.waitFor("document.getElementById('param-tolerance').getAttribute('aria-valuetext')", (t) => t === '18.65 degrees');
  let map = await pageMap(browser);
  assert.equal(map.compared, 'program:tolerance=18.65deg');
  const up = comparedArcAt(map, Math.PI / 2);
  assert.equal(up.action, 'Y_up');
  assert.ok(Math.abs(up.width - 2 * 18.65) < 1e-6, `Y_up wedge ${up.width} degrees`);
  assert.equal(await browser.eval("document.querySelector('#compare-params output').value"), '0°');
  await browser.key('ArrowRight', 'ArrowRight', 39);
  await browser.waitFor("document.getElementById('param-tolerance').value", (v) => v === '18.75');
  assert.equal((await pageMap(browser)).compared, 'program:tolerance=18.75deg');
  await browser.key('End', 'End', 35);
  await browser.waitFor("document.getElementById('param-tolerance').value", (v) => v === '90');

  // The pointer: the hide slider's thumb dragged to its far end, 45 degrees,
  // which in the starting view (every axis 54.7 degrees from the line of
  // sight) hides nothing.
  const track = await browser.eval(`(() => {
    const s = document.getElementById('param-hide');
    s.scrollIntoView({ block: 'center' });
    const r = s.getBoundingClientRect();
    return { left: Math.ceil(r.left + 2), right: Math.floor(r.right - 1), y: Math.round(r.top + r.height / 2) };
  })()`);
  await browser.mouse('mousePressed', track.left, track.y, { button: 'left', buttons: 1 });
  await browser.mouse('mouseMoved', Math.round((track.left + track.right) / 2), track.y, { button: 'left', buttons: 1 });
  await browser.mouse('mouseMoved', track.right + 40, track.y, { button: 'left', buttons: 1 });
  await browser.mouse('mouseReleased', track.right + 40, track.y, { button: 'left', buttons: 0 });
  await browser.waitFor("document.getElementById('param-hide').value", (v) => v === '45');
  map = await pageMap(browser);
  assert.equal(map.compared, 'program:hide=45deg,tolerance=90deg');
  // With a tolerance of 90 degrees X answers every drag but the two
  // perpendicular to it.
  assert.ok(map.comparedActions.every((a) => a.action === 'X_up' || a.action === 'X_down'),
    JSON.stringify(map.comparedActions.map((a) => a.action)));
  // The subtitle names the rule as it is spelt.
  assert.match(await browser.eval("document.getElementById('compare-note').textContent + '|' + Module.UTF8ToString(Module._axisdragComparedSpelling())"),
    /\|program:hide=45deg,tolerance=90deg$/);
  await browser.eval('window.scrollTo(0, 0)');
});
