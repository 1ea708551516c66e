// The page on phones, tablets and desktops, with a finger, a mouse and the
// keyboard: the orbit button toggles the program's own orbit; a phone shows
// the window, its controls and the map's whole ring on its first screen; a drag with a
// finger or at any window size prints the native report; the program is
// handed the window pixel painted under the pointer, edge pixels included;
// the empty report says what will appear in it. A device the engine can
// neither emulate nor be started as is skipped, saying why; one with touch
// is used with the mouse where no touch reaches the page.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { drag, engine, frames, isDeliverable, launch, nativeReport, pointerAt as windowPointer, reportText, start } from './lib/axisdrag.mjs';
import { stepsIn } from './lib/report.mjs';
import { decodePng } from '../../browsers/png.mjs';
import { kWindowSize } from '../../model/facts.mjs';

const phone = { width: 390, height: 844, deviceScaleFactor: 3, mobile: true, touch: true };
const tablet = { width: 768, height: 1024, deviceScaleFactor: 2, mobile: true, touch: true };
const desktop = { width: 1280, height: 900, deviceScaleFactor: 1 };
// A browser of its own on a screen of the density given, tall enough for
// the 2x window.
const tall = { width: 1280, height: 1300, forced: true };

let session;
let browser; // the browser the helpers drive: the session's, or one of its own
before(async () => { session = await start(); browser = session.browser; });
after(async () => { await session?.end(); });

// Makes browser show device for the test t: the session's browser emulating
// it, or, for a device marked forced or one the engine cannot emulate, a
// browser of its own started at the device's density (emulation paints what
// lies between CSS pixels, or at fractional densities, a device pixel off
// from where a real screen of that density has it). Resolves to the device
// as shown, touch only where the engine's touch reaches the page; null, t
// skipped saying why, where the engine can do neither.
async function useDevice(t, device) {
  const { name, densities } = engine();
  const shown = { mobile: false, deviceScaleFactor: 1, ...device, touch: Boolean(device.touch && engine().touch) };
  if (device.touch && !shown.touch) t.diagnostic(`${name}: touch reaches the page as mouse events, so the mouse is used`);
  if (!device.forced && await session.browser.emulate(shown)) {
    browser = session.browser;
  } else {
    const ratio = shown.deviceScaleFactor;
    if (densities !== 'any' && !Number.isInteger(ratio)) {
      t.skip(`${name} can be started at whole device pixel ratios only (GTK's window scale), not at ${ratio}`);
      return null;
    }
    if (shown.touch && name === 'chromium') shown.touch = false;
    browser = await launch({ width: device.width, height: device.height, deviceScaleFactor: ratio });
    t.after(async () => { await browser.close(); browser = session.browser; });
  }
  // A browser started at a fractional density may round its window a CSS
  // pixel or two wider; WebKitGTK's window is no narrower than its toolbar.
  const width = await browser.eval('innerWidth');
  if (Math.abs(width - device.width) > 4) {
    t.skip(`${name}'s viewport is ${width} CSS pixels wide, not ${device.width}: its window is no narrower`);
    return null;
  }
  return shown;
}

// Opens the page afresh as on device (see useDevice), at the window size
// zoom ('1', '2', 'fit'; the page's default when absent) chosen with a real
// click, and waits for the first frame. Resolves to the canvas's geometry
// and the device as shown, or null where the test was skipped.
async function openOn(t, device, zoom) {
  const shown = await useDevice(t, device);
  if (!shown) return null;
  browser.console.length = 0;
  await browser.open(session.url);
  await browser.waitFor('window.axisdragPage && (axisdragPage.frames > 0 || axisdragPage.failure)');
  assert.equal(await browser.eval('axisdragPage.failure'), null);
  if (zoom) {
    await tap(shown, await centreOf(`[data-zoom="${zoom}"]`));
    await browser.waitFor('axisdragPage.zoom', (z) => z === zoom);
    await frames(browser, 2);
  }
  return { ...(await geometry()), device: shown };
}

// The box of an element, CSS pixels from the viewport's top-left.
async function boxOf(selector) {
  return browser.eval(`(() => {
    const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
  })()`);
}

async function centreOf(selector) {
  const box = await boxOf(selector);
  return [(box.left + box.right) / 2, (box.top + box.bottom) / 2];
}

// The canvas's box and the device pixels a CSS pixel.
async function geometry() {
  return { ...(await boxOf('#canvas')), ratio: await browser.eval('window.devicePixelRatio') };
}

