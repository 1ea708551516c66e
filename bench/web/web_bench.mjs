// The page against the native program, in one run: sizes, the time to the
// first frame, a frame and an accepted drag step (as ratios to the native
// ones, which scripts/bench measures just before), a flood of drag steps
// through real input, the page's memory over a long orbit and the orbit
// under CPU throttles (throttled_orbit.mjs), in Chromium; then, in every
// engine the browser tests know, the moves a fast hand's drag brings the page
// and the orbit's steps a second.
//
//   node bench/web/web_bench.mjs --site DIR --native JSON --out JSON
//        [--flood N] [--orbit-minutes M] [--build-seconds WEB,NATIVE]
//   node bench/web/web_bench.mjs --site DIR --out JSON --engines-only
//
// Prints a table on standard output and writes every figure to --out.
// Firefox and WebKitGTK need the X display DISPLAY names (scripts/bench
// starts a private Xvfb). The engines come from browsers/, which the tests
// use too.
import { readFileSync, statSync, writeFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { engines, launch } from '../../browsers/index.mjs';
import { serveSite } from '../../web/serve.mjs';
import { kWindowSize } from '../../model/facts.mjs';
import { sumByType } from './chromium_processes.mjs';
import { throttledOrbit, throttledRows } from './throttled_orbit.mjs';

function options(args) {
  const o = { flood: 20000, orbitMinutes: 10 };
  for (let i = 0; i < args.length; i += 2) {
    const [name, value] = [args[i], args[i + 1]];
    if (name === '--engines-only') { o.enginesOnly = true; i -= 1; continue; }
    if (value === undefined) throw new Error(`${name} needs a value`);
    if (name === '--site') o.site = value;
    else if (name === '--native') o.native = value;
    else if (name === '--out') o.out = value;
    else if (name === '--flood') o.flood = Number(value);
    else if (name === '--orbit-minutes') o.orbitMinutes = Number(value);
    else if (name === '--build-seconds') o.buildSeconds = value.split(',').map(Number);
    else throw new Error(`unknown option ${name}`);
  }
  if (!o.site || !o.out || (!o.native && !o.enginesOnly)) throw new Error('--site, --out and --native (or --engines-only) are needed');
  return o;
}

// A fast hand: a drag of kFastMoves moves, one every kFastInterval ms, one
// pixel to the side each and eight up or down, all inside the window.
const kFastMoves = 401;
const kFastInterval = 8;

// In each engine: the moves of a fast hand's drag that reach the page, as
// pointermove events and with the moves coalesced in them; the orbit's steps
// a second, one a frame, over kOrbitSeconds of the page's clock.
const kOrbitSeconds = 5;

async function engineFigures(name, url) {
  const browser = await launch({}, name);
  try {
    const view = await openPage(browser, url);
    const at = (x, y) => [Math.ceil(view.x + x), Math.ceil(view.y + y)];
    await browser.eval(`(() => { window.fastHand = { events: 0, moves: 0 };
      document.getElementById('canvas').addEventListener('pointermove', (e) => {
        if (e.buttons === 0) return;
        fastHand.events += 1;
        fastHand.moves += e.getCoalescedEvents ? Math.max(1, e.getCoalescedEvents().length) : 1;
      }); })()`);
    const points = Array.from({ length: kFastMoves + 1 }, (_, i) => at(20 + (i % 200), 100 + (i % 2) * 8));
    const started = Date.now();
    await browser.pointer([
      { type: 'move', x: points[0][0], y: points[0][1] },
      { type: 'press', x: points[0][0], y: points[0][1], button: 'left' },
      ...points.slice(1).map(([x, y]) => ({ type: 'move', x, y })),
    ], { interval: kFastInterval });
    const sentMs = Date.now() - started;
    const last = points[points.length - 1];
    await browser.pointer([{ type: 'release', x: last[0], y: last[1], button: 'left' }]);
    const hand = await browser.eval('fastHand');

    await browser.pointer([{ type: 'press', x: at(10, 10)[0], y: at(10, 10)[1], button: 'left' },
      { type: 'release', x: at(10, 10)[0], y: at(10, 10)[1], button: 'left' }]);
    await browser.key('a', 'KeyA', 65, 'a');
    const orbit = await browser.eval(`new Promise((done) => {
      const f0 = axisdragPage.frames; const t0 = performance.now();
      setTimeout(() => done({ steps: axisdragPage.frames - f0, ms: performance.now() - t0 }), ${kOrbitSeconds * 1000});
    })`);
    await browser.key('a', 'KeyA', 65, 'a');
    return {
      fastHand: { sent: kFastMoves, intervalMs: kFastInterval, sentMs, pointermoves: hand.events, moves: hand.moves },
      orbitStepsPerSecond: (orbit.steps / orbit.ms) * 1000,
    };
  } finally {
    await browser.close();
  }
}

async function allEngines(url, figures, row) {
  figures.engines = {};
  for (const name of Object.keys(engines)) {
    const f = await engineFigures(name, url);
    figures.engines[name] = f;
    row(`${name}: a fast hand's ${kFastMoves} moves, ${kFastInterval} ms apart (sent in ${f.fastHand.sentMs} ms)`,
      `${f.fastHand.moves} moves in ${f.fastHand.pointermoves} pointermove events`);
    row(`${name}: orbit steps a second`, f.orbitStepsPerSecond.toFixed(1));
  }
}

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};

