// The decision map in the page: its runs are what the program's own
// classification gives on either side of every border, in the starting view
// and in turned ones; the picture shows them in their colours; each accepted
// drag step is marked with the action it got, in its view only.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { serveSite } from '../../web/serve.mjs';
import { kMapHeight, kMapRingInner, kMapRingOuter, kMapWidth } from '../../model/facts.mjs';
import { click, drag, engine, frames, mapLayout, mapPixels, openProgram, pageMap, play, site, start } from './lib/axisdrag.mjs';

let session;
before(async () => { session = await start(); });
after(async () => { await session?.end(); });

const classify = (browser, angles) =>
  browser.eval(`${JSON.stringify(angles)}.map((a) => Module.UTF8ToString(Module._axisdragClassify(a)))`);

// Each border, a small angle before and after: the run's neighbours.
async function checkBorders(browser, label) {
  const map = await pageMap(browser);
  assert.ok(map.actions.length >= 2, `${label}: ${map.actions.length} runs`);
  const probes = [];
  const expected = [];
  map.actions.forEach((arc, i) => {
    const previous = map.actions[(i + map.actions.length - 1) % map.actions.length];
    const delta = Math.min(1e-6, (arc.end - arc.start) / 4, (previous.end - previous.start) / 4);
    probes.push(arc.start - delta, arc.start + delta);
    expected.push(previous.action, arc.action);
  });
  const got = await classify(browser, probes);
  got.forEach((action, i) => {
    assert.equal(action, expected[i], `${label}: ${probes[i]} rad, by a border`);
  });
  return map;
}

async function turnView(browser, origin, frameCount) {
  await click(browser, origin);
  const before = await browser.eval('axisdragPage.frames');
  await browser.key('a', 'KeyA', 65, 'a');
  await browser.waitFor('axisdragPage.frames', (f) => f >= before + frameCount, { timeout: 60000 });
  await browser.key('a', 'KeyA', 65, 'a');
  await frames(browser, 2);
}

test('every border of the map lies where the program\'s classification changes', async () => {
  const { browser } = session;
  const origin = await openProgram(browser, session.url);
  await checkBorders(browser, 'the starting view');
  for (const turn of [25, 90, 200]) {
    await turnView(browser, origin, turn);
    const angle = await browser.eval('Module._axisdragOrbitAngle()');
    await checkBorders(browser, `orbit angle ${angle}`);
  }
});

// The ring's middle of every run, away from the hatched overlaps, as the
// program lays the canvas out (mapLayout; the ring test below holds it to
// the picture): the pale runs' pattern reaches 112 of the ring's 88 to 150
// of the 500-wide design, the runs' names start at 121, so the middle, 119,
// is every run's plain colour.
async function checkColours(browser, label) {
  const map = await pageMap(browser);
  const ring = await mapLayout(browser);
  const middleRadius = (ring.inner + ring.outer) / 2;
  const turn = 2 * Math.PI;
  const within = (a, o) => ((a - o.start) % turn + turn) % turn < ((o.end - o.start) % turn + turn) % turn;
  const hatched = (a) => map.overlaps.some((o) => within(a, { start: o.start - 0.02, end: o.end + 0.02 }));
  const middle = (arc) => (arc.start + arc.end) / 2;
  const points = map.actions.filter((arc) => arc.end - arc.start > 0.1 && !hatched(middle(arc))).map((arc) => {
    const a = (arc.start + arc.end) / 2;
    return { action: arc.action, x: Math.round(ring.x + middleRadius * Math.cos(a)), y: Math.round(ring.y - middleRadius * Math.sin(a)) };
  });
  assert.ok(points.length >= 6);
  const pixels = await mapPixels(browser, points);
  // The palette as the build paints the ring and the legend.
  points.forEach((p, i) => assert.deepEqual(pixels[i], map.colours[p.action], `${label}: ${p.action} at (${p.x}, ${p.y})`));
}

test('the picture colours every run of directions by its action, drawn in a worker of the page\'s', async () => {
  const { browser } = session;
  const origin = await openProgram(browser, session.url);
  assert.equal(await browser.eval('Module.mapDrawnBy'), 'worker');
  await checkColours(browser, 'the starting view');
  await turnView(browser, origin, 40);
  await checkColours(browser, 'a turned view');
});

// A server whose policy allows the page no workers: the map is drawn on the
// page's own thread, the same.
test('a page that may start no worker draws the same map itself', async () => {
  const { browser } = session;
  const strict = await serveSite(site(), [0], { headers: { 'Content-Security-Policy': "worker-src 'none'" } });
  try {
    const origin = await openProgram(browser, strict.url);
    await checkColours(browser, 'the starting view');
    assert.equal(await browser.eval('Module.mapDrawnBy'), 'page');
    await turnView(browser, origin, 40);
    await checkColours(browser, 'a turned view');
  } finally {
    await strict.close();
  }
});

// The whole picture, every third pixel.
async function picture(browser) {
  const [width, height] = await browser.eval("(() => { const c = document.getElementById('map'); return [c.width, c.height]; })()");
  const points = [];
  for (let y = 0; y < height; y += 3) for (let x = 0; x < width; x += 3) points.push({ x, y });
  return mapPixels(browser, points);
}

