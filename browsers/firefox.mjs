// Firefox (Debian's firefox-esr) driven through WebDriver BiDi, which it
// speaks natively: started on a fresh profile with its remote agent on, one
// page, real input (input.performActions), ended with everything it started.
// Headless Firefox has no WebGL without a GPU, so it runs in a window, on an
// Xvfb of its own.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import WebSocket from 'ws';
import { EngineBrowser } from './base.mjs';
import { matchOutput, spawnGroup } from './process.mjs';
import { privateDisplay } from './xvfb.mjs';
import { keySource, mouseSource, touchSources } from './actions.mjs';

// AXISDRAG_FIREFOX names the browser; otherwise the first of these on PATH.
function findFirefox() {
  if (process.env.AXISDRAG_FIREFOX) return process.env.AXISDRAG_FIREFOX;
  for (const name of ['firefox-esr', 'firefox']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Firefox found: install Debian\'s firefox-esr or set AXISDRAG_FIREFOX');
}

// A profile that starts straight at the page: no first-run pages, updates,
// telemetry or session restore.
// A deviceScaleFactor makes it lay out and paint as on a screen of that
// density (layout.css.devPixelsPerPx), as Chromium's
// --force-device-scale-factor does.
function preferences(webgl, deviceScaleFactor) {
  const prefs = {
    'browser.shell.checkDefaultBrowser': false,
    'browser.startup.homepage_override.mstone': 'ignore',
    'browser.startup.page': 0,
    'browser.aboutwelcome.enabled': false,
    'browser.sessionstore.resume_from_crash': false,
    'datareporting.policy.dataSubmissionEnabled': false,
    'toolkit.telemetry.reportingpolicy.firstRun': false,
    'app.update.disabledForTesting': true,
    'app.normandy.enabled': false,
    'browser.safebrowsing.update.enabled': false,
    'network.captive-portal-service.enabled': false,
    'network.connectivity-service.enabled': false,
    // Frames keep coming in a window nobody looks at.
    'dom.timeout.enable_budget_timer_throttling': false,
    'webgl.disabled': !webgl,
    ...(deviceScaleFactor ? { 'layout.css.devPixelsPerPx': String(deviceScaleFactor) } : {}),
  };
  return Object.entries(prefs).map(([k, v]) => `user_pref(${JSON.stringify(k)}, ${JSON.stringify(v)});\n`).join('');
}

// A BiDi remote value as the plain value JSON would carry.
function plain(value) {
  switch (value.type) {
    case 'undefined': case 'null': return value.type === 'null' ? null : undefined;
    case 'number': return typeof value.value === 'number' ? value.value : Number(value.value);
    case 'string': case 'boolean': return value.value;
    case 'bigint': return BigInt(value.value);
    case 'array': return value.value.map(plain);
    case 'object': return Object.fromEntries(value.value.map(([k, v]) => [typeof k === 'string' ? k : plain(k), plain(v)]));
    default: return value.value === undefined ? {} : value.value;
  }
}

