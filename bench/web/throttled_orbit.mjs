// The orbit on a slower CPU: frames a second and a frame's work while the
// orbit runs, with Chromium's CPU throttled (DevTools
// Emulation.setCPUThrottlingRate: 1, 4 and 6 times slower, 4 being about a
// phone's CPU), the decision map on and off (the page's ?map=off).
//
// A frame's work is the time the page's animation-frame callbacks of one
// frame take together (the program's display, the map, the report brought
// up to date), in the page's clock, so under a throttle it is the slowed
// time. The page's clock ticks in 0.1 ms. Of it, the page's own part after
// the program's display (Module.axisdragPortOnFrame: the map and the line
// naming the view). Beside them the CPU time per frame of Chromium's renderer and GPU
// processes, all threads, which the machine's load does not stretch.
//
//   node bench/web/throttled_orbit.mjs --site DIR [--seconds S] [--rates 1,4,6]
//
// run alone prints its table; web_bench.mjs calls throttledOrbit.
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import { launch } from '../../browsers/index.mjs';
import { serveSite } from '../../web/serve.mjs';
import { sumByType } from './chromium_processes.mjs';

export const kRates = [1, 4, 6];

// Installed before the page's own scripts: every animation-frame callback
// timed, the callbacks given the same frame time summed into one frame.
const kFrameTimer = `(() => {
  const own = window.requestAnimationFrame.bind(window);
  const work = [];
  let frameTime = null;
  window.axisdragFrameWork = work;
  window.requestAnimationFrame = (callback) => own((time) => {
    const start = performance.now();
    try {
      callback(time);
    } finally {
      const spent = performance.now() - start;
      if (time === frameTime) work[work.length - 1] += spent;
      else { work.push(spent); frameTime = time; }
    }
  });
})();`;

// CPU time so far of this run's Chromium processes by their type
// (renderer, gpu-process, ...), milliseconds; they are told apart from
// others by the profile. The machine's load stretches a frame's time, not
// its CPU time.
function chromiumCpuMs(profile) {
  const tick = 10; // ms: Linux's USER_HZ of 100
  return sumByType(profile, (pid) => {
    // utime and stime are the 14th and 15th fields, after the name in parentheses.
    const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').replace(/^.*\) /, '').split(' ');
    return (Number(fields[11]) + Number(fields[12])) * tick;
  });
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * q))];

// The program's rule compared with itself, its tolerance slider held by the
// pointer: where the slider's track lies on the screen.
async function holdSlider(browser) {
  await browser.eval(`(() => { window.axisdragChoices = 0;
    document.addEventListener('axisdrag-choice', () => { window.axisdragChoices += 1; });
    const s = document.getElementById('compare');
    s.value = 'program'; s.dispatchEvent(new Event('change')); })()`);
  const track = await browser.eval(`(() => {
    const s = document.getElementById('param-tolerance');
    s.scrollIntoView({ block: 'center' });
    const r = s.getBoundingClientRect();
    return { left: Math.ceil(r.left + 2), right: Math.floor(r.right - 2), y: Math.round(r.top + r.height / 2) };
  })()`);
  await browser.mouse('mousePressed', track.left, track.y, { button: 'left', buttons: 1 });
  return track;
}

// The held slider dragged to and fro through its whole range by real
// pointer moves, one about every frame, until the time is up; how many
// moves the page turned into a new comparison.
async function sweepSlider(browser, track, milliseconds) {
  const before = await browser.eval('axisdragChoices');
  const end = Date.now() + milliseconds;
  let moves = 0;
  while (Date.now() < end) {
    const phase = (moves % 120) / 120;
    const along = phase < 0.5 ? 2 * phase : 2 - 2 * phase;
    const x = Math.round(track.left + along * (track.right - track.left));
    await browser.mouse('mouseMoved', x, track.y, { button: 'left', buttons: 1 });
    moves += 1;
    await sleep(16);
  }
  await browser.mouse('mouseReleased', track.left, track.y, { button: 'left', buttons: 0 });
  return { moves, choices: (await browser.eval('axisdragChoices')) - before };
}

