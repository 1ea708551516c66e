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
import { rmSync } from 'node:fs';
import { endGroup } from './process.mjs';
import { waitFor } from './wait.mjs';

let barriers = 0;

export class EngineBrowser {
  // child: the browser's (or its driver's) process group; profile: the
  // fresh profile folder; screen: the private display it runs on, if any.
  constructor(child, profile, screen = null) {
    this.console = [];
    this.wholeCssPointer = false;
    this.child = child;
    this.profile = profile;
    this.screen = screen;
  }

  // The browser once connect(browser) has connected to it. When that fails
  // the browser is closed, so that a failed launch leaves no process behind.
  static async connected(browser, connect) {
    try {
      await connect(browser);
      return browser;
    } catch (error) {
      await browser.close();
      throw error;
    }
  }

  // Ends what launch started: the process group, the display, the profile.
  async endStarted() {
    await endGroup(this.child);
    await this.screen?.end();
    rmSync(this.profile, { recursive: true, force: true });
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