// On a core so slow that the worker takes a quarter of a second a map
// (Module.mapStretch, as the benchmark stands in for a phone's), most
// frames' maps wait; the map the page settles on when the orbit stops is
// still that of the view it stopped in: the same picture as the map of
// that view drawn afresh (a rule compared and then none again).
test('a map that waited for the worker is drawn when the worker is done', async () => {
  const { browser } = session;
  const origin = await openProgram(browser, session.url);
  await browser.eval('Module.mapStretch(200)');
  try {
    await turnView(browser, origin, 30);
    const settled = await picture(browser);
    const other = await browser.eval("document.getElementById('compare').options[2].value");
    await browser.eval(`(Module.ccall('axisdragCompare', 'string', ['string'], ['${other}']), Module._axisdragDrawMap(),
      Module.ccall('axisdragCompare', 'string', ['string'], ['']), Module._axisdragDrawMap())`);
    const afresh = await picture(browser);
    const differing = settled.filter((rgb, i) => rgb.some((v, c) => v !== afresh[i][c])).length;
    assert.equal(differing, 0, `${differing} of ${settled.length} sampled pixels differ from the map drawn afresh`);
  } finally {
    await browser.eval('Module.mapStretch(1)');
  }
});

test('accepted drag steps are marked with their action, in their view only', async () => {
  const { browser } = session;
  const origin = await openProgram(browser, session.url);
  // Right and down along X on screen, then straight right, matching nothing.
  await play(browser, origin, [...drag([[100, 100], [101, 100], [110, 105], [119, 110]]),
    ...drag([[40, 200], [41, 200], [51, 200]])]);
  await frames(browser, 2);
  const { marks } = await pageMap(browser);
  assert.deepEqual(marks.map((m) => m.action), ['X_up', 'X_up', 'UNKNOWN']);
  assert.ok(Math.abs(marks[0].angle - Math.atan2(-5, 9)) < 1e-12);
  assert.equal(marks[2].angle, 0);
  await turnView(browser, origin, 10);
  assert.deepEqual((await pageMap(browser)).marks, []);
});

test('a drag along and against each axis leaves a mark of each action (the picture in docs/page.md)', async () => {
  const { browser } = session;
  const origin = await openProgram(browser, session.url);
  const along = (x, y, dx, dy) => drag([[x, y], [x + 1, y], [x + 1 + dx, y + dy]]);
  await play(browser, origin, [
    ...along(100, 100, 9, 5), ...along(200, 200, -9, -5), ...along(60, 200, 0, -8),
    ...along(60, 40, 0, 8), ...along(200, 60, -9, 5), ...along(40, 200, 9, -5),
    ...along(20, 125, 10, 0),
  ]);
  await frames(browser, 2);
  const { marks } = await pageMap(browser);
  assert.deepEqual(marks.map((m) => m.action),
    ['X_up', 'X_down', 'Y_up', 'Y_down', 'Z_up', 'Z_down', 'UNKNOWN']);
  if (process.env.AXISDRAG_SCREENSHOT) {
    await browser.screenshot(process.env.AXISDRAG_SCREENSHOT);
  }
});

// Module.mapRing() against the map's own pixels: the CSS pixels it gives
// from the canvas's border box, less its border, taken to the canvas's
// pixels by the canvas's size against the CSS size of its content box as
// the page lays it out, and offsets from there in units
// of the 500-wide design the map is laid out in (0.73 to 0.76 CSS pixels):
// 5 inside the ring's outer edge (radius 150) and at its middle (119), the
// colour of the action the program's classification gives that direction;
// 4 outside the outer edge and 5 inside the inner one (88), the white of the
// map. Directions a quarter of the way into each wide run of the starting
// view, clear of its name, its pattern's circles, its borders and the
// slivers' names. A centre off by 4 CSS pixels or more along a direction
// leaves one of its points on the other side of an edge; on the phone, a
// centre given in the canvas's pixels is 8 to 9 CSS pixels off. Then the
// layout of the canvas the page's script and the other suites work from
// (mapLayout) against the same pixels: its size against the canvas's and
// the design's 500 by 722, its ring's radii by the colours either side of
// them, its height by the legend's ink in the bottom rows.
const kLayouts = [
  { name: 'the desktop', device: { width: 1280, height: 900, deviceScaleFactor: 1 } },
  { name: 'a phone', device: { width: 390, height: 844, deviceScaleFactor: 3, mobile: true, touch: true } },
];
const kLevels = 3;
// Canvas pixels from the layout's ring edges to the pixels checked on
// either side: clear of an edge's antialiased pixel.
const kEdgePixels = 3;
// The canvas's bottom rows the legend's last line is looked for in: the
// line's ink lies some 10 to 25 rows above the bottom.
const kBottomRows = 30;

