// The page left open with the orbit running, the map drawn, for a long
// time (an hour by default): the JavaScript heaps at the start and at the
// end. In Chromium both the page's and the map worker's (the DevTools
// protocol attaches to the worker), each read as it is and again after a
// collection forced through the protocol, so that garbage not yet
// collected is told apart from what is kept. In the other engines the
// page's heap where the page can read it (performance.memory); their
// automation tells no heap, which the table says. The engines run side by
// side, each in its own browser.
//
//   node bench/web/long_orbit.mjs --site DIR [--minutes M] [--engines a,b]
//        [--out JSON]
//
// Prints a table on standard output and, with --out, writes every figure
// there; progress goes to standard error. Firefox and WebKitGTK start on
// Xvfbs of their own (browsers/). Not part of the test run.
import { writeFileSync } from 'node:fs';
import { engines, launch } from '../../browsers/index.mjs';
import { serveSite } from '../../web/serve.mjs';

function options(args) {
  const o = { minutes: 60, engines: Object.keys(engines) };
  for (let i = 0; i < args.length; i += 2) {
    const [name, value] = [args[i], args[i + 1]];
    if (value === undefined) throw new Error(`${name} needs a value`);
    if (name === '--site') o.site = value;
    else if (name === '--minutes') o.minutes = Number(value);
    else if (name === '--engines') o.engines = value.split(',');
    else if (name === '--out') o.out = value;
    else throw new Error(`unknown option ${name}`);
  }
  if (!o.site) throw new Error('--site is needed');
  if (!(o.minutes > 0)) throw new Error('--minutes must be a positive number');
  return o;
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const kib = (bytes) => Math.round(bytes / 1024);
const note = (text) => process.stderr.write(`long_orbit: ${text}\n`);

// The orbit's first frames settle before the first sample (the worker
// starts, the map's first lists are drawn).
const kSettleMs = 30000;
// Progress on standard error this often.
const kProgressMs = 5 * 60000;

// The map's worker in Chromium, attached through the DevTools protocol as
// it starts: its session id, once it is known.
function watchWorker(client) {
  const found = { sessionId: null };
  client.on('Target.attachedToTarget', ({ sessionId, targetInfo }) => {
    if (targetInfo.type === 'worker') found.sessionId = sessionId;
  });
  return found;
}

// A Chromium heap: used bytes as they are and after a forced collection,
// in the page or, with a session id, in the worker.
async function chromiumHeap(client, sessionId) {
  const send = (method, params = {}) => (sessionId ? client.send(method, params, sessionId) : client.send(method, params));
  await send('HeapProfiler.enable');
  const before = await send('Runtime.getHeapUsage');
  await send('HeapProfiler.collectGarbage');
  const after = await send('Runtime.getHeapUsage');
  return { usedKiB: kib(before.usedSize), afterCollectionKiB: kib(after.usedSize), totalKiB: kib(after.totalSize) };
}

async function sample(name, browser, worker) {
  const frames = await browser.eval('axisdragPage.frames');
  const drawnBy = await browser.eval('Module.mapDrawnBy');
  if (name === 'chromium') {
    const page = await chromiumHeap(browser.client);
    const inWorker = worker.sessionId ? await chromiumHeap(browser.client, worker.sessionId) : null;
    return { frames, drawnBy, page, worker: inWorker };
  }
  const told = await browser.eval('performance.memory ? performance.memory.usedJSHeapSize : null');
  return { frames, drawnBy, page: told === null ? null : { usedKiB: kib(told) }, worker: null };
}

async function run(name, url, minutes) {
  const browser = await launch({}, name);
  try {
    const worker = name === 'chromium' ? watchWorker(browser.client) : null;
    if (worker) {
      await browser.client.send('Target.setAutoAttach', { autoAttach: true, waitForDebuggerOnStart: false, flatten: true });
    }
    await browser.open(url);
    await browser.waitFor('window.axisdragPage && (axisdragPage.frames > 0 || axisdragPage.failure)', Boolean, { timeout: 30000 });
    const failure = await browser.eval('axisdragPage.failure');
    if (failure) throw new Error(`${name}: the page failed: ${failure}`);
    const origin = await browser.eval(`(() => { const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.left, y: r.top }; })()`);
    const at = [Math.ceil(origin.x + 10), Math.ceil(origin.y + 10)];
    await browser.mouse('mousePressed', ...at);
    await browser.mouse('mouseReleased', ...at);
    await browser.key('a', 'KeyA', 65, 'a');
    await browser.waitFor('Module._axisdragOrbiting() !== 0', Boolean, { timeout: 10000 });
    await sleep(kSettleMs);
    const start = await sample(name, browser, worker);
    const startedAt = Date.now();
    note(`${name}: started, ${JSON.stringify(start)}`);
    const endAt = startedAt + minutes * 60000;
    while (Date.now() < endAt) {
      await sleep(Math.min(kProgressMs, endAt - Date.now()));
      note(`${name}: ${((Date.now() - startedAt) / 60000).toFixed(1)} min, ${await browser.eval('axisdragPage.frames')} frames`);
    }
    const end = await sample(name, browser, worker);
    note(`${name}: ended, ${JSON.stringify(end)}`);
    return { start, end, minutes: (Date.now() - startedAt) / 60000 };
  } finally {
    await browser.close();
  }
}

function rows(figures) {
  const out = [];
  const heap = (h) => (h ? `${h.usedKiB} KiB${h.afterCollectionKiB !== undefined ? ` (${h.afterCollectionKiB} collected)` : ''}` : 'not told');
  for (const [name, f] of Object.entries(figures)) {
    if (f.error) { out.push([name, `failed: ${f.error}`]); continue; }
    out.push([`${name}: minutes, frames at the start / the end`, `${f.minutes.toFixed(1)}, ${f.start.frames} / ${f.end.frames}`]);
    out.push([`${name}: the map drawn by, at the start / the end`, `${f.start.drawnBy} / ${f.end.drawnBy}`]);
    out.push([`${name}: the page's heap at the start / the end`, `${heap(f.start.page)} / ${heap(f.end.page)}`]);
    if (name === 'chromium') {
      out.push([`${name}: the worker's heap at the start / the end`, `${heap(f.start.worker)} / ${heap(f.end.worker)}`]);
    }
  }
  return out;
}

async function main() {
  const o = options(process.argv.slice(2));
  const site = await serveSite(o.site);
  const figures = {};
  try {
    await Promise.all(o.engines.map(async (name) => {
      try {
        figures[name] = await run(name, site.url, o.minutes);
      } catch (error) {
        note(`${name}: failed: ${error.message}`);
        figures[name] = { error: error.message };
      }
    }));
  } finally {
    await site.close();
  }
  if (o.out) writeFileSync(o.out, JSON.stringify(figures, null, 2) + '\n');
  const table = rows(figures);
  const width = table.reduce((w, r) => Math.max(w, r[0].length), 0);
  for (const [what, value] of table) process.stdout.write(`${what.padEnd(width)}  ${value}\n`);
  if (Object.values(figures).some((f) => f.error)) process.exit(1);
}

main().catch((error) => {
  process.stderr.write(`long_orbit: ${error.message}\n`);
  process.exit(1);
});