// The native benchmark's median time of a run name, microseconds.
function nativeMicros(json, name) {
  const run = json.benchmarks.find((b) => b.run_name === name && b.aggregate_name === 'median');
  if (!run) throw new Error(`no median of ${name} in the native benchmarks`);
  return run.real_time;
}

// Resident memory of this run's Chromium processes by their type (renderer,
// gpu-process, ...), KiB; they are told apart from others by the profile.
function chromiumMemory(profile) {
  return sumByType(profile, (pid) =>
    Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))?.[1] ?? 0));
}

async function openPage(browser, url) {
  await browser.open(url);
  await browser.waitFor('window.axisdragPage && (axisdragPage.frames > 0 || axisdragPage.failure)', Boolean, { timeout: 30000 });
  const failure = await browser.eval('axisdragPage.failure');
  if (failure) throw new Error(`the page failed: ${failure}`);
  return browser.eval(`(() => { const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top }; })()`);
}

function print(rows) {
  const width = rows.reduce((w, r) => Math.max(w, r[0].length), 0);
  process.stdout.write(`${'figure'.padEnd(width)}  page | native | ratio\n`);
  for (const [what, page, nat, ratio] of rows) {
    process.stdout.write(`${what.padEnd(width)}  ${page}${nat ? ` | ${nat}` : ''}${ratio ? ` | ${ratio}` : ''}\n`);
  }
}