test('Module.mapRing gives the ring\'s centre in CSS pixels of the map canvas, at the desktop and the phone layout', async (t) => {
  const { browser } = session;
  for (const { name, device } of kLayouts) {
    if (!await browser.emulate(device)) {
      t.diagnostic(`${engine().name} cannot show ${name} at ${device.deviceScaleFactor} device pixels a CSS pixel: not checked there`);
      continue;
    }
    await openProgram(browser, session.url);
    const width = await browser.eval('innerWidth');
    if (Math.abs(width - device.width) > 4) {
      t.diagnostic(`${engine().name}'s viewport is ${width} CSS pixels wide, not ${device.width}: ${name} not checked`);
      continue;
    }
    await frames(browser, 3);
    const ring = await browser.eval('Module.mapRing()');
    const box = await browser.eval(`(() => {
      const m = document.getElementById('map');
      const r = m.getBoundingClientRect();
      const s = getComputedStyle(m);
      const across = (a, b) => parseFloat(s[a]) + parseFloat(s[b]);
      return {
        border: [m.clientLeft, m.clientTop],
        width: r.width - across('borderLeftWidth', 'borderRightWidth') - across('paddingLeft', 'paddingRight'),
        height: r.height - across('borderTopWidth', 'borderBottomWidth') - across('paddingTop', 'paddingBottom'),
        pixels: [m.width, m.height],
      };
    })()`);
    t.diagnostic(`${name}: the map's content box ${box.width} x ${box.height} CSS pixels for ${box.pixels.join(' x ')}, the ring's centre at (${ring.x}, ${ring.y})`);
    const [toX, toY] = [box.pixels[0] / box.width, box.pixels[1] / box.height];
    const perDesign = box.width / kMapWidth;
    const map = await pageMap(browser);
    const directions = map.actions.filter((arc) => arc.end - arc.start > 0.6).map((arc) => arc.start + 0.25 * (arc.end - arc.start));
    assert.ok(directions.length >= 6, `${name}: ${directions.length} runs`);
    const actions = await classify(browser, directions);
    const white = [255, 255, 255];
    const probes = directions.flatMap((a, i) => [
      [kMapRingInner - 5, white], [(kMapRingInner + kMapRingOuter) / 2, map.colours[actions[i]]],
      [kMapRingOuter - 5, map.colours[actions[i]]], [kMapRingOuter + 4, white],
    ].map(([radius, expected]) => ({
      a, radius, expected, action: actions[i],
      x: Math.floor((ring.x - box.border[0] + radius * perDesign * Math.cos(a)) * toX),
      y: Math.floor((ring.y - box.border[1] - radius * perDesign * Math.sin(a)) * toY),
    })));
    const pixels = await mapPixels(browser, probes.map(({ x, y }) => ({ x, y })));
    probes.forEach((p, i) => {
      const near = pixels[i].every((level, c) => Math.abs(level - p.expected[c]) <= kLevels);
      assert.ok(near, `${name}: ${p.action} at ${(p.a * 180 / Math.PI).toFixed(1)} deg, radius ${p.radius}: ${pixels[i]}, not ${p.expected}`);
    });

    // The layout the page, the build and the other suites take the map's
    // geometry from (mapLayout) against the same picture.
    const layout = await mapLayout(browser);
    assert.deepEqual([layout.width, layout.height], box.pixels, `${name}: the layout's size against the canvas's`);
    assert.equal(layout.scale, layout.width / kMapWidth, name);
    assert.equal(layout.height, Math.round(layout.width * kMapHeight / kMapWidth), `${name}: the layout's height`);
    // Its ring in the canvas's pixels: white just inside the inner radius
    // and just outside the outer one, the action's colour just inside the
    // outer one and at the middle.
    const edges = directions.flatMap((a, i) => [
      [layout.inner - kEdgePixels, white], [(layout.inner + layout.outer) / 2, map.colours[actions[i]]],
      [layout.outer - kEdgePixels, map.colours[actions[i]]], [layout.outer + kEdgePixels, white],
    ].map(([radius, expected]) => ({
      a, radius, expected, action: actions[i],
      x: Math.floor(layout.x + radius * Math.cos(a)), y: Math.floor(layout.y - radius * Math.sin(a)),
    })));
    const edgePixels = await mapPixels(browser, edges.map(({ x, y }) => ({ x, y })));
    edges.forEach((p, i) => {
      const near = edgePixels[i].every((level, c) => Math.abs(level - p.expected[c]) <= kLevels);
      assert.ok(near, `${name}: the layout's ring, ${p.action} at ${(p.a * 180 / Math.PI).toFixed(1)} deg, ${p.radius} canvas pixels: ${edgePixels[i]}, not ${p.expected}`);
    });
    // Its height: the legend's last line lies within the canvas's bottom
    // rows, which a taller canvas would leave blank.
    const bottom = [];
    for (let y = layout.height - kBottomRows; y < layout.height; y += 2) {
      for (let x = 4; x < layout.width / 2; x += 3) bottom.push({ x, y });
    }
    const inked = (await mapPixels(browser, bottom)).filter((rgb) => rgb.some((level) => level < 200));
    assert.ok(inked.length > 0, `${name}: nothing drawn in the map's bottom ${kBottomRows} rows`);
  }
});