// A press and release at a point, with a finger where the device has touch
// input, else with the mouse.
async function tap(device, [x, y]) {
  if (device.touch) {
    await browser.touch('start', [{ id: 1, x, y }]);
    await browser.touch('end', [{ id: 1, x, y }]);
  } else {
    await browser.pointer([{ type: 'move', x, y }, { type: 'press', x, y, button: 'left' }, { type: 'release', x, y, button: 'left' }]);
  }
}

// Where a real pointer over window pixel (x, y) is, page coordinates.
function pointerAt(geo, x, y) {
  return windowPointer({ x: geo.left, y: geo.top, scale: geo.width / kWindowSize, ratio: geo.ratio, wholeCss: browser.wholeCssPointer }, x, y);
}

// Plays events as in lib/axisdrag.mjs (['press', button, x, y], ['move', x, y],
// ['release', button, x, y], window pixels) with one finger (button ignored)
// or the mouse's left button.
async function playOn(device, geo, events) {
  const mouse = [];
  for (const event of events) {
    const [kind] = event;
    const [x, y] = pointerAt(geo, ...(kind === 'move' ? event.slice(1) : event.slice(2)));
    if (!device.touch) {
      mouse.push(kind === 'move' ? { type: 'move', x, y } : { type: kind, x, y, button: 'left' });
    } else if (kind === 'press') {
      await browser.touch('start', [{ id: 1, x, y }]);
    } else if (kind === 'release') {
      await browser.touch('end', [{ id: 1, x, y }]);
    } else if (event.pressed !== false) {
      await browser.touch('move', [{ id: 1, x, y }]);
    }
  }
  if (mouse.length > 0) await browser.pointer(mouse);
}

// A drag; the first move, before the press, has no touch counterpart.
function heldDrag(points) {
  return drag(points).map((event, i) => (i === 0 ? Object.assign(event, { pressed: false }) : event));
}

// Points from (x, y) in count steps of (dx, dy), window pixels.
function line(x, y, dx, dy, count) {
  return Array.from({ length: count + 1 }, (_, i) => [x + i * dx, y + i * dy]);
}

// Four drags: steps along and against the axes, small steps that add up
// and a jump.
const kDrags = [
  line(125, 200, 0, -8, 10), [[40, 40], [46, 40], [120, 120], [128, 121], [128, 200], [121, 200]],
  line(60, 60, 1, 1, 30), line(200, 200, -9, -5, 4),
];
const kEvents = kDrags.flatMap(heldDrag);

const orbiting = () => browser.eval('Module._axisdragOrbiting() !== 0');
const orbitButton = () => browser.eval(`(() => {
  const b = document.getElementById('orbit');
  return { pressed: b.getAttribute('aria-pressed'), text: b.textContent };
})()`);

// The program's orbit state and what the button shows of it agree. Input
// through some engines' automation reaches the page after the call returns:
// the state is waited for, then held over a few frames.
async function assertOrbit(expected, when) {
  await browser.waitFor('Module._axisdragOrbiting() !== 0', (v) => v === expected, { timeout: 5000 }).catch(() => {});
  await frames(browser, 3);
  assert.equal(await orbiting(), expected, `the program's orbit ${when}`);
  assert.deepEqual(await orbitButton(),
    expected ? { pressed: 'true', text: 'Stop orbit' } : { pressed: 'false', text: 'Start orbit' },
    `the button ${when}`);
}

test('the orbit button starts and stops the program\'s orbit with a mouse and a finger', async (t) => {
  for (const wanted of [desktop, phone]) {
    const { device } = await openOn(t, wanted) ?? {};
    if (!device) return;
    const box = await boxOf('#orbit');
    assert.ok(box.width >= 44 && box.height >= 44, `a ${box.width} x ${box.height} target`);
    await assertOrbit(false, 'at the start');
    await tap(device, await centreOf('#orbit'));
    await assertOrbit(true, `after a ${device.touch ? 'tap' : 'click'}`);
    const angle = await browser.waitFor('Module._axisdragOrbitAngle()', (a) => a > 0);
    assert.ok(angle > 0, 'the view turns');
    await tap(device, await centreOf('#orbit'));
    await assertOrbit(false, `after a second ${device.touch ? 'tap' : 'click'}`);
  }
});

