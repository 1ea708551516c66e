// The browser tests' environment and session: the settings scripts/test
// gives, the built page served, one browser, and the page opened with its
// first frame drawn.
import { pathToFileURL } from 'node:url';
import { serveSite } from '../../../web/serve.mjs';
import { engine, launch } from '../../../browsers/index.mjs';
import { waitFor } from '../../../browsers/wait.mjs';
import { kWindowSize } from '../../../model/facts.mjs';

function setting(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: run the browser tests through scripts/test`);
  return value;
}

export const site = () => setting('AXISDRAG_SITE');
export const program = () => setting('AXISDRAG_PROGRAM');
export const oracle = () => setting('AXISDRAG_ORACLE');
// The page made one file (axisdrag.html), when the suite runs on it instead
// of the served site: it is opened from disk, as a file:// URL.
export const singleFile = () => process.env.AXISDRAG_SINGLE_FILE || null;

// The engine the suite runs in, as browsers/engines.json describes it.
export { engine, launch };

// The served page and one browser, for a suite; end() stops both.
// failRequest(path) makes the page's requests of a URL path fail until the
// function it resolves to is awaited: through the engine's automation where
// it can, at the server otherwise.
export async function start(options = {}) {
  const served = await serveSite(site());
  const { name, display } = engine();
  const browser = await launch(options);
  if (display) process.stderr.write(`${name} runs in a window, on an Xvfb of its own (${browser.screen.display}): WebGL needs a window here\n`);
  return {
    url: singleFile() ? pathToFileURL(singleFile()).href : served.url,
    browser,
    async failRequest(path) {
      const undo = await browser.failRequest(path);
      if (undo) return undo;
      const restore = served.fail(path);
      return async () => restore();
    },
    async end() {
      await browser.close();
      await served.close();
    },
  };
}

// The program's window in the page: its top-left corner (x, y, CSS pixels
// from the viewport's), CSS pixels a window pixel (scale), device pixels a
// CSS pixel (ratio) and the browser's wholeCssPointer.
const kWindowExpression = `(() => {
  const r = document.getElementById('canvas').getBoundingClientRect();
  return { x: r.left, y: r.top, scale: r.width / ${kWindowSize}, ratio: devicePixelRatio };
})()`;

// Opens the page afresh and waits for the program's first frame; resolves to
// the program's window in the page.
export async function openProgram(browser, url) {
  browser.console.length = 0;
  await browser.open(url);
  await browser.waitFor('window.axisdragPage && (axisdragPage.frames > 0 || axisdragPage.failure)', Boolean, { timeout: 30000 });
  const failure = await browser.eval('axisdragPage.failure');
  if (failure) throw new Error(`the page failed: ${failure}`);
  return { ...(await browser.eval(kWindowExpression)), wholeCss: browser.wholeCssPointer };
}

// Resolves after the page's next n animation frames.
export async function frames(browser, n = 2) {
  await browser.eval(`new Promise((done) => { let left = ${n};
    const tick = () => (--left > 0 ? requestAnimationFrame(tick) : done());
    requestAnimationFrame(tick); })`);
}

// Resolves to the expression's value once pred holds for it, across a
// reload of the page: while the page is between documents, the expression
// counts as null.
export async function waitAcrossReload(browser, expression, pred = Boolean, options = {}) {
  return waitFor(() => browser.eval(expression).catch(() => null), pred, { what: expression, timeout: 30000, ...options });
}
