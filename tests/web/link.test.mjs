// The link of the view: a link copied after an orbit and a few choices
// reopens the same view, its window and its map pixel for pixel; links
// that give too much, too little or what is not theirs open at what could
// be read, and the status line names what was left out, as text.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { decodePng } from '../../browsers/png.mjs';
import {
  click, frames, mapLayout, mapPixels, openProgram, site, start, waitAcrossReload,
} from './lib/axisdrag.mjs';

let session;
let dir;
before(async () => {
  session = await start();
  dir = mkdtempSync(join(tmpdir(), 'axisdrag-link-'));
});
after(async () => {
  await session?.end();
  if (dir) rmSync(dir, { recursive: true, force: true });
});

const base = () => session.url.replace(/#.*$/, '');

// A real click at the middle of the element the selector names, or 8
// pixels into it from its left where atLeft.
async function clickElement(browser, selector, atLeft = false) {
  const at = await browser.eval(`(() => {
    const e = document.querySelector(${JSON.stringify(selector)});
    e.scrollIntoView({ block: 'center' });
    const r = e.getBoundingClientRect();
    return { x: Math.round(${atLeft} ? r.left + 8 : r.left + r.width / 2), y: Math.round(r.top + r.height / 2) };
  })()`);
  await browser.mouse('mousePressed', at.x, at.y);
  await browser.mouse('mouseReleased', at.x, at.y);
  await browser.eval('window.scrollTo(0, 0)');
}

// The window as painted, and the map canvas's pixels on a grid over all of
// it, once both are drawn.
const rgb = ({ channels, data }) => (channels === 3 ? data : data.filter((_, i) => i % 4 !== 3));

// The pixels (RGB) of two windows that differ where either is of the scene's
// fixed colours, and those that are background in one only, by index.
const kFixedColours = ['0,0,0', '255,255,255', '255,0,0', '0,255,0', '0,0,255'];
function differingPixels(a, b) {
  const fixed = [];
  const background = [];
  for (let i = 0; i < a.length; i += 3) {
    const [ka, kb] = [a, b].map((p) => `${p[i]},${p[i + 1]},${p[i + 2]}`);
    if (ka === kb) continue;
    if (kFixedColours.includes(ka) || kFixedColours.includes(kb)) fixed.push(i / 3);
    if (ka === kFixedColours[0] || kb === kFixedColours[0]) background.push(i / 3);
  }
  return { fixed, background };
}

let shots = 0;
async function viewPixels(browser) {
  // At the page's top, as a link opens it: the field that shows a link may
  // have scrolled the page to it.
  await browser.eval('window.scrollTo(0, 0)');
  await browser.waitFor('window.scrollY', (y) => y === 0);
  await frames(browser, 3);
  const file = join(dir, `window-${++shots}.png`);
  const box = await browser.eval(`(() => { const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height }; })()`);
  await browser.screenshot(file, box);
  const { width, height } = await mapLayout(browser);
  const points = [];
  for (let y = 0; y < height; y += 7) for (let x = 0; x < width; x += 7) points.push({ x, y });
  return {
    window: rgb(decodePng(readFileSync(file))),
    map: await mapPixels(browser, points),
    line: await browser.eval("document.getElementById('view').textContent"),
  };
}

test('a copied link reopens the view: the window and the map pixel for pixel', async () => {
  const { browser } = session;
  const view = await openProgram(browser, base());
  await click(browser, view);
  await browser.key('a', 'KeyA', 65, 'a');
  await browser.waitFor('Module._axisdragOrbitStepsTaken()', (n) => n >= 40, { timeout: 20000 });
  await browser.key('a', 'KeyA', 65, 'a');
  await browser.waitFor('Module._axisdragOrbiting()', (v) => v === 0);
  // The direction control turned by keys, and a rule compared by keys.
  await clickElement(browser, '#direction');
  for (let i = 0; i < 3; ++i) await browser.key('PageUp', 'PageUp', 33);
  // The label, not the control, which a click would open.
  await clickElement(browser, '.compare label', true);
  await browser.waitFor("document.activeElement === document.getElementById('compare')");
  await browser.key('End', 'End', 35);
  await browser.waitFor("document.getElementById('compare').value !== ''");
  await clickElement(browser, '#copy-link');
  const link = await browser.waitFor('axisdragPage.link');
  const said = await browser.eval('axisdragPage.statusLine');
  const steps = await browser.eval('Module._axisdragOrbitStepsTaken()');
  const compared = await browser.eval("Module.UTF8ToString(Module._axisdragComparedSpelling())");
  assert.ok(steps >= 40);
  const params = new URLSearchParams(new URL(link).hash.slice(1));
  assert.deepEqual(Object.fromEntries(params),
    { v: '1', orbit: String(steps), direction: '45', compare: compared }, `the link ${link}`);
  // Copied, or shown selected where the clipboard is not offered.
  if (!said.startsWith('Link copied.')) {
    assert.match(said, /no clipboard/);
    assert.equal(await browser.eval("document.getElementById('link-text').value"), link);
    assert.equal(await browser.eval("document.activeElement.id"), 'link-text');
  }
  await browser.eval('document.activeElement.blur()');
  const copied = await viewPixels(browser);

  // Opened afresh: from another page, as a link is followed.
  await browser.open('about:blank');
  await openProgram(browser, link);
  assert.equal(await browser.eval('Module._axisdragOrbitStepsTaken()'), steps);
  assert.equal(await browser.eval('axisdragPage.statusLine'), '', 'nothing left out');
  const reopened = await viewPixels(browser);
  assert.equal(reopened.line, copied.line, 'the line naming the view');
  // The window's pixels alike, but for the colour circles', whose colours
  // the program draws anew at random at every redraw: a pixel of the
  // scene's fixed colours (the background, the cube, the axes and their
  // labels) is the same in both, and so is every pixel's being background.
  const differing = differingPixels(copied.window, reopened.window);
  assert.deepEqual(differing.fixed, [], 'pixels of the fixed colours that differ');
  assert.deepEqual(differing.background, [], 'pixels background in one only');
  assert.deepEqual(reopened.map, copied.map, 'the map\'s pixels');
  // The address bar holds the same link once the page has settled.
  await browser.eval('document.dispatchEvent(new CustomEvent("axisdrag-choice"))');
  await browser.waitFor('location.href', (href) => href === link);
});

test('a link pasted into the open page is opened as a new one', async () => {
  const { browser } = session;
  await openProgram(browser, base());
  await browser.eval("location.hash = 'v=1&orbit=30'");
  await waitAcrossReload(browser, 'axisdragPage.frames > 0 && Module._axisdragOrbitStepsTaken()', (n) => n === 30);
});

// [fragment, orbit steps taken, direction, compared rule, what the status line names (a part of it)]
const kHuge = `v=1&orbit=5&x=${'a'.repeat(2000)}`;
const kMarkup = '<img src=x onerror=axisdragRan=1>';
const fragments = [
  ['orbit=7', 7, 0, '', 'no version (v=1)'],
  ['v=2&orbit=7', 7, 0, '', 'v="2"'],
  ['v=1&colour=red&direction=30', 0, 30, '', '"colour": not a key of the link'],
  ['v=1&orbit=1000001', 0, 0, '', 'orbit="1000001": not 0 to 1000000 steps'],
  ['v=1&orbit=-3', 0, 0, '', 'orbit="-3"'],
  ['v=1&orbit=2.5', 0, 0, '', 'orbit="2.5"'],
  ['v=1&orbit=1e3&direction=12', 0, 12, '', 'orbit="1e3"'],
  ['v=1&orbit=5&orbit=6', 5, 0, '', '"orbit" given again'],
  ['v=1&direction=360', 0, 0, '', 'direction="360": not 0 to 359 degrees'],
  ['v=1&direction=ten&orbit=3', 3, 0, '', 'direction="ten"'],
  ['v=1&scale=3', 0, 0, '', 'scale="3": not 1, 2 or fit'],
  ['v=1&compare=no-such-rule&orbit=2', 2, 0, '', 'compare="no-such-rule": '],
  [`v=1&compare=${encodeURIComponent(kMarkup)}`, 0, 0, '', `compare=${JSON.stringify(kMarkup)}`],
  [`v=1&${encodeURIComponent(kMarkup)}=1&orbit=4`, 4, 0, '', `${JSON.stringify(kMarkup)}: not a key of the link`],
  [kHuge, 0, 0, '', 'over 2000 characters, and was not read'],
];

test('bad links open at what could be read; the status line names the rest, as text', async () => {
  const { browser } = session;
  for (const [fragment, orbit, direction, compared, named] of fragments) {
    // From another page: a link followed, not a fragment changed in place.
    await browser.open('about:blank');
    await openProgram(browser, `${base()}#${fragment}`);
    await frames(browser, 2);
    const got = await browser.eval(`({
      orbit: Module._axisdragOrbitStepsTaken(),
      direction: Number(document.getElementById('direction').getAttribute('aria-valuenow')),
      compared: Module.UTF8ToString(Module._axisdragComparedSpelling()),
      said: axisdragPage.statusLine,
      shown: document.getElementById('status-line').textContent,
      elements: document.getElementById('status-line').children.length,
      images: document.images.length,
      ran: window.axisdragRan === 1,
    })`);
    const what = fragment.slice(0, 60);
    assert.deepEqual([got.orbit, got.direction, got.compared], [orbit, direction, compared], `${what}: the state`);
    assert.ok(got.said.startsWith('Left out of the link: '), `${what}: ${got.said}`);
    assert.ok(got.said.includes(named), `${what}: names ${named} in ${got.said}`);
    assert.equal(got.shown, got.said, `${what}: the status line shows it`);
    assert.deepEqual([got.elements, got.images, got.ran], [0, 0, false], `${what}: no markup made, nothing run`);
  }
});

test('opened from disk, a copied link is said to reopen only that file', async () => {
  const { browser } = session;
  const file = pathToFileURL(join(site(), '..', 'axisdrag.html')).href;
  await openProgram(browser, file);
  await clickElement(browser, '#copy-link');
  await browser.waitFor('axisdragPage.link');
  assert.match(await browser.eval('axisdragPage.statusLine'), /reopens only this file/);
});
