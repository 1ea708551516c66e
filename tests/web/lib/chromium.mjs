// Headless Chromium driven through the DevTools protocol: started on a fresh
// profile, one page, real input events, ended with everything it started.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import CDP from 'chrome-remote-interface';

// AXISDRAG_CHROMIUM names the browser; otherwise the first of these on PATH.
export function findChromium() {
  if (process.env.AXISDRAG_CHROMIUM) return process.env.AXISDRAG_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium found: install Debian\'s chromium or set AXISDRAG_CHROMIUM');
}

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

export class Browser {
  // Options: webgl (false starts Chromium with no WebGL at all), width and
  // height of the window, deviceScaleFactor (device pixels a CSS pixel, as
  // on a screen of that density or at that browser zoom; emulateDevice
  // paints what lies between CSS pixels, and fractional densities, a device
  // pixel off from where such a screen has it).
  static async launch({ webgl = true, width = 1200, height = 860, deviceScaleFactor } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'axisdrag-chromium-'));
    const args = [
      '--headless=new', '--no-first-run', '--no-default-browser-check',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-quic', '--disable-extensions', '--disable-default-apps', '--mute-audio',
      // Frames keep coming in a page nobody looks at.
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
      '--disable-backgrounding-occluded-windows',
      `--user-data-dir=${profile}`, `--window-size=${width},${height}`,
      '--remote-debugging-port=0',
    ];
    if (deviceScaleFactor) args.push(`--force-device-scale-factor=${deviceScaleFactor}`);
    // WebGL without a GPU comes from SwiftShader, software rendering.
    args.push(...(webgl ? ['--use-angle=swiftshader', '--enable-unsafe-swiftshader']
                        : ['--disable-webgl', '--disable-3d-apis']));
    // Chromium refuses to start as root with its sandbox on.
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    args.push('about:blank');
    // Headless, it needs no X server, and one that DISPLAY names but that is
    // gone would cost it its WebGL.
    const env = { ...process.env };
    delete env.DISPLAY;
    const child = spawn(findChromium(), args, { stdio: ['ignore', 'ignore', 'pipe'], detached: true, env });
    const browser = new Browser(child, profile);
    try {
      browser.port = await new Promise((done, fail) => {
        let text = '';
        const timer = setTimeout(() => fail(new Error(`Chromium did not start: ${text}`)), 30000);
        child.stderr.on('data', (chunk) => {
          text += chunk;
          const m = /DevTools listening on ws:\/\/[^:]+:(\d+)\//.exec(text);
          if (m) { clearTimeout(timer); done(Number(m[1])); }
        });
        child.on('exit', (code) => { clearTimeout(timer); fail(new Error(`Chromium exited (${code}): ${text}`)); });
      });
      child.stderr.resume();
      const targets = await CDP.List({ host: '127.0.0.1', port: browser.port });
      const page = targets.find((t) => t.type === 'page');
      browser.client = await CDP({ host: '127.0.0.1', port: browser.port, target: page.id });
      const { Page, Runtime, Log } = browser.client;
      browser.console = [];
      Runtime.consoleAPICalled((event) => {
        browser.console.push({ type: event.type, text: event.args.map((a) => a.value ?? a.description ?? '').join(' ') });
      });
      Log.entryAdded(({ entry }) => browser.console.push({ type: entry.level, text: entry.text }));
      await Promise.all([Page.enable(), Runtime.enable(), Log.enable()]);
      return browser;
    } catch (error) {
      await browser.close();
      throw error;
    }
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
  }

  async close() {
    try { await this.client?.close(); } catch { /* already gone */ }
    if (this.child.exitCode === null) {
      const exited = new Promise((done) => this.child.once('exit', done));
      try { process.kill(-this.child.pid, 'SIGKILL'); } catch { /* already gone */ }
      await exited;
    }
    rmSync(this.profile, { recursive: true, force: true });
  }

  // Navigates and resolves once the load event fired.
  async open(url) {
    const { Page } = this.client;
    const loaded = Page.loadEventFired();
    await Page.navigate({ url });
    await loaded;
  }

  // The value of a page expression (awaited when it is a promise).
  async eval(expression) {
    const { result, exceptionDetails } = await this.client.Runtime.evaluate({
      expression, returnByValue: true, awaitPromise: true,
    });
    if (exceptionDetails) throw new Error(`page threw: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  async waitFor(expression, pred = Boolean, options = {}) {
    return waitFor(() => this.eval(expression), pred, { what: expression, ...options });
  }

  // Mouse events at page coordinates (CSS pixels from the viewport's top-left).
  async mouse(type, x, y, { button = 'left', buttons = 1, clickCount = 1 } = {}) {
    await this.client.Input.dispatchMouseEvent({ type, x, y, button, buttons, clickCount });
  }

  // A press at the first point, moves through the others with the button
  // held, a release at the last.
  async drag(points, { button = 'left' } = {}) {
    const mask = { left: 1, right: 2, middle: 4 }[button];
    const [first] = points;
    await this.mouse('mouseMoved', first[0], first[1], { button: 'none', buttons: 0 });
    await this.mouse('mousePressed', first[0], first[1], { button, buttons: mask });
    for (const [x, y] of points.slice(1)) {
      await this.mouse('mouseMoved', x, y, { button, buttons: mask });
    }
    const last = points[points.length - 1];
    await this.mouse('mouseReleased', last[0], last[1], { button, buttons: 0 });
  }

  // A key pressed and released, as a keyboard sends it.
  async key(key, code, keyCode, text) {
    const { Input } = this.client;
    await Input.dispatchKeyEvent({ type: text ? 'keyDown' : 'rawKeyDown', key, code, windowsVirtualKeyCode: keyCode, text });
    await Input.dispatchKeyEvent({ type: 'keyUp', key, code, windowsVirtualKeyCode: keyCode });
  }

  // Touch events at page coordinates (CSS pixels): type is touchStart,
  // touchMove, touchEnd or touchCancel; points are the fingers down after
  // it ({ x, y, id }), a finger left out is lifted (empty for touchEnd and
  // touchCancel). Needs emulateDevice({ touch: true }).
  async touch(type, points = []) {
    await this.client.Input.dispatchTouchEvent({
      type, touchPoints: points.map(({ x, y, id }) => ({ x, y, id, radiusX: 1, radiusY: 1, force: 1 })),
    });
  }

  // The page shown as on a device: viewport width and height in CSS pixels,
  // device pixels a CSS pixel, a mobile browser's viewport, touch input.
  async emulateDevice({ width, height, deviceScaleFactor = 1, mobile = false, touch = false }) {
    const { Emulation } = this.client;
    await Emulation.setDeviceMetricsOverride({ width, height, deviceScaleFactor, mobile });
    await Emulation.setTouchEmulationEnabled({ enabled: touch, maxTouchPoints: touch ? 5 : 1 });
  }

  async screenshot(path, clip) {
    const { data } = await this.client.Page.captureScreenshot({ format: 'png', ...(clip ? { clip: { ...clip, scale: 1 } } : {}) });
    const bytes = Buffer.from(data, 'base64');
    if (path) writeFileSync(path, bytes);
    return bytes;
  }
}
