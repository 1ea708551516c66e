// A lost WebGL context (WEBGL_lose_context, as a GPU reset or a dropped
// background tab loses it): the status line says the window's drawing was
// lost while it is gone; given back, the window shows again the very frame
// it showed, the report and the map are as they were, a drag is reported
// as ever, and a running orbit goes on. The screenshots before, during and
// after are left in AXISDRAG_CONTEXT_SCREENSHOTS, a folder, when it is set.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  checkBlock, click, drag, engine, frames, lastBlock, modelOf, openProgram, pageMap, play,
  reportText, start,
} from './lib/axisdrag.mjs';
import { actionsIn } from './lib/report.mjs';
import { decodePng } from '../../browsers/png.mjs';
import { kWindowSize } from '../../model/facts.mjs';

let session;
before(async () => { session = await start(); });
after(async () => { await session?.end(); });

// The program's window as the page shows it, decoded; saved as NAME.png
// where the screenshots are kept.
async function windowPicture(browser, view, name) {
  const side = kWindowSize * view.scale;
  const png = await browser.screenshot(undefined, { x: view.x, y: view.y, width: side, height: side });
  const folder = process.env.AXISDRAG_CONTEXT_SCREENSHOTS;
  if (folder) {
    mkdirSync(folder, { recursive: true });
    writeFileSync(join(folder, `${name}.png`), png);
  }
  return decodePng(png);
}

// Pixels whose colour differs between two pictures of one size.
function differing(a, b) {
  assert.equal(a.width, b.width);
  assert.equal(a.height, b.height);
  let count = 0;
  for (let p = 0; p < a.width * a.height; ++p) {
    for (let c = 0; c < 3; ++c) {
      if (a.data[p * a.channels + c] !== b.data[p * b.channels + c]) { ++count; break; }
    }
  }
  return count;
}

// Pixels of the picture lit (not black).
function lit(picture) {
  let count = 0;
  for (let p = 0; p < picture.width * picture.height; ++p) {
    const at = p * picture.channels;
    if (picture.data[at] + picture.data[at + 1] + picture.data[at + 2] > 0) ++count;
  }
  return count;
}

const statusShown = (browser) => browser.eval(`(() => {
  const s = document.getElementById('status');
  return s.hidden ? '' : s.textContent;
})()`);

// Loses the window's context through WEBGL_lose_context, taken while it is
// there, and waits until the page has seen the loss.
async function loseContext(browser) {
  await browser.eval(`(() => {
    window.contextLoser = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
    window.contextLoser.loseContext();
  })()`);
  await browser.waitFor('axisdragPage.contextLost', Boolean, { timeout: 10000 });
}

async function restoreContext(browser) {
  await browser.eval('window.contextLoser.restoreContext()');
  await browser.waitFor('!axisdragPage.contextLost', Boolean, { timeout: 10000 });
  await frames(browser, 3);
}

const kLostMessage = /^The window's drawing was lost/;

test('a context lost while the window is still comes back with its frame, its report and its map', async () => {
  const { browser } = session;
  const view = await openProgram(browser, session.url);
  // Two drag steps straight up and one left, so that the cube has moved.
  await play(browser, view, drag([[125, 150], [125, 140], [125, 130], [115, 130]]));
  await frames(browser, 3);
  const report = await reportText(browser);
  assert.ok(actionsIn(report).length > 0, 'the drag was reported');
  const map = await pageMap(browser);
  const framesBefore = await browser.eval('axisdragPage.frames');
  const beforeLoss = await windowPicture(browser, view, `${engine().name}-still-before`);
  assert.ok(lit(beforeLoss) > 1000, 'the scene is drawn before the loss');

  await loseContext(browser);
  assert.match(await statusShown(browser), kLostMessage, 'the status line while the context is lost');
  await windowPicture(browser, view, `${engine().name}-still-during`);

  await restoreContext(browser);
  assert.equal(await statusShown(browser), '', 'the status line once the context is back');
  const afterRestore = await windowPicture(browser, view, `${engine().name}-still-after`);
  assert.equal(differing(beforeLoss, afterRestore), 0, 'pixels differing from the frame before the loss');
  assert.equal(await reportText(browser), report, 'the report');
  assert.deepEqual(await pageMap(browser), map, 'the map');
  assert.equal(await browser.eval('axisdragPage.frames'), framesBefore, 'frames the program drew anew');

  // A drag after it, straight up from where the last one ended: its block is
  // the model's for the starting view.
  await play(browser, view, drag([[115, 130], [115, 122]]));
  const block = await lastBlock(browser);
  assert.deepEqual(actionsIn(block), ['Y_up']);
  assert.equal(await checkBlock(0, block), '', 'the block of the drag after the context came back');
});

test('a context lost during the orbit: the orbit goes on, and the window draws again when it is back', async () => {
  const { browser } = session;
  const view = await openProgram(browser, session.url);
  await click(browser, view);
  await browser.key('a', 'KeyA', 65, 'a');
  await browser.waitFor('Module._axisdragOrbitAngle()', (a) => a > 0, { timeout: 10000 });
  const beforeLoss = await windowPicture(browser, view, `${engine().name}-orbit-before`);

  await loseContext(browser);
  assert.match(await statusShown(browser), kLostMessage, 'the status line while the context is lost');
  const angleLost = await browser.eval('Module._axisdragOrbitAngle()');
  await browser.waitFor('Module._axisdragOrbitAngle()', (a) => a > angleLost, { timeout: 10000 });
  await windowPicture(browser, view, `${engine().name}-orbit-during`);

  await restoreContext(browser);
  assert.equal(await statusShown(browser), '', 'the status line once the context is back');
  assert.equal(await browser.eval('Module._axisdragOrbiting() !== 0'), true, 'the orbit runs');
  const framesBack = await browser.eval('axisdragPage.frames');
  await browser.waitFor('axisdragPage.frames', (f) => f >= framesBack + 10, { timeout: 10000 });

  // Stopped, the window shows the view the orbit reached, drawn on the
  // context given back: not the frame before the loss, and not blank.
  await browser.key('a', 'KeyA', 65, 'a');
  await browser.waitFor('Module._axisdragOrbiting()', (o) => o === 0, { timeout: 5000 });
  await frames(browser, 3);
  const stopped = await windowPicture(browser, view, `${engine().name}-orbit-after`);
  assert.ok(lit(stopped) > 1000, `${lit(stopped)} pixels lit after the context came back`);
  assert.ok(differing(beforeLoss, stopped) > 0, 'the view turned on');

  // A drag straight up in the view reached: the model's block for it.
  const angle = await browser.eval('Module._axisdragOrbitAngle()');
  const { orbitStep } = await modelOf(0);
  const steps = Math.round(angle / orbitStep);
  await play(browser, view, drag([[125, 150], [125, 151], [125, 143]]));
  assert.equal(await checkBlock(steps, await lastBlock(browser)), '', `the report in the view after ${steps} steps`);
});
