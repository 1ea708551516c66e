// What the page says when the program cannot run: no WebGL, no WebAssembly,
// no script, opened as a file. Never a blank window.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { pathToFileURL } from 'node:url';
import { join, resolve } from 'node:path';
import { launch, site, start } from './lib/axisdrag.mjs';

const statusOf = (browser) => browser.eval(`(() => {
  const s = document.getElementById('status');
  return { shown: !s.hidden && s.getBoundingClientRect().width > 200, text: s.textContent,
           failure: axisdragPage.failure, frames: axisdragPage.frames };
})()`);

async function expectMessage(browser, words) {
  const status = await browser.waitFor(`axisdragPage.failure`, Boolean).then(() => statusOf(browser));
  assert.ok(status.shown, 'the message covers the window');
  assert.equal(status.frames, 0);
  for (const word of words) assert.match(status.text, word);
}

let session;
before(async () => { session = await start(); });
after(async () => { await session?.end(); });

// [what fails, the request to fail, the words the message must hold]
const missing = [
  ['the WebAssembly', 'axisdrag.wasm', [/WebAssembly/, /axisdrag\.wasm/, /scripts\/web --build/]],
  ['the program\'s script', 'axisdrag.js', [/axisdrag\.js/, /could not be loaded/]],
];

for (const [what, file, words] of missing) {
  test(`a page whose ${what} does not load says so`, async () => {
    const { browser } = session;
    const restore = await session.failRequest(`/${file}`);
    try {
      await browser.open(session.url);
      await expectMessage(browser, words);
    } finally {
      await restore();
    }
  });
}

test('a page opened as a file says to serve it', async () => {
  const { browser } = session;
  await browser.open(pathToFileURL(join(resolve(site()), 'index.html')).href);
  await expectMessage(browser, [/file:\/\//, /scripts\/web/]);
});

test('a browser without WebGL says so', async () => {
  const browser = await launch({ webgl: false });
  try {
    await browser.open(session.url);
    await expectMessage(browser, [/WebGL/]);
  } finally {
    await browser.close();
  }
});
