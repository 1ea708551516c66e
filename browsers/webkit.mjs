// WebKitGTK (Debian's webkit2gtk-driver) driven through classic WebDriver:
// WebKitWebDriver started on a free port, a session of its MiniBrowser on a
// fresh profile, real input (POST /actions), ended with everything it
// started. MiniBrowser is a GTK window: it runs on an Xvfb of its own. Classic WebDriver can neither fail a
// request nor read the console: the tests' server fails requests, and the
// console is what a tap on the page's console.log, put in once the page has
// loaded, was given (MiniBrowser writes no console out under automation).
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { EngineBrowser } from './base.mjs';
import { freePort } from './ports.mjs';
import { spawnGroup } from './process.mjs';
import { waitFor } from './wait.mjs';
import { privateDisplay } from './xvfb.mjs';
import { keySource, mouseSource, touchSources } from './actions.mjs';
import { cropPng } from './png.mjs';

function findDriver() {
  if (process.env.AXISDRAG_WEBKITWEBDRIVER) return process.env.AXISDRAG_WEBKITWEBDRIVER;
  try {
    return execFileSync('sh', ['-c', 'command -v WebKitWebDriver'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('no WebKitWebDriver found: install Debian\'s webkit2gtk-driver or set AXISDRAG_WEBKITWEBDRIVER');
  }
}

// The MiniBrowser of the WebKitGTK the driver belongs to.
function findMiniBrowser() {
  if (process.env.AXISDRAG_MINIBROWSER) return process.env.AXISDRAG_MINIBROWSER;
  const found = ['4.1', '4.0', '6.0'].map((v) => `/usr/lib/x86_64-linux-gnu/webkit2gtk-${v}/MiniBrowser`)
    .find((path) => existsSync(path));
  if (!found) throw new Error('no MiniBrowser found: install Debian\'s webkit2gtk-driver or set AXISDRAG_MINIBROWSER');
  return found;
}

export class Browser extends EngineBrowser {
  // A deviceScaleFactor, a whole number, is GTK's window scale (GDK_SCALE):
  // a screen of that many device pixels a CSS pixel.
  static async launch({ webgl = true, width = 1200, height = 860, deviceScaleFactor } = {}) {
    const ratio = deviceScaleFactor ?? 1;
    if (!Number.isInteger(ratio)) throw new Error(`WebKitGTK scales its windows by whole numbers only, not ${ratio}`);
    const profile = mkdtempSync(join(tmpdir(), 'axisdrag-webkit-'));
    const port = await freePort();
    const screen = await privateDisplay({
      width: Math.max(1600, width * ratio + 400), height: Math.max(1200, height * ratio + 400),
    });
    const child = spawnGroup(findDriver(), [`--port=${port}`, '--host=127.0.0.1'], {
      ...process.env, DISPLAY: screen.display, XDG_DATA_HOME: profile, XDG_CACHE_HOME: profile, XDG_CONFIG_HOME: profile,
      GDK_SCALE: String(ratio),
    });
    return Browser.connected(new Browser(child, profile, screen, `http://127.0.0.1:${port}`), async (browser) => {
      await waitFor(() => browser.call('GET', '/status').then((v) => v.ready, () => false), Boolean,
        { what: 'WebKitWebDriver to listen', timeout: 30000, interval: 50 });
      const args = ['--automation', `--enable-webgl=${webgl}`];
      const { sessionId } = await browser.call('POST', '/session', {
        capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: findMiniBrowser(), args } } },
      });
      browser.session = `/session/${sessionId}`;
      browser.ratio = ratio;
      await browser.resize(width, height);
    });
  }

  constructor(child, profile, screen, base) {
    super(child, profile, screen);
    // Classic WebDriver's actions take whole CSS pixels only.
    this.wholeCssPointer = true;
    this.base = base;
  }

  // The viewport made width x height CSS pixels: the window's frame takes
  // its share.
  async resize(width, height) {
    await this.call('POST', `${this.session}/window/rect`, { x: 0, y: 0, width, height });
    const inner = await this.eval('[innerWidth, innerHeight]');
    await this.call('POST', `${this.session}/window/rect`,
      { width: 2 * width - inner[0], height: 2 * height - inner[1] });
  }

  // Only the viewport's size: neither the pixel ratio the browser was
  // started with nor touch (its WebDriver makes mouse events of touch).
  async emulate({ width, height, deviceScaleFactor = 1, touch = false }) {
    if (deviceScaleFactor !== this.ratio || touch) return null;
    await this.resize(width, height);
    return true;
  }

  // What console.log was given since the tap went in, taken out of the page.
  async consoleEntries() {
    const lines = await this.eval('window.axisdragConsoleTap ? axisdragConsoleTap.splice(0) : []');
    this.console.push(...lines.map((text) => ({ type: 'log', text })));
    return this.console.slice();
  }

  // One WebDriver command; its value, or an error naming the command.
  async call(method, path, body) {
    const response = await fetch(this.base + path, {
      method, headers: { 'content-type': 'application/json; charset=utf-8' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (!response.ok || value?.error) throw new Error(`${method} ${path}: ${value?.error}: ${value?.message}`);
    return value;
  }

  async close() {
    if (this.session) {
      try { await this.call('DELETE', this.session); } catch { /* already gone */ }
    }
    await this.endStarted();
  }

  // Once loaded, the page's console.log is tapped: what it is given is kept
  // for consoleEntries() as well as logged.
  async open(url) {
    await this.call('POST', `${this.session}/url`, { url });
    this.console.length = 0;
    await this.eval(`(() => { const tap = window.axisdragConsoleTap = []; const log = console.log;
      console.log = (...args) => { tap.push(args.map(String).join(' ')); log.apply(console, args); }; })()`);
  }

  // The completion value of the expression as a script, as the other
  // engines' evaluation gives it: through an indirect eval, in the page's
  // global scope.
  async eval(expression) {
    const outcome = await this.call('POST', `${this.session}/execute/async`, {
      script: `const done = arguments[1];
        Promise.resolve().then(() => (0, eval)(arguments[0]))
          .then((v) => done({ json: v === undefined ? undefined : JSON.stringify(v) }),
                (e) => done({ error: String(e && e.stack || e) }));`,
      args: [expression],
    });
    if (outcome.error) throw new Error(`page threw: ${outcome.error}`);
    return outcome.json === undefined || outcome.json === null ? undefined : JSON.parse(outcome.json);
  }

  async perform(actions) {
    await this.call('POST', `${this.session}/actions`, { actions });
  }

  // Classic WebDriver takes whole CSS pixels only.
  async pointer(events, { interval = 0 } = {}) {
    await this.perform([mouseSource(events, { interval, round: true })]);
  }

  async touch(type, fingers) {
    await this.perform(touchSources(type, fingers, { round: true }));
  }

  async key(key, code, keyCode, text, modifiers = []) {
    await this.perform([keySource(key, modifiers)]);
  }

  async screenshot(path, clip) {
    let bytes = Buffer.from(await this.call('GET', `${this.session}/screenshot`), 'base64');
    if (clip) bytes = cropPng(bytes, clip);
    if (path) writeFileSync(path, bytes);
    return bytes;
  }
}
