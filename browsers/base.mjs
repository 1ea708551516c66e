// What every engine's adapter shares. An adapter's Browser extends
// EngineBrowser and gives:
//   static launch({ webgl = true, width = 1200, height = 860, deviceScaleFactor })
//                              a fresh profile, one page of width x height
//                              CSS pixels; webgl false: a browser without it;
//                              deviceScaleFactor: started as on a screen of
//                              that many device pixels a CSS pixel (the
//                              engine's densities in engines.json)
//   open(url)                  navigates, resolves once the load event fired
//   eval(expression)           the value of a page script's completion (a
//                              promise awaited), as JSON carries it
//   pointer(events, { interval })
//                              real mouse input: events of { type: 'press' |
//                              'move' | 'release', x, y, button: 'left' |
//                              'middle' | 'right' } at page coordinates (CSS
//                              pixels from the viewport's top-left), sent
//                              without waiting on the page, or interval ms
//                              apart when given
//   touch(type, fingers)       real touch input: type 'start' | 'move' |
//                              'end' | 'cancel', fingers [{ id, x, y }], the
//                              ones that start, move or lift
//   key(key, code, keyCode, text, modifiers)
//                              a key pressed and released (key and code as
//                              KeyboardEvent names them, keyCode the Windows
//                              one, text what it types, '' for none), with
//                              the modifier keys modifiers lists ('Shift',
//                              'Control', 'Alt', 'Meta') held around it
//   screenshot(path, clip)     PNG bytes of the viewport or of clip { x, y,
//                              width, height } in CSS pixels; written to path
//                              when given
//   failRequest(path)          makes requests of that URL path fail until the
//                              returned function is awaited; null when the
//                              engine's automation cannot (the tests' server
//                              does it then)
//   emulate({ width, height, deviceScaleFactor, mobile, touch })
//   throttle(rate)             optional (null where the engine cannot): a
//                              device's viewport, pixel ratio and touch-only
//                              input; the CPU slowed rate times. Screenshots
//                              are in device pixels.
//   close()                    ends every process it started
// and has wholeCssPointer: whether pointer positions reach the page rounded
// to whole CSS pixels, whatever the device pixel ratio, as things stand.
// and pushes { type, text } to this.console for each console entry (type
// 'log' for console.log).
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { readFileSync } from 'node:fs';

// Resolves when pred(value) holds for what poll() resolves to, polling every
// interval ms; rejects with what after timeout ms.
export async function waitFor(poll, pred, { timeout = 10000, interval = 10, what = 'condition' } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await poll();
    if (pred(value)) return value;
    if (Date.now() > end) throw new Error(`timed out after ${timeout} ms waiting for ${what}; last: ${JSON.stringify(value)?.slice(0, 300)}`);
    await new Promise((done) => setTimeout(done, interval));
  }
}

// A browser or driver process in a process group of its own, so that close()
// ends it with everything it started.
export function spawnGroup(file, args, env = process.env) {
  return spawn(file, args, { stdio: ['ignore', 'pipe', 'pipe'], detached: true, env });
}

export async function endGroup(child) {
  if (child && child.exitCode === null && child.signalCode === null) {
    const exited = new Promise((done) => child.once('exit', done));
    try { process.kill(-child.pid, 'SIGKILL'); } catch { /* already gone */ }
    await exited;
  }
}

// The first match of pattern in what child writes (either stream), within
// timeout ms; the streams keep being read afterwards.
export function matchOutput(child, pattern, what, timeout = 30000) {
  return new Promise((done, fail) => {
    let text = '';
    const timer = setTimeout(() => fail(new Error(`${what} did not start: ${text.slice(-2000)}`)), timeout);
    const onData = (chunk) => {
      text += chunk;
      const m = pattern.exec(text);
      if (m) { clearTimeout(timer); done(m); }
    };
    child.stdout.on('data', onData);
    child.stderr.on('data', onData);
    child.on('exit', (code) => { clearTimeout(timer); fail(new Error(`${what} exited (${code}): ${text.slice(-2000)}`)); });
  });
}

// The private displays' settings (driver/xvfb.settings), by name.
function xvfbSettings() {
  const text = readFileSync(new URL('../driver/xvfb.settings', import.meta.url), 'utf8');
  return Object.fromEntries(text.split('\n').filter((l) => /^[a-z]+ /.test(l))
    .map((l) => [l.slice(0, l.indexOf(' ')), l.slice(l.indexOf(' ') + 1)]));
}

// An X server of the browser's own, for an engine that needs a display:
// a window alone on its screen is never covered by another suite's browser
// (a covered WebKitGTK window all but stops drawing, and its input with it).
// The server picks its display number. Resolves to { display, end() }.
// width x height: the screen's size in device pixels, larger than the
// scripts' own for a browser window of any size the suites ask for; the
// depth and the options as everywhere.
export async function privateDisplay({ width = 1600, height = 1200 } = {}) {
  const settings = xvfbSettings();
  const child = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${width}x${height}x${settings.depth}`, ...settings.options.split(' ')],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe'], detached: true });
  const number = await new Promise((done, fail) => {
    let text = '';
    let errors = '';
    const timer = setTimeout(() => fail(new Error(`Xvfb did not start: ${errors}`)), 10000);
    child.stdio[2].on('data', (chunk) => { errors += chunk; });
    child.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) { clearTimeout(timer); done(text.trim()); }
    });
    child.on('error', (error) => { clearTimeout(timer); fail(new Error(`Xvfb did not start: ${error.message}`)); });
    child.on('exit', (code) => { clearTimeout(timer); fail(new Error(`Xvfb exited (${code}): ${errors}`)); });
  });
  child.stdio[2].resume();
  return { display: `:${number}`, end: () => endGroup(child) };
}

// A TCP port free at the moment, for a driver that must be told one.
export function freePort() {
  return new Promise((done, fail) => {
    const server = createServer();
    server.once('error', fail);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });
}

let barriers = 0;

export class EngineBrowser {
  constructor() {
    this.console = [];
    this.wholeCssPointer = false;
  }

  async waitFor(expression, pred = Boolean, options = {}) {
    return waitFor(() => this.eval(expression), pred, { what: expression, ...options });
  }

  // One mouse event, by the DevTools protocol's names of them.
  async mouse(type, x, y, { button = 'left' } = {}) {
    const kinds = { mousePressed: 'press', mouseMoved: 'move', mouseReleased: 'release' };
    await this.pointer([{ type: kinds[type], x, y, button }]);
  }

  // A press at the first point, moves through the others with the button
  // held, a release at the last.
  async drag(points, { button = 'left' } = {}) {
    const [first] = points;
    const last = points[points.length - 1];
    await this.pointer([
      { type: 'move', x: first[0], y: first[1] },
      { type: 'press', x: first[0], y: first[1], button },
      ...points.slice(1).map(([x, y]) => ({ type: 'move', x, y })),
      { type: 'release', x: last[0], y: last[1], button },
    ]);
  }

  // The console entries up to now: a line logged by the page after them
  // comes back through the engine's own channel, so none is still on its way.
  async consoleEntries() {
    const marker = `axisdrag console barrier ${process.pid} ${++barriers}`;
    await this.eval(`console.log(${JSON.stringify(marker)})`);
    await waitFor(() => this.console.findIndex((e) => e.text === marker), (i) => i >= 0,
      { what: 'the console to catch up', timeout: 30000 });
    const at = this.console.findIndex((e) => e.text === marker);
    this.console.splice(at, 1);
    return this.console.slice(0, at);
  }

  failRequest() { return null; }
  emulate() { return null; }
  throttle() { return null; }
}