export class Browser extends EngineBrowser {
  static async launch({ webgl = true, width = 1200, height = 860, deviceScaleFactor } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'axisdrag-firefox-'));
    writeFileSync(join(profile, 'user.js'), preferences(webgl, deviceScaleFactor));
    // Room for the window with its frame, in device pixels.
    const ratio = deviceScaleFactor ?? 1;
    const screen = await privateDisplay({
      width: Math.max(1600, Math.ceil(width * ratio) + 400), height: Math.max(1200, Math.ceil(height * ratio) + 400),
    });
    const child = spawnGroup(findFirefox(), [
      '--remote-debugging-port=0', '--profile', profile, '--no-remote', '--new-instance', 'about:blank',
    ], { ...process.env, DISPLAY: screen.display });
    return Browser.connected(new Browser(child, profile, screen), async (browser) => {
      const [, url] = await matchOutput(child, /WebDriver BiDi listening on (ws:\/\/\S+)/, 'Firefox');
      child.stdout.resume();
      child.stderr.resume();
      await browser.connect(`${url}/session`);
      await browser.send('session.new', { capabilities: {} });
      const { contexts } = await browser.send('browsingContext.getTree', {});
      browser.context = contexts[0].context;
      await browser.send('session.subscribe', { events: ['log.entryAdded', 'network.beforeRequestSent'] });
      await browser.send('browsingContext.setViewport', { context: browser.context, viewport: { width, height } });
    });
  }

  constructor(child, profile, screen) {
    super(child, profile, screen);
    this.calls = new Map();
    this.lastId = 0;
    this.blocked = new Set();
  }

  async connect(url) {
    this.socket = new WebSocket(url, { perMessageDeflate: false, maxPayload: 1 << 30 });
    await new Promise((done, fail) => { this.socket.once('open', done); this.socket.once('error', fail); });
    this.socket.on('message', (data) => this.received(JSON.parse(data)));
  }

  received(message) {
    if (message.id !== undefined && this.calls.has(message.id)) {
      const { done, fail, method } = this.calls.get(message.id);
      this.calls.delete(message.id);
      if (message.type === 'error') fail(new Error(`${method}: ${message.error}: ${message.message}`));
      else done(message.result);
    } else if (message.method === 'log.entryAdded') {
      const entry = message.params;
      this.console.push({ type: entry.type === 'console' ? entry.method : entry.level, text: entry.text ?? '' });
    } else if (message.method === 'network.beforeRequestSent' && message.params.isBlocked) {
      this.send('network.failRequest', { request: message.params.request.request }).catch(() => {});
    }
  }

  send(method, params) {
    return new Promise((done, fail) => {
      const id = ++this.lastId;
      this.calls.set(id, { done, fail, method });
      this.socket.send(JSON.stringify({ id, method, params }));
    });
  }

  async close() {
    try { this.socket?.terminate(); } catch { /* already gone */ }
    await this.endStarted();
  }

  async open(url) {
    await this.send('browsingContext.navigate', { context: this.context, url, wait: 'complete' });
  }

  async eval(expression) {
    const result = await this.send('script.evaluate', {
      expression, target: { context: this.context }, awaitPromise: true, resultOwnership: 'none',
    });
    if (result.type === 'exception') throw new Error(`page threw: ${result.exceptionDetails.text}`);
    return plain(result.result);
  }

  async perform(actions) {
    await this.send('input.performActions', { context: this.context, actions });
  }

  async pointer(events, { interval = 0 } = {}) {
    await this.perform([mouseSource(events, { interval })]);
  }

  async touch(type, fingers) {
    await this.perform(touchSources(type, fingers));
  }

  async key(key, code, keyCode, text, modifiers = []) {
    await this.perform([keySource(key, modifiers)]);
  }

  async screenshot(path, clip) {
    const { data } = await this.send('browsingContext.captureScreenshot', {
      context: this.context, origin: 'viewport', format: { type: 'image/png' },
      ...(clip ? { clip: { type: 'box', ...clip } } : {}),
    });
    const bytes = Buffer.from(data, 'base64');
    if (path) writeFileSync(path, bytes);
    return bytes;
  }

  async failRequest(path) {
    const { intercept } = await this.send('network.addIntercept', {
      phases: ['beforeRequestSent'], urlPatterns: [{ type: 'pattern', pathname: path }],
    });
    return async () => { await this.send('network.removeIntercept', { intercept }); };
  }

  // Under the pixel ratio that setViewport sets, Firefox hands the page
  // pointer positions rounded to whole CSS pixels (started at a density it
  // hands them at whole device pixels, fractional CSS ones).
  async emulate({ width, height, deviceScaleFactor = 1 }) {
    await this.send('browsingContext.setViewport', {
      context: this.context, viewport: { width, height }, devicePixelRatio: deviceScaleFactor,
    });
    this.wholeCssPointer = deviceScaleFactor !== 1;
    return true;
  }
}