// One orbit run: frames a second over the window, and the frames' work;
// with sweep, a parameter's slider dragged through its range meanwhile.
async function orbitRun(browser, url, { rate, map, seconds, sweep = false }) {
  await browser.open(map ? url : `${url}?map=off`);
  await browser.waitFor('window.axisdragPage && (axisdragPage.frames > 0 || axisdragPage.failure)', Boolean, { timeout: 30000 });
  const failure = await browser.eval('axisdragPage.failure');
  if (failure) throw new Error(`the page failed: ${failure}`);
  const origin = await browser.eval(`(() => { const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top }; })()`);
  const at = [Math.ceil(origin.x + 10), Math.ceil(origin.y + 10)];
  await browser.mouse('mousePressed', ...at);
  await browser.mouse('mouseReleased', ...at);
  // What the page adds to a frame after the program's display: the map,
  // unless it is off, and the line naming the view.
  await browser.eval(`(() => { const own = Module.axisdragPortOnFrame; window.axisdragPageWork = [];
    Module.axisdragPortOnFrame = () => { const t = performance.now(); own(); axisdragPageWork.push(performance.now() - t); }; })()`);
  await browser.key('a', 'KeyA', 65, 'a');
  await browser.waitFor('Module._axisdragOrbiting()', (on) => on === 1);
  await browser.throttle(rate);
  const drawnBy = await browser.eval('Module.mapDrawnBy');
  await browser.eval(`Module.mapStretch(${rate})`);
  const track = sweep ? await holdSlider(browser) : null;
  try {
    // A second to settle, then the window measured.
    await sleep(1000);
    const cpuBefore = chromiumCpuMs(browser.profile);
    const counts = '({ frames: axisdragPage.frames, at: performance.now(), work: axisdragFrameWork.length, page: axisdragPageWork.length })';
    const before = await browser.eval(counts);
    await browser.eval('Module.mapWork()');
    const swept = sweep ? await sweepSlider(browser, track, seconds * 1000) : null;
    if (!sweep) await sleep(seconds * 1000);
    const after = await browser.eval(counts);
    const cpuAfter = chromiumCpuMs(browser.profile);
    const frames = after.frames - before.frames;
    const cpuPerFrame = (type) => ((cpuAfter[type] ?? 0) - (cpuBefore[type] ?? 0)) / frames;
    const work = await browser.eval(`axisdragFrameWork.slice(${before.work}, ${after.work})`);
    work.sort((a, b) => a - b);
    const page = await browser.eval(`axisdragPageWork.slice(${before.page}, ${after.page})`);
    page.sort((a, b) => a - b);
    // The maps the worker drew in the window (a map waits while the worker
    // still draws the one before, so there may be fewer than frames).
    const drawing = await browser.eval('Module.mapWork()');
    drawing.sort((a, b) => a - b);
    return {
      rate,
      map,
      swept,
      fps: (frames / (after.at - before.at)) * 1000,
      cpuMsPerFrame: { renderer: cpuPerFrame('renderer'), gpu: cpuPerFrame('gpu-process') },
      frameWorkMs: { median: quantile(work, 0.5), p95: quantile(work, 0.95), worst: work[work.length - 1], frames: work.length },
      pageWorkMs: { median: quantile(page, 0.5), p95: quantile(page, 0.95) },
      mapDrawnBy: drawnBy,
      workerMsPerMap: drawing.length ? { median: quantile(drawing, 0.5), p95: quantile(drawing, 0.95), perFrame: drawing.length / frames } : null,
    };
  } finally {
    await browser.throttle(1);
    await browser.eval('Module.mapStretch(1)');
    await browser.key('a', 'KeyA', 65, 'a');
  }
}

// Every rate, map on and off, in a Chromium of browsers/ already
// started (its DevTools client installs the frame timer for the pages it
// opens from now on; its profile tells its processes apart).
export async function throttledOrbit(browser, url, { seconds = 5, rates = kRates, sweepRates = [4] } = {}) {
  const { identifier } = await browser.client.Page.addScriptToEvaluateOnNewDocument({ source: kFrameTimer });
  const runs = [];
  try {
    for (const rate of rates) {
      for (const map of [true, false]) {
        runs.push(await orbitRun(browser, url, { rate, map, seconds }));
      }
    }
    for (const rate of sweepRates) {
      runs.push(await orbitRun(browser, url, { rate, map: true, seconds, sweep: true }));
    }
  } finally {
    await browser.client.Page.removeScriptToEvaluateOnNewDocument({ identifier });
  }
  return runs;
}

// The runs as table rows: what, the page's figure.
export function throttledRows(runs) {
  return runs.map((r) => [
    `orbit at ${r.rate}x CPU throttle, map ${r.map ? `on (drawn by the ${r.mapDrawnBy === 'worker' ? 'worker, stretched as much' : 'page\'s main thread'})` : 'off'}` +
      `${r.swept ? `, the compared rule's tolerance dragged through its range (${r.swept.moves} pointer moves, ${r.swept.choices} comparisons made)` : ''}: ` +
      'frames a second; a frame\'s work (median / 95th percentile / worst); of it the page\'s after the display (median / 95th percentile); ' +
      `${r.workerMsPerMap ? 'the worker\'s own time a map, unstretched (median / 95th percentile), and maps drawn a frame; ' : ''}CPU a frame`,
    `${r.fps.toFixed(1)} fps; ${r.frameWorkMs.median.toFixed(2)} / ${r.frameWorkMs.p95.toFixed(2)} / ${r.frameWorkMs.worst.toFixed(1)} ms; ` +
      `${r.pageWorkMs.median.toFixed(2)} / ${r.pageWorkMs.p95.toFixed(2)} ms; ` +
      (r.workerMsPerMap ? `${r.workerMsPerMap.median.toFixed(2)} / ${r.workerMsPerMap.p95.toFixed(2)} ms, ${r.workerMsPerMap.perFrame.toFixed(2)}; ` : '') +
      `renderer ${r.cpuMsPerFrame.renderer.toFixed(2)} ms, GPU process ${r.cpuMsPerFrame.gpu.toFixed(2)} ms`,
  ]);
}

async function main() {
  const args = process.argv.slice(2);
  const o = { seconds: 5 };
  for (let i = 0; i < args.length; i += 2) {
    if (args[i] === '--site') o.site = args[i + 1];
    else if (args[i] === '--seconds') o.seconds = Number(args[i + 1]);
    else if (args[i] === '--rates') o.rates = args[i + 1].split(',').map(Number);
    else if (args[i] === '--sweep-rates') o.sweepRates = args[i + 1].split(',').filter(Boolean).map(Number);
    else throw new Error(`unknown option ${args[i]}`);
  }
  if (!o.site) throw new Error('--site is needed');
  const site = await serveSite(o.site);
  const browser = await launch({}, 'chromium');
  try {
    const rows = throttledRows(await throttledOrbit(browser, site.url, o));
    for (const [what, figure] of rows) process.stdout.write(`${what}  ${figure}\n`);
  } finally {
    await browser.close();
    await site.close();
  }
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  main().catch((error) => {
    process.stderr.write(`throttled_orbit: ${error.message}\n`);
    process.exit(1);
  });
}
