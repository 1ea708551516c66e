// A long session: every block reaches the console, the report element keeps
// the newest blocks whole, says how many it dropped, and shows the newest.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { consoleLines, drag, openProgram, play, reportText, start } from './lib/axisdrag.mjs';

let session;
before(async () => { session = await start(); });
after(async () => { await session?.end(); });

test('a flood of drag steps loses no block and keeps the report bounded', async () => {
  const { browser } = session;
  const origin = await openProgram(browser, session.url);
  const kept = Number(await browser.eval("document.getElementById('kept').textContent"));
  const steps = kept * 3 + 17;
  // Up and down by 8 pixels from the press: the first move only sets the
  // reference, every later one is a step.
  const points = Array.from({ length: steps + 2 }, (_, i) => [100, i % 2 ? 108 : 100]);
  await play(browser, origin, drag(points));
  // WebKitGTK's automation takes some 40 ms a move here: the flood takes it
  // two minutes or more.
  await browser.waitFor('axisdragPage.blocksPrinted', (n) => n === steps, { timeout: 250000, interval: 100 });
  const text = await reportText(browser);
  const page = await browser.eval(`(() => { const r = document.getElementById('report');
    return { dropped: axisdragPage.blocksDropped, note: document.getElementById('dropped').textContent,
             atBottom: r.scrollTop + r.clientHeight >= r.scrollHeight - 4 }; })()`);

  const lines = await consoleLines(browser);
  assert.equal(lines.length, steps * 17, 'lines in the browser\'s console');
  // Every block's opening and closing line, the third of the element's.
  const stars = text.split('\n')[2];
  assert.equal(lines.filter((l) => l === stars).length, steps * 2);
  // The element holds the newest blocks, whole, as printed.
  const all = lines.join('\n') + '\n';
  assert.equal(page.dropped, steps - kept);
  assert.ok(all.endsWith(text), 'the report is the end of standard output');
  assert.equal(text.split('\n').length - 1, kept * 17);
  assert.match(page.note, new RegExp(`${steps - kept} older blocks dropped of ${steps} printed`));
  assert.ok(page.atBottom, 'scrolled to the newest block');
});