// The first Tab reaches the button, Enter and Space each toggle once, and a
// key typed in the window shows on the button too.
test('the orbit button is reached with Tab and pressed with Enter and Space', async (t) => {
  if (!engine().keysPressButtons) {
    t.skip(`${engine().name}'s automation fires Enter's and Space's key events on a focused button but never its click, on any page`);
    return;
  }
  const geo = await openOn(t, desktop);
  if (!geo) return;
  await browser.key('Tab', 'Tab', 9, '');
  assert.equal(await browser.eval('document.activeElement.id'), 'orbit');
  await browser.key('Enter', 'Enter', 13, '\r');
  await assertOrbit(true, 'after Enter on the button');
  await browser.key(' ', 'Space', 32, ' ');
  await assertOrbit(false, 'after Space on the button');
  await browser.key('Enter', 'Enter', 13, '\r');
  await assertOrbit(true, 'after Enter again');
  await tap(geo.device, pointerAt(geo, 125, 125));
  await browser.key('a', 'KeyA', 65, 'a');
  await assertOrbit(false, 'after a key typed in the window');
});

// Boxes that must lie on the first screen, and the report's top edge's
// furthest place, CSS pixels from the top. On a phone the map takes the
// page's width, so that its smallest text is 12 CSS pixels high or more;
// there the whole of its ring with the wedges' brackets round it must be on
// the first screen too, the square round the ring's centre
// (Module.mapRing) out to the outermost bracket, and the report follows the
// rest of the map.
const layouts = [
  { name: 'a phone', device: phone, onFirstScreen: ['#canvas', '#orbit'], ringOnFirstScreen: true, reportTopBelow: 1.6 * phone.height },
  { name: 'a tablet', device: tablet, onFirstScreen: ['#canvas', '#orbit', '#map'], reportTopBelow: tablet.height * 1.2 },
  { name: 'a desktop', device: desktop, onFirstScreen: ['#canvas', '#orbit', '#map', '#report'], reportTopBelow: desktop.height },
];

// The map's picture in the pixels of the 500-wide design it is laid out
// in, which the map suite holds to its pixels: the ring's outer radius, and
// the brackets round it, one track each for X, Y and Z 7, 14 and 21 beyond
// it, each drawn 2 wide with edge marks 2.5 past its track (so 24.5 beyond
// the ring at most); its smallest text, 17 high.
const kDesignWidth = 500;
const kRingOuter = 150;
const kBracketsBeyond = 24.5;
const kSmallestText = 17;
const kLeastTextCss = 12;

for (const { name, device, onFirstScreen, ringOnFirstScreen, reportTopBelow } of layouts) {
  test(`on ${name} (${device.width} x ${device.height}) the window, the button and the map are on the first screen`, async (t) => {
    if (!await openOn(t, device)) return;
    for (const selector of onFirstScreen) {
      const box = await boxOf(selector);
      assert.ok(box.left >= 0 && box.top >= 0 && box.right <= device.width && box.bottom <= device.height,
        `${selector} at ${JSON.stringify(box)}`);
    }
    if (ringOnFirstScreen) {
      const map = await boxOf('#map');
      const ring = await browser.eval('Module.mapRing()');
      // CSS pixels a design pixel: the map canvas's content box against the
      // design's width.
      const perDesign = await browser.eval(`(() => { const m = document.getElementById('map');
        const s = getComputedStyle(m);
        return (m.getBoundingClientRect().width - parseFloat(s.borderLeftWidth) - parseFloat(s.borderRightWidth)) / ${kDesignWidth}; })()`);
      assert.ok(kSmallestText * perDesign >= kLeastTextCss,
        `the map's smallest text is ${kSmallestText * perDesign} CSS pixels high`);
      const reach = (kRingOuter + kBracketsBeyond) * perDesign;
      const [x, y] = [map.left + ring.x, map.top + ring.y];
      assert.ok(x - reach >= 0 && x + reach <= device.width && y - reach >= 0 && y + reach <= device.height,
        `#map at ${JSON.stringify(map)}, its ring's centre ${JSON.stringify(ring)} from its corner: the ring with its brackets ` +
        `spans ${x - reach}..${x + reach} across and ${y - reach}..${y + reach} down`);
    }
    const reportTop = (await boxOf('#report')).top;
    assert.ok(reportTop < reportTopBelow, `the report is one short scroll away: at ${reportTop}`);
    const scrollWidth = await browser.eval('document.documentElement.scrollWidth');
    assert.ok(scrollWidth <= device.width, `the page is ${scrollWidth} px wide`);
    if (device === phone && process.env.AXISDRAG_PHONE_SCREENSHOT) await browser.screenshot(process.env.AXISDRAG_PHONE_SCREENSHOT);
  });
}