async function main() {
  const o = options(process.argv.slice(2));
  const figures = {};
  const rows = [];
  const row = (what, page, nativeValue, ratio) => rows.push([what, page, nativeValue ?? '', ratio ?? '']);
  if (o.enginesOnly) {
    const site = await serveSite(o.site);
    try {
      await allEngines(site.url, figures, row);
    } finally {
      await site.close();
    }
    writeFileSync(o.out, JSON.stringify(figures, null, 2) + '\n');
    print(rows);
    return;
  }
  const native = JSON.parse(readFileSync(o.native, 'utf8'));

  // What a visitor downloads before the first frame; the guide (README.md)
  // only when its link is followed.
  const total = { raw: 0, gzip: 0 };
  for (const file of ['axisdrag.wasm', 'axisdrag.js', 'index.html', 'page.js', 'page.css']) {
    const bytes = readFileSync(join(o.site, file));
    figures[file] = { raw: statSync(join(o.site, file)).size, gzip: gzipSync(bytes, { level: 9 }).length };
    row(`${file}, raw / gzip -9`, `${figures[file].raw} / ${figures[file].gzip} bytes`);
    total.raw += figures[file].raw;
    total.gzip += figures[file].gzip;
  }
  figures.pageFiles = total;
  row('the page\'s files together, raw / gzip -9', `${total.raw} / ${total.gzip} bytes`);
  if (o.buildSeconds) {
    figures.buildSeconds = { web: o.buildSeconds[0], native: o.buildSeconds[1] };
    row('build from nothing (program only)', `${o.buildSeconds[0]} s`, `${o.buildSeconds[1]} s`,
      (o.buildSeconds[0] / o.buildSeconds[1]).toFixed(2));
  }

  const site = await serveSite(o.site);
  await allEngines(site.url, figures, row);
  const browser = await launch({}, 'chromium');
  try {
    const { Network, Runtime } = browser.client;
    await Network.enable();
    await Network.setCacheDisabled({ cacheDisabled: true });
    // A user's browser sends no console to a debugger.
    await Runtime.disable();

    const firsts = [];
    for (let i = 0; i < 7; ++i) {
      await openPage(browser, site.url);
      firsts.push(await browser.eval('axisdragPage.firstFrameMs'));
    }
    figures.firstFrameMs = median(firsts);
    row('navigation to the first frame, uncached (median of 7)', `${figures.firstFrameMs.toFixed(0)} ms`);

    const origin = await openPage(browser, site.url);
    // The page's clock ticks in 0.1 ms, so each figure is the mean of a
    // batch, and the median of five batches is kept.
    const frameMicros = async () => browser.eval(`(() => {
      const gl = Module.canvas.getContext('webgl'); const batches = [];
      for (let b = 0; b < 5; ++b) {
        const t = performance.now();
        for (let i = 0; i < 200; ++i) { Module._axisdragDisplay(); gl.finish(); }
        batches.push((performance.now() - t) / 200 * 1000);
      }
      batches.sort((a, b) => a - b); return batches[2]; })()`);
    // An accepted step through the page's own input handling: synthetic
    // moves of 8 pixels on the captured pointer, report and all.
    const stepMicros = async () => browser.eval(`(() => {
      const c = document.getElementById('canvas'); const r = c.getBoundingClientRect();
      const batches = [];
      for (let b = 0; b < 5; ++b) {
        const moves = Array.from({ length: 400 }, (_, i) => new PointerEvent('pointermove',
          { clientX: r.left + 100, clientY: r.top + (i % 2 ? 108 : 100), buttons: 1, pointerId: 1, bubbles: true }));
        const t = performance.now();
        for (const e of moves) c.dispatchEvent(e);
        batches.push((performance.now() - t) / 400 * 1000);
      }
      batches.sort((a, b) => a - b); return batches[2]; })()`);
    const press = async () => {
      await browser.mouse('mousePressed', Math.ceil(origin.x + 100), Math.ceil(origin.y + 100), { button: 'left', buttons: 1 });
    };
    await press();
    const frame = await frameMicros();
    const step = await stepMicros();
    const nativeFrame = nativeMicros(native, `BM_DisplayFrame/window:${kWindowSize}/manual_time`);
    const nativeStep = nativeMicros(native, 'BM_MotionStep/pipe:1/manual_time');
    figures.frameMicros = { page: frame, native: nativeFrame, ratio: frame / nativeFrame };
    figures.stepMicros = { page: step, native: nativeStep, ratio: step / nativeStep };
    row(`one frame of display and its finish, ${kWindowSize} x ${kWindowSize}`, `${frame.toFixed(0)} µs`, `${nativeFrame.toFixed(0)} µs`, (frame / nativeFrame).toFixed(2));
    row('one accepted drag step, printing included', `${step.toFixed(0)} µs`, `${nativeStep.toFixed(0)} µs`, (step / nativeStep).toFixed(2));

    // The flood: real input events, sent as fast as the browser takes them.
    await browser.mouse('mouseReleased', Math.ceil(origin.x + 100), Math.ceil(origin.y + 100), { button: 'left', buttons: 0 });
    await openPage(browser, site.url);
    const before = await browser.eval('axisdragPage.blocksPrinted');
    const at = (y) => [Math.ceil(origin.x + 100), Math.ceil(origin.y + y)];
    const started = Date.now();
    await browser.mouse('mousePressed', ...at(100), { button: 'left', buttons: 1 });
    const sent = [];
    // Up and down by 8 pixels: the first move sets the reference, each of
    // the o.flood after it is an accepted step.
    for (let i = 1; i <= o.flood + 1; ++i) {
      sent.push(browser.mouse('mouseMoved', ...at(i % 2 ? 108 : 100), { button: 'left', buttons: 1 }));
      if (sent.length === 500) await Promise.all(sent.splice(0));
    }
    await Promise.all(sent);
    await browser.waitFor('axisdragPage.blocksPrinted', (n) => n >= before + o.flood, { timeout: 600000, interval: 50 });
    const floodMs = Date.now() - started;
    await browser.mouse('mouseReleased', ...at(100), { button: 'left', buttons: 0 });
    const arrived = await browser.eval('axisdragPage.blocksPrinted') - before;
    const frameAfter = await frameMicros();
    figures.flood = { steps: o.flood, arrived, ms: floodMs, perSecond: (o.flood / floodMs) * 1000, frameMicrosAfter: frameAfter };
    row(`flood of ${o.flood} drag steps through DevTools input`, `${arrived} of ${o.flood} blocks, ${(figures.flood.perSecond).toFixed(0)} steps/s`);
    row('– a frame after the flood', `${frameAfter.toFixed(0)} µs`, `${frame.toFixed(0)} µs before`, (frameAfter / frame).toFixed(2));

    // The orbit, running for the whole time.
    await openPage(browser, site.url);
    await browser.mouse('mousePressed', ...at(10), { button: 'left', buttons: 1 });
    await browser.mouse('mouseReleased', ...at(10), { button: 'left', buttons: 0 });
    // What the page adds to each orbit frame: the map of the new view worked
    // out and drawn, and the line naming the view.
    await browser.eval(`(() => { const own = Module.axisdragPortOnFrame; window.mapTimes = [];
      Module.axisdragPortOnFrame = () => { const t = performance.now(); own(); mapTimes.push(performance.now() - t); }; })()`);
    await browser.key('a', 'KeyA', 65, 'a');
    const sample = async () => {
      const { metrics } = await browser.client.Performance.getMetrics();
      const m = Object.fromEntries(metrics.map((x) => [x.name, x.value]));
      // The heap as it is, garbage not yet collected included, then after a
      // collection: what the page keeps.
      await browser.client.send('HeapProfiler.collectGarbage');
      const { usedSize } = await browser.client.send('Runtime.getHeapUsage');
      return { jsHeapKiB: Math.round(m.JSHeapUsedSize / 1024), jsHeapCollectedKiB: Math.round(usedSize / 1024),
        nodes: m.Nodes, frames: await browser.eval('axisdragPage.frames'), ...chromiumMemory(browser.profile) };
    };
    await browser.client.Performance.enable();
    const minute = 60000;
    await new Promise((done) => setTimeout(done, minute));
    const first = await sample();
    const mapMs = await browser.eval(`(() => { const t = mapTimes.slice(10).sort((a, b) => a - b);
      return { median: t[Math.floor(t.length / 2)], p95: t[Math.floor(t.length * 0.95)], frames: t.length }; })()`);
    figures.mapPerOrbitFrameMs = mapMs;
    row('the map worked out and drawn, each orbit frame (median / 95th percentile)', `${mapMs.median.toFixed(1)} / ${mapMs.p95.toFixed(1)} ms`);
    await new Promise((done) => setTimeout(done, (o.orbitMinutes - 1) * minute));
    const last = await sample();
    await browser.key('a', 'KeyA', 65, 'a');
    figures.orbit = { minutes: o.orbitMinutes, afterOneMinute: first, atEnd: last };
    row('orbit: frames after 1 min / at the end', `${first.frames} / ${last.frames}`);
    row('orbit: JS heap after 1 min / at the end', `${first.jsHeapKiB} / ${last.jsHeapKiB} KiB`, '', (last.jsHeapKiB / first.jsHeapKiB).toFixed(2));
    row('orbit: JS heap after a collection, after 1 min / at the end', `${first.jsHeapCollectedKiB} / ${last.jsHeapCollectedKiB} KiB`, '',
      (last.jsHeapCollectedKiB / first.jsHeapCollectedKiB).toFixed(2));
    row('orbit: renderer resident after 1 min / at the end', `${first.renderer} / ${last.renderer} KiB`, '', (last.renderer / first.renderer).toFixed(2));
    row('orbit: GPU process resident after 1 min / at the end', `${first['gpu-process']} / ${last['gpu-process']} KiB`, '', (last['gpu-process'] / first['gpu-process']).toFixed(2));

    // The orbit on a slower CPU, the map on and off.
    figures.throttledOrbit = await throttledOrbit(browser, site.url);
    for (const [what, figure] of throttledRows(figures.throttledOrbit)) row(what, figure);
  } finally {
    await browser.close();
    await site.close();
  }
  writeFileSync(o.out, JSON.stringify(figures, null, 2) + '\n');
  print(rows);
}

main().catch((error) => {
  process.stderr.write(`web_bench: ${error.message}\n`);
  process.exit(1);
});
