// Headless Chromium driven through the DevTools protocol: started on a fresh
// profile, one page, real input events (Input.dispatch*), ended with
// everything it started.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import CDP from 'chrome-remote-interface';
import { EngineBrowser } from './base.mjs';
import { matchOutput, spawnGroup } from './process.mjs';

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

const kMasks = { left: 1, right: 2, middle: 4 };
// The DevTools protocol's modifier bits, and each modifier as a key.
const kModifiers = {
  Alt: { bit: 1, key: { key: 'Alt', code: 'AltLeft', windowsVirtualKeyCode: 18 } },
  Control: { bit: 2, key: { key: 'Control', code: 'ControlLeft', windowsVirtualKeyCode: 17 } },
  Meta: { bit: 4, key: { key: 'Meta', code: 'MetaLeft', windowsVirtualKeyCode: 91 } },
  Shift: { bit: 8, key: { key: 'Shift', code: 'ShiftLeft', windowsVirtualKeyCode: 16 } },
};
const kTouchTypes = { start: 'touchStart', move: 'touchMove', end: 'touchEnd', cancel: 'touchCancel' };

export class Browser extends EngineBrowser {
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
    const child = spawnGroup(findChromium(), args, env);
    return Browser.connected(new Browser(child, profile), async (browser) => {
      const [, port] = await matchOutput(child, /DevTools listening on ws:\/\/[^:]+:(\d+)\//, 'Chromium');
      browser.port = Number(port);
      const targets = await CDP.List({ host: '127.0.0.1', port: browser.port });
      const page = targets.find((t) => t.type === 'page');
      browser.client = await CDP({ host: '127.0.0.1', port: browser.port, target: page.id });
      const { Page, Runtime, Log } = browser.client;
      Runtime.consoleAPICalled((event) => {
        browser.console.push({ type: event.type, text: event.args.map((a) => a.value ?? a.description ?? '').join(' ') });
      });
      Log.entryAdded(({ entry }) => browser.console.push({ type: entry.level, text: entry.text }));
      await Promise.all([Page.enable(), Runtime.enable(), Log.enable()]);
    });
  }

  constructor(child, profile) {
    super(child, profile);
    this.held = 0;
  }

  async close() {
    try { await this.client?.close(); } catch { /* already gone */ }
    await this.endStarted();
  }

  async open(url) {
    const { Page } = this.client;
    const loaded = Page.loadEventFired();
    await Page.navigate({ url });
    await loaded;
  }

  async eval(expression) {
    const { result, exceptionDetails } = await this.client.Runtime.evaluate({
      expression, returnByValue: true, awaitPromise: true,
    });
    if (exceptionDetails) throw new Error(`page threw: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  async pointer(events, { interval = 0 } = {}) {
    const sent = [];
    for (const { type, x, y, button } of events) {
      let params;
      if (type === 'press') {
        this.held |= kMasks[button];
        params = { type: 'mousePressed', button, buttons: this.held, clickCount: 1 };
      } else if (type === 'release') {
        this.held &= ~kMasks[button];
        params = { type: 'mouseReleased', button, buttons: this.held, clickCount: 1 };
      } else {
        // The button a move names is the lowest one held, as a mouse's are.
        const lowest = ['left', 'middle', 'right'].find((b) => this.held & kMasks[b]);
        params = { type: 'mouseMoved', button: lowest ?? 'none', buttons: this.held };
      }
      sent.push(this.client.Input.dispatchMouseEvent({ ...params, x, y }));
      if (interval > 0) await new Promise((done) => setTimeout(done, interval));
    }
    await Promise.all(sent);
  }

  // The DevTools protocol takes the fingers on the screen at a start or a
  // move, and the ones that lift at an end.
  async touch(type, fingers) {
    this.fingers ??= new Map();
    if (type === 'start' || type === 'move') {
      for (const f of fingers) this.fingers.set(f.id, f);
    } else {
      for (const f of fingers) this.fingers.delete(f.id);
    }
    const listed = type === 'end' ? fingers : [...this.fingers.values()];
    await this.client.Input.dispatchTouchEvent({
      type: kTouchTypes[type], touchPoints: type === 'cancel' ? [] : listed.map(({ id, x, y }) => ({ id, x, y })),
    });
  }

  // Modifiers are pressed as keys of their own around the key, and named in
  // each event's modifiers, as a keyboard's come.
  async key(key, code, keyCode, text, modifiers = []) {
    const { Input } = this.client;
    let held = 0;
    for (const m of modifiers) {
      held |= kModifiers[m].bit;
      await Input.dispatchKeyEvent({ type: 'rawKeyDown', modifiers: held, ...kModifiers[m].key });
    }
    await Input.dispatchKeyEvent({ type: text ? 'keyDown' : 'rawKeyDown', key, code, windowsVirtualKeyCode: keyCode, text, modifiers: held });
    await Input.dispatchKeyEvent({ type: 'keyUp', key, code, windowsVirtualKeyCode: keyCode, modifiers: held });
    for (const m of [...modifiers].reverse()) {
      held &= ~kModifiers[m].bit;
      await Input.dispatchKeyEvent({ type: 'keyUp', modifiers: held, ...kModifiers[m].key });
    }
  }

  // The protocol's clip is in the document's CSS pixels: a clip from the
  // viewport's top-left is moved by the page's scroll.
  async screenshot(path, clip) {
    const [scrollX, scrollY] = clip ? await this.eval('[window.scrollX, window.scrollY]') : [0, 0];
    const { data } = await this.client.Page.captureScreenshot({ format: 'png',
      ...(clip ? { clip: { ...clip, x: clip.x + scrollX, y: clip.y + scrollY, scale: 1 } } : {}) });
    const bytes = Buffer.from(data, 'base64');
    if (path) writeFileSync(path, bytes);
    return bytes;
  }

  async failRequest(path) {
    const { Fetch } = this.client;
    const failing = Fetch.requestPaused(({ requestId }) => Fetch.failRequest({ requestId, errorReason: 'ConnectionRefused' }));
    await Fetch.enable({ patterns: [{ urlPattern: `*${path}` }] });
    return async () => {
      failing();
      await Fetch.disable();
    };
  }

  async emulate({ width, height, deviceScaleFactor = 1, mobile = false, touch = false }) {
    const { Emulation } = this.client;
    await Emulation.setDeviceMetricsOverride({ width, height, deviceScaleFactor, mobile });
    await Emulation.setTouchEmulationEnabled({ enabled: touch, maxTouchPoints: touch ? 5 : 1 });
    return true;
  }

  async throttle(rate) {
    await this.client.Emulation.setCPUThrottlingRate({ rate });
    return true;
  }
}