// The engine's touch, or the test t skipped saying why.
function hasTouch(t, device) {
  if (device.touch) return true;
  t.skip(`${engine().name}'s automation gives the page mouse events for touch: no touch reaches it`);
  return false;
}

test('on a phone a finger\'s drag prints the native report and neither scrolls nor zooms the page', async (t) => {
  const native = nativeReport(kEvents);
  const geo = await openOn(t, phone);
  if (!geo || !hasTouch(t, geo.device)) return;
  // The window as large as fits: whole device pixels a window pixel.
  assert.ok(geo.width > kWindowSize, `the window is ${geo.width} CSS px wide`);
  await playOn(geo.device, geo, kEvents);
  assert.equal(await reportText(browser), await native);
  assert.deepEqual(await browser.eval('[window.scrollX, window.scrollY, visualViewport.scale]'), [0, 0, 1]);
});

test('a second finger is ignored until the first lifts', async (t) => {
  const geo = await openOn(t, phone);
  if (!geo || !hasTouch(t, geo.device)) return;
  const at = (x, y, id) => { const [px, py] = pointerAt(geo, x, y); return { id, x: px, y: py }; };
  const first = line(40, 200, 8, 0, 8);
  const second = line(200, 40, 0, 9, 8);
  // The first finger down and moving, the second joins and moves far, the
  // first lifts while the second goes on; then a new drag.
  await browser.touch('start', [at(...first[0], 1)]);
  for (let i = 1; i < 5; ++i) await browser.touch('move', [at(...first[i], 1)]);
  await browser.touch('start', [at(...second[0], 2)]);
  for (let i = 5; i < first.length; ++i) {
    await browser.touch('move', [at(...first[i], 1), at(...second[i - 4], 2)]);
  }
  await browser.touch('end', [at(...first[first.length - 1], 1)]);
  for (const p of second.slice(5)) await browser.touch('move', [at(...p, 2)]);
  await browser.touch('end', [at(...second[second.length - 1], 2)]);
  const next = line(60, 200, 0, -7, 5);
  await playOn(geo.device, geo, heldDrag(next));
  const expected = await nativeReport([first, next].flatMap((points) => drag(points)));
  assert.equal(await reportText(browser), expected);
});

test('a cancelled touch ends the drag as a lift does', async (t) => {
  const geo = await openOn(t, phone);
  if (!geo || !hasTouch(t, geo.device)) return;
  if (!engine().touchCancel) {
    t.skip(`${engine().name}'s automation (WebDriver actions) has no way to cancel a touch`);
    return;
  }
  const at = (x, y) => { const [px, py] = pointerAt(geo, x, y); return [{ id: 1, x: px, y: py }]; };
  const cancelled = line(125, 125, -6, -6, 5);
  const next = line(60, 200, 0, -7, 5);
  await browser.touch('start', at(...cancelled[0]));
  for (const p of cancelled.slice(1)) await browser.touch('move', at(...p));
  await browser.touch('cancel', at(...cancelled[cancelled.length - 1]));
  await playOn(geo.device, geo, heldDrag(next));
  const expected = await nativeReport([cancelled, next].flatMap((points) => drag(points)));
  assert.equal(await reportText(browser), expected);
});

// Window sizes and screens: the same window-pixel drag prints the native
// report.
const zooms = [
  { device: desktop, zoom: '2' },
  { device: desktop, zoom: 'fit' },
  { device: { ...desktop, deviceScaleFactor: 2 }, zoom: 'fit' },
  { device: { ...desktop, deviceScaleFactor: 1.5, forced: true }, zoom: '2' },
  { device: { ...desktop, deviceScaleFactor: 1.25, forced: true }, zoom: 'fit' },
];

