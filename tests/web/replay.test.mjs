// The same drags given to the page and to the native program print the same
// report, byte for byte. An engine that merges moves before the page sees
// them (engines.json: movesMerged) is held to the moves the page received:
// the drag sent with moves left out and nothing else changed, and the native
// program given those.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  consoleLines, deliveredPixel, drag, engine, heldEvents, isDeliverable, isMovesDropped, launch, listen, nativeReport, openProgram,
  play, pointerAt, received, reportText, seeded, start, touchDrag,
} from './lib/axisdrag.mjs';
import { stepsIn } from './lib/report.mjs';

// Points from (x, y) in count steps of (dx, dy).
function steps(x, y, dx, dy, count) {
  return Array.from({ length: count + 1 }, (_, i) => [x + i * dx, y + i * dy]);
}

function walk(seed, count) {
  const random = seeded(seed);
  const points = [[125, 125]];
  for (let i = 0; i < count; ++i) {
    const [x, y] = points[points.length - 1];
    const length = 1 + Math.floor(random() * 30);
    const angle = random() * 2 * Math.PI;
    const clamp = (v) => Math.min(240, Math.max(10, Math.round(v)));
    points.push([clamp(x + length * Math.cos(angle)), clamp(y + length * Math.sin(angle))]);
  }
  return drag(points);
}

const cases = [
  {
    name: 'the reference carries across drags',
    events: [...drag(steps(125, 200, 0, -8, 10)), ...drag(steps(125, 144, 0, -8, 4))],
  },
  { name: 'small steps add up', events: drag(steps(60, 60, 1, 1, 30)) },
  {
    name: 'a jump only moves the reference',
    events: drag([[40, 40], [46, 40], [120, 120], [128, 121], [128, 200], [121, 200]]),
  },
  {
    name: 'every action, and UNKNOWN straight right',
    events: [
      ...drag(steps(125, 125, 9, 5, 4)), ...drag(steps(200, 200, -9, -5, 4)),
      ...drag(steps(60, 200, 0, -8, 4)), ...drag(steps(60, 40, 0, 8, 4)),
      ...drag(steps(200, 60, -9, 5, 4)), ...drag(steps(60, 200, 9, -5, 4)),
      ...drag(steps(20, 125, 10, 0, 5)), ...drag(steps(200, 125, -10, 0, 5)),
    ],
  },
  { name: 'the middle and right buttons drag too', events: [...drag(steps(100, 100, 7, 0, 3), 2), ...drag(steps(100, 160, 0, -7, 3), 3)] },
  {
    name: 'a drag that leaves the window goes on being reported',
    events: drag([...steps(200, 125, 10, 0, 12), ...steps(320, 125, 0, 10, 15).slice(1)]),
  },
  { name: 'a long seeded walk', events: walk(20261222, 400) },
];

let session;
before(async () => { session = await start(); });
after(async () => { await session?.end(); });

// The page's report of events against the native program's, and every line
// of it in the console; send gives the page the events, resolving to what it
// received.
async function replay(t, browser, url, events, send = play) {
  const view = await openProgram(browser, url);
  const got = await send(browser, view, events);
  const page = await reportText(browser);
  const sent = heldEvents(events);
  let given = events;
  // A move onto the CSS pixel the pointer is on makes no event: where the
  // page is handed whole CSS pixels, some moves between device pixels are
  // lost so.
  if (engine().movesMerged || (browser.wholeCssPointer && view.ratio !== 1)) {
    assert.ok(isMovesDropped(sent, got), `the page received what was not sent: ${JSON.stringify(got).slice(0, 500)}`);
    t.diagnostic(`${engine().name}: the page received ${got.length} of the ${sent.length} events sent`);
    given = got;
  } else {
    assert.deepEqual(got, sent, 'the events the page received');
  }
  const expected = await nativeReport(given);
  assert.ok(expected.length > 0, 'the native program printed nothing');
  assert.equal(page, expected);
  assert.deepEqual(await consoleLines(browser), expected.split('\n').slice(0, -1),
    'every line in the browser\'s console');
}

const kButtonNames = { 1: 'left', 2: 'middle', 3: 'right' };

for (const { name, events } of cases) {
  test(name, async (t) => {
    const missing = events.filter((e) => e[0] === 'press' && !engine().buttons.includes(kButtonNames[e[1]]));
    if (missing.length > 0) {
      t.skip(`${engine().name}'s automation releases the ${kButtonNames[missing[0][1]]} button as a pointermove, `
        + 'its button still held, never as a pointerup: the page cannot see the drag end');
      return;
    }
    await replay(t, session.browser, session.url, events);
  });
}

