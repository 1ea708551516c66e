// The page's first frame against the native program's: the scene checks of
// the native end-to-end tests pass on it, the colour circles carry the native
// random colours, and the pixels that differ are few.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { gzipSync } from 'node:zlib';
import { engine, mapLayout, openProgram, oracle, singleFile, site, start } from './lib/axisdrag.mjs';

const run = promisify(execFile);

let session;
let dir;
let webPicture;
let nativePicture;

before(async () => {
  dir = mkdtempSync(join(tmpdir(), 'axisdrag-frame-'));
  webPicture = join(dir, 'web.png');
  nativePicture = join(dir, 'native.png');
  session = await start();
  const native = run(oracle(), ['frame', nativePicture]);
  const origin = await openProgram(session.browser, session.url);
  // The program's window as the page shows it at 1x: its canvas, of the
  // program's own size.
  const size = await session.browser.eval("(() => { const c = document.getElementById('canvas'); return [c.width, c.height]; })()");
  await session.browser.screenshot(webPicture, { x: origin.x, y: origin.y, width: size[0], height: size[1] });
  await native;
});

after(async () => {
  await session?.end();
  if (dir) rmSync(dir, { recursive: true, force: true });
});

test('the native scene checks pass on the page\'s first frame', async () => {
  const e2e = process.env.AXISDRAG_E2E_TEST;
  assert.ok(e2e, 'AXISDRAG_E2E_TEST names the end-to-end test executable');
  try {
    await run(e2e, ['--gtest_filter=*Start*'], { env: { ...process.env, AXISDRAG_START_PICTURE: webPicture } });
  } catch (error) {
    assert.fail(`the scene checks failed on the page's frame:\n${error.stdout}`);
  }
});

test('the first frame differs from the native one in few pixels, the circles\' colours alike', async (t) => {
  const { stdout } = await run(oracle(), ['compare', nativePicture, webPicture]);
  const stats = JSON.parse(stdout);
  // The bound is the engine's (engines.json), from what was measured there:
  // the browser's rasteriser puts a pixel of a one-pixel line elsewhere than
  // Mesa's and at the joints of the 5-pixel circles drawn as quads. Another
  // random sequence (the C library Emscripten brings) leaves them 67 levels
  // apart.
  const { name, frameDifferingFraction } = engine();
  t.diagnostic(`${name}: ${stats.differing} of ${stats.pixels} pixels differ`);
  assert.ok(stats.differing <= frameDifferingFraction * stats.pixels, `${stats.differing} pixels differ`);
  assert.ok(stats.randomBoth >= 200, `only ${stats.randomBoth} pixels of the colour circles in both`);
  assert.ok(stats.randomMeanChannelDifference <= 16,
    `the circles' colours differ by ${stats.randomMeanChannelDifference} levels a channel on average`);
});

// What a visitor's browser fetches before the first frame, as the page's
// resource timing lists it (the guide only when its link is followed), each
// file gzipped at level 9 as a server would send it: within the page's
// budget of 108 000 bytes. The page made one file carries the link's and
// the sessions' script too (the served page loads it after its first frame),
// within 116 000.
const kDownloadBudget = 108000;
const kOneFileBudget = 116000;

test('what the page downloads before its first frame stays within its budget, gzipped', async () => {
  const { browser } = session;
  const fetched = await browser.eval(`[location.href,
    ...performance.getEntriesByType('resource').filter((e) => e.startTime <= axisdragPage.firstFrameMs).map((e) => e.name)]`);
  if (singleFile()) {
    // The one file, opened from disk, fetches nothing besides itself.
    assert.deepEqual(fetched.slice(1).filter((url) => !/^(blob|data):/.test(url)), [], 'what the one file fetched');
    const bytes = gzipSync(readFileSync(singleFile()), { level: 9 }).length;
    assert.ok(bytes <= kOneFileBudget, `the one file is ${bytes} bytes gzipped`);
    return;
  }
  const files = [...new Set(fetched.map((url) => new URL(url).pathname.replace(/^\/$/, '/index.html')))];
  for (const file of ['/index.html', '/page.js', '/page.css', '/axisdrag.js', '/axisdrag.wasm']) {
    assert.ok(files.includes(file), `${file} among the files fetched: ${files}`);
  }
  const sizes = files.map((file) => [file, gzipSync(readFileSync(join(site(), file)), { level: 9 }).length]);
  const total = sizes.reduce((sum, [, bytes]) => sum + bytes, 0);
  assert.ok(total <= kDownloadBudget, `${total} bytes gzipped: ${sizes.map(([f, b]) => `${f} ${b}`).join(', ')}`);
});

// The page made one file draws the map too: in its worker where the engine
// lets a page opened from disk start one from a blob: URL, else on its own
// thread. The served page's map is the map suite's.
test('the one file draws the decision map, in a worker where the engine allows one', async (t) => {
  if (!singleFile()) {
    t.skip('the served page\'s map is checked by the map suite');
    return;
  }
  const { browser } = session;
  const drawnBy = await browser.eval('Module.mapDrawnBy');
  t.diagnostic(`${engine().name}: the map is drawn by the ${drawnBy}`);
  assert.ok(drawnBy === 'worker' || drawnBy === 'page', `drawn by ${drawnBy}`);
  // The ring's colours over the canvas: one colour a blank canvas, the
  // actions' and the background's a drawn map.
  const { width, height } = await mapLayout(browser);
  const points = [];
  for (let y = 10; y < height; y += 12) for (let x = 10; x < width; x += 12) points.push({ x, y });
  const pixels = await browser.eval(`Module.mapPixels('map', ${JSON.stringify(points)})`);
  const colours = new Set(pixels.map((p) => p.join()));
  assert.ok(colours.size >= 8, `${colours.size} colours on the map`);
});