for (const { device, zoom } of zooms) {
  test(`at ${zoom === 'fit' ? 'fit' : `${zoom}x`}, ${device.deviceScaleFactor} device pixels a CSS pixel, a drag prints the native report`, async (t) => {
    const native = nativeReport(kEvents);
    const geo = await openOn(t, device, zoom);
    if (!geo) return;
    // Whole device pixels a window pixel, about as many CSS pixels as the
    // zoom says; fit fills at least twice the window on these screens.
    const blocks = geo.width * geo.ratio / kWindowSize;
    assert.ok(Math.abs(blocks - Math.round(blocks)) < 1e-6, `${blocks} device pixels a window pixel`);
    if (zoom === 'fit') {
      assert.ok(geo.width >= 1.5 * kWindowSize, `fit is ${geo.width} CSS px wide`);
      assert.ok(geo.bottom <= await browser.eval('innerHeight'), 'fit leaves the window on the screen');
    } else {
      assert.ok(geo.width >= Number(zoom) * 0.75 * kWindowSize && geo.width <= Number(zoom) * 1.34 * kWindowSize,
        `the window is ${geo.width} CSS px wide`);
    }
    await playOn(geo.device, geo, kEvents);
    assert.equal(await reportText(browser), await native);
  });
}

// The window pixel each device pixel of the screenshot shows: the canvas is
// painted with red the pixel's column and green its row (both from the top
// left), through the program's own WebGL context.
async function paintPixelIndex() {
  await browser.eval(`(() => {
    const gl = document.getElementById('canvas').getContext('webgl');
    const saved = { scissor: gl.getParameter(gl.SCISSOR_BOX), on: gl.isEnabled(gl.SCISSOR_TEST),
      mask: gl.getParameter(gl.COLOR_WRITEMASK), clear: gl.getParameter(gl.COLOR_CLEAR_VALUE) };
    gl.enable(gl.SCISSOR_TEST);
    gl.colorMask(true, true, true, true);
    gl.scissor(0, 0, ${kWindowSize}, ${kWindowSize});
    gl.clearColor(0, 0, 0, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    for (let i = 0; i < ${kWindowSize}; ++i) {
      gl.colorMask(true, false, false, false);
      gl.scissor(i, 0, 1, ${kWindowSize});
      gl.clearColor(i / 255, 0, 0, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
      gl.colorMask(false, true, false, false);
      gl.scissor(0, ${kWindowSize - 1} - i, ${kWindowSize}, 1);
      gl.clearColor(0, i / 255, 0, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
    }
    gl.scissor(...saved.scissor);
    if (!saved.on) gl.disable(gl.SCISSOR_TEST);
    gl.colorMask(...saved.mask);
    gl.clearColor(...saved.clear);
  })()`);
  await frames(browser, 3);
  return decodePng(await browser.screenshot());
}

// The device pixels of the screenshot, near the canvas's box, that show
// each window pixel: a map from x * 256 + y to [px, py] pairs.
function pixelIndex(picture, geo) {
  const index = new Map();
  const { width, channels, data } = picture;
  const from = (v) => Math.max(0, Math.floor(v * geo.ratio) - 2);
  const to = (v, limit) => Math.min(limit, Math.ceil(v * geo.ratio) + 2);
  for (let py = from(geo.top); py < to(geo.bottom, picture.height); ++py) {
    for (let px = from(geo.left); px < to(geo.right, width); ++px) {
      const i = (py * width + px) * channels;
      if (data[i + 2] !== 0) continue;
      const key = data[i] * 256 + data[i + 1];
      if (!index.has(key)) index.set(key, []);
      index.get(key).push([px, py]);
    }
  }
  return index;
}

// Edge and corner pixels, in an order where each is over 55 pixels
// (|dx| + |dy|) from the one before, so that the move onto each one's inner
// neighbour only moves the program's reference.
const kEdgePixels = [[0, 0], [249, 249], [249, 0], [0, 249], [125, 0], [125, 249], [0, 125], [249, 125]];

const screens = [
  { name: 'a desktop 1400 px wide (the page centred half a pixel in)', device: { ...desktop, width: 1400 }, zoom: '1' },
  { name: 'a desktop 1400 px wide, 2x', device: { ...desktop, width: 1400 }, zoom: '2' },
  { name: 'a screen 1400 px wide of 2 device pixels a CSS pixel, fit', device: { ...tall, width: 1400, deviceScaleFactor: 2 }, zoom: 'fit' },
  { name: 'a tablet, 1x', device: tablet, zoom: '1' },
  { name: 'a phone, 1x', device: phone, zoom: '1' },
  { name: 'a screen of 1.25 device pixels a CSS pixel, 1x', device: { ...tall, deviceScaleFactor: 1.25 }, zoom: '1' },
  { name: 'a screen of 1.5 device pixels a CSS pixel, 2x', device: { ...tall, deviceScaleFactor: 1.5 }, zoom: '2' },
  { name: 'a screen of 1.75 device pixels a CSS pixel, fit', device: { ...tall, deviceScaleFactor: 1.75 }, zoom: 'fit' },
  { name: 'a phone, fit', device: phone, zoom: null },
];