// A finger's drag: the page takes it as the left button's.
test('a finger\'s drag reports as the mouse\'s', async (t) => {
  if (!engine().touch) {
    t.skip(`${engine().name}'s automation gives the page mouse events for touch: no touch reaches it`);
    return;
  }
  const browser = await launch();
  try {
    // Chromium takes touch only from a touch screen it emulates.
    await browser.emulate({ width: 1200, height: 860, touch: true });
    const points = cases[2].events.filter((e) => e[0] === 'move').map((e) => e.slice(1));
    const fingers = (b, view) => touchDrag(b, view, points);
    await replay(t, browser, session.url, drag(points), fingers);
  } finally {
    await browser.close();
  }
});

// A real mouse on a screen of 1.5 device pixels a CSS pixel: whole device
// pixels, the window on whole device pixels at a fractional CSS position.
test('a mouse at whole device pixels, 1.5 of them a CSS pixel', async (t) => {
  const browser = await launch();
  try {
    if (!(await browser.emulate({ width: 1200, height: 860, deviceScaleFactor: 1.5 }))) {
      t.skip(`${engine().name}'s automation cannot set a device pixel ratio`);
      return;
    }
    // An engine that hands the page whole CSS pixels is pointed at device
    // pixels it can tell the page of (pointerAt): at this ratio there is one
    // in every window pixel.
    await replay(t, browser, session.url, [...cases[3].events, ...walk(7, 60)]);
  } finally {
    await browser.close();
  }
});

// A mouse on each device pixel along the window's top-left corner, on
// screens of fractional densities and of 2, the browser started at that
// density or emulating it: the program is handed the window pixel under it,
// or, where the page is handed whole CSS pixels (wholeCssPointer), that of
// the device pixel nearest the CSS pixel it was handed (a press outside the
// window starts no drag). Each probe is a press on the device pixel, moves
// to window pixels (125, 125) and (20, 20), too far to report, and back:
// the block of the move back names the pixel.
const kProbed = 12; // device pixels probed from the window's corner inward
const kProbeTarget = 20; // window pixels from the corner, either way

// The browser at ratio device pixels a CSS pixel, started so or emulating
// it; null, t skipped saying why, where the engine cannot.
async function browserAt(t, ratio, how) {
  const { name, densities } = engine();
  if (how === 'started') {
    if (densities === 'any' || Number.isInteger(ratio)) return launch({ deviceScaleFactor: ratio });
    t.skip(`${name} can be started at whole device pixel ratios only (GTK's window scale), not at ${ratio}`);
    return null;
  }
  const browser = await launch();
  if (await browser.emulate({ width: 1200, height: 860, deviceScaleFactor: ratio })) return browser;
  await browser.close();
  t.skip(`${name}'s automation cannot set a device pixel ratio`);
  return null;
}

for (const how of ['started', 'emulated']) {
  for (const ratio of [1.25, 1.5, 1.75, 2]) {
    test(`a mouse on each of the first ${kProbed} device pixels of the window, ${ratio} of them a CSS pixel, ${how}`, async (t) => {
      const browser = await browserAt(t, ratio, how);
      if (!browser) return;
      try {
        const view = await openProgram(browser, session.url);
        // The ratio the browser took (Firefox's are 60 over a whole number).
        const { ratio: taken, wholeCss } = view;
        const first = [Math.round(view.x * taken), Math.round(view.y * taken)];
        const blocks = Math.round(view.scale * taken);
        const [far, target] = [pointerAt(view, 125, 125), pointerAt(view, kProbeTarget, kProbeTarget)];
        const expected = [];
        const events = [];
        for (let i = 0; i < kProbed; ++i) {
          const [x, y] = first.map((d) => (d + i) / taken);
          events.push({ type: 'move', x, y }, { type: 'press', x, y, button: 'left' },
            { type: 'move', x: far[0], y: far[1] }, { type: 'move', x: target[0], y: target[1] },
            { type: 'move', x, y }, { type: 'release', x, y, button: 'left' });
          const [px, py] = first.map((d) => Math.floor((deliveredPixel(d + i, taken, wholeCss) - d) / blocks));
          if (px >= 0 && py >= 0) expected.push(`x=${px} y=${py} motionX=${px - kProbeTarget} motionY=${kProbeTarget - py}`);
        }
        await listen(browser);
        await browser.pointer(events);
        await received(browser, view);
        const got = stepsIn(await reportText(browser)).map((s) => `x=${s.x} y=${s.y} motionX=${s.motionX} motionY=${s.motionY}`);
        const lost = Array.from({ length: kProbed }, (_, i) => first[0] + i).filter((d) => !isDeliverable(d, taken, wholeCss));
        if (lost.length > 0) {
          t.diagnostic(`${engine().name} hands the page whole CSS pixels: device pixels ${lost.join(', ')} come as a neighbour`);
        }
        assert.deepEqual(got, expected);
      } finally {
        await browser.close();
      }
    });
  }
}