for (const { name, device, zoom } of screens) {
  test(`on ${name} a press on each edge pixel starts a drag and the program gets the pixel under the pointer`, async (t) => {
    const geo = await openOn(t, device, zoom);
    if (!geo) return;
    const picture = await paintPixelIndex();
    // A viewport of a fractional number of device pixels is shot to the
    // whole number below or above.
    const deviceWidth = (await browser.eval('innerWidth')) * geo.ratio;
    assert.ok(Math.abs(picture.width - deviceWidth) <= 1, `the screenshot is ${picture.width} px wide, the viewport ${deviceWidth} device px`);
    const index = pixelIndex(picture, geo);
    const blocks = Math.round(geo.width * geo.ratio / kWindowSize);
    const farthestOut = (x, y) => {
      const pixels = index.get(x * 256 + y) ?? [];
      assert.equal(pixels.length, blocks * blocks, `window pixel (${x}, ${y}) is painted as a square block`);
      // The device pixel nearest the window's outer edge or corner, of
      // those the engine can tell the page of.
      const outward = ([px, py]) => (x === 0 ? -px : x === 249 ? px : 0) + (y === 0 ? -py : y === 249 ? py : 0);
      const told = pixels.filter(([px, py]) => isDeliverable(px, geo.ratio, browser.wholeCssPointer)
        && isDeliverable(py, geo.ratio, browser.wholeCssPointer));
      return told.length ? told.reduce((best, p) => (outward(p) > outward(best) ? p : best)) : null;
    };
    const expected = [];
    for (const [x, y] of kEdgePixels) {
      const inner = [x === 0 ? 10 : x === 249 ? 239 : x, x === 125 ? (y === 0 ? 10 : 239) : y];
      const edge = farthestOut(x, y);
      const inside = farthestOut(...inner);
      if (!edge || !inside) {
        t.diagnostic(`${engine().name} cannot point at window pixel (${x}, ${y}) or (${inner}): `
          + 'it hands the page whole CSS pixels, none of whose nearest device pixels show it');
        continue;
      }
      const css = ([px, py]) => [px / geo.ratio, py / geo.ratio];
      // Pressed on the edge pixel, moved to its inner neighbour and back.
      const finger = ([px, py]) => [{ id: 1, x: px, y: py }];
      if (geo.device.touch) {
        await browser.touch('start', finger(css(edge)));
        await browser.touch('move', finger(css(inside)));
        await browser.touch('move', finger(css(edge)));
        await browser.touch('end', finger(css(edge)));
      } else {
        const [ex, ey] = css(edge);
        const [ix, iy] = css(inside);
        await browser.pointer([{ type: 'move', x: ex, y: ey }, { type: 'press', x: ex, y: ey, button: 'left' },
          { type: 'move', x: ix, y: iy }, { type: 'move', x: ex, y: ey }, { type: 'release', x: ex, y: ey, button: 'left' }]);
      }
      expected.push(`x=${x} y=${y} motionX=${x - inner[0]} motionY=${inner[1] - y}`);
    }
    const text = await reportText(browser);
    const got = stepsIn(text).map((s) => `x=${s.x} y=${s.y} motionX=${s.motionX} motionY=${s.motionY}`);
    assert.ok(expected.length > 0, 'no edge pixel could be pointed at');
    assert.deepEqual(got, expected);
  });
}

test('the empty report says in one line what will appear there, and only while it is empty', async (t) => {
  const placeholder = () => browser.eval(`(() => {
    const p = document.getElementById('report-empty');
    const r = p.getBoundingClientRect();
    return { shown: p.offsetParent !== null, height: r.height,
             lineHeight: parseFloat(getComputedStyle(p).lineHeight), text: p.textContent };
  })()`);
  const events = heldDrag(line(125, 200, 0, -8, 3));
  const native = nativeReport(events);
  const geo = await openOn(t, desktop);
  if (!geo) return;
  const before = await placeholder();
  assert.equal(before.shown, true);
  assert.match(before.text, /block/);
  assert.ok(before.height < 1.5 * before.lineHeight, `${before.height} px high: one line`);
  assert.equal(await browser.eval("document.getElementById('report').textContent"), '');
  await playOn(geo.device, geo, events);
  assert.equal(await reportText(browser), await native);
  assert.equal((await placeholder()).shown, false);
});
