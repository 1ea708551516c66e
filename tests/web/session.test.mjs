// Sessions on the page: one recorded on the page from real input replays
// natively (build/axisdrag-replay) to the page's whole report, byte for
// byte; the sessions recorded natively with real X input replay on the page
// to axisdrag-replay's report; and every bad session of
// tests/sessions/bad/ gets the page's verdict in the native side's words,
// the page left as it was.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import {
  click, consoleLines, drag, frames, openProgram, oracle, play, program, reportText, seeded, start, waitAcrossReload,
} from './lib/axisdrag.mjs';

const run = promisify(execFile);
const sessions = join(dirname(fileURLToPath(import.meta.url)), '..', 'sessions');
const replayTool = () => join(dirname(program()), 'axisdrag-replay');

let session;
let dir;
before(async () => {
  session = await start();
  dir = mkdtempSync(join(tmpdir(), 'axisdrag-session-'));
});
after(async () => {
  await session?.end();
  if (dir) rmSync(dir, { recursive: true, force: true });
});

// axisdrag-replay's report of a session file, and its exit status and
// standard error.
async function nativeReplay(file) {
  try {
    // On a private Xvfb of its own: DISPLAY unset.
    const env = { ...process.env };
    delete env.DISPLAY;
    const { stdout } = await run(replayTool(), ['--quiet', file], { env, maxBuffer: 1 << 26 });
    return { status: 0, stdout, stderr: '' };
  } catch (error) {
    return { status: error.code, stdout: error.stdout, stderr: error.stderr };
  }
}

// The page's whole standard output since the console was last cleared.
async function pageOutput(browser) {
  const lines = await consoleLines(browser);
  return lines.map((line) => `${line}\n`).join('');
}

// The expression, for the page, of a Uint8Array of those bytes.
const bytesFor = (bytes) => `Uint8Array.from(atob(${JSON.stringify(Buffer.from(bytes).toString('base64'))}), (c) => c.charCodeAt(0))`;

// Drops a file named name on the page, as a file manager's drag and drop
// hands it over, its bytes those the expression gives in the page.
async function dropFile(browser, name, bytes) {
  await browser.eval(`(() => {
    const bytes = ${bytes};
    const transfer = new DataTransfer();
    transfer.items.add(new File([bytes], ${JSON.stringify(name)}));
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  })()`);
}

// Points from (x, y) in count steps of (dx, dy).
const steps = (x, y, dx, dy, count) => Array.from({ length: count + 1 }, (_, i) => [x + i * dx, y + i * dy]);

test('a session recorded on the page replays natively to the page\'s whole report', async () => {
  const { browser } = session;
  const view = await openProgram(browser, session.url);
  await play(browser, view, drag(steps(60, 200, 7, -6, 12)));
  await click(browser, view);
  await browser.key('a', 'KeyA', 65, 'a');
  await browser.waitFor('Module._axisdragOrbitStepsTaken()', (n) => n >= 30, { timeout: 20000 });
  await play(browser, view, drag(steps(200, 60, -6, 8, 12)));
  await browser.key('Escape', 'Escape', 27, '\u001b');
  await browser.waitFor('Module._axisdragOrbiting()', (v) => v === 0);
  // A step without a drag: through -100000 and the window's centre.
  await browser.eval("document.getElementById('direction').focus()");
  await browser.key('Enter', 'Enter', 13, '\r');
  await browser.waitFor('axisdragPage.stepsSent', (n) => n === 1);
  await frames(browser, 2);
  const text = await browser.eval('axisdragPage.session()');
  const output = await pageOutput(browser);
  const lines = text.trimEnd().split('\n');
  assert.equal(lines[0], '{"format":"axisdrag-session","version":1,"window":[250,250]}');
  const types = new Set(lines.slice(1).map((line) => JSON.parse(line).type));
  assert.deepEqual([...types].sort(), ['key', 'move', 'orbit', 'press', 'release']);
  assert.ok(lines.some((line) => line.endsWith('"type":"move","x":-100000,"y":-100000}')), 'the step passes through -100000');
  assert.ok(output.includes('Action= '), 'the page printed blocks');

  const file = join(dir, 'page.jsonl');
  writeFileSync(file, text);
  const native = await nativeReplay(file);
  assert.equal(native.status, 0, native.stderr);
  assert.equal(native.stdout, output, 'axisdrag-replay\'s report is the page\'s');
});

const good = readdirSync(join(sessions, 'good')).filter((name) => name.endsWith('.jsonl')).sort();

for (const paced of [false, true]) {
  test(`the sessions recorded natively replay on the page${paced ? ' at their pace' : ''} to axisdrag-replay's report`, async () => {
    const { browser } = session;
    let blocks = 0;
    for (const name of paced ? good.slice(0, 1) : good) {
      const file = join(sessions, 'good', name);
      const native = await nativeReplay(file);
      assert.equal(native.status, 0, native.stderr);
      await openProgram(browser, session.url);
      await browser.eval(`document.getElementById('replay-paced').checked = ${paced}`);
      await dropFile(browser, name, bytesFor(readFileSync(file)));
      await waitAcrossReload(browser, 'axisdragPage.replayed', (n) => n === name);
      // The report element holds the page's whole standard output: no
      // block was dropped of so few.
      assert.equal(await reportText(browser), native.stdout, name);
      assert.equal(await browser.eval('axisdragPage.blocksDropped'), 0);
      blocks += (native.stdout.match(/^Action= /gm) ?? []).length;
      assert.match(await browser.eval('axisdragPage.statusLine'), new RegExp(`^Replayed ${name.replace('.', '\\.')}: \\d+ events`));
    }
    assert.ok(blocks > 0, 'the sessions replayed print blocks');
  });
}

// tests/sessions/bad/expected.txt: "FILE:LINE: what is wrong" a line.
const bad = readFileSync(join(sessions, 'bad', 'expected.txt'), 'utf8').split('\n')
  .filter((line) => line && !line.startsWith('#'))
  .map((line) => [line.slice(0, line.indexOf(':')), line]);

// A file just over the largest size, of whole event lines, and the line
// its 10 000 001st byte lies on, counted here.
function tooLarge() {
  const header = '{"format":"axisdrag-session","version":1,"window":[250,250]}\n';
  const event = '{"t":0,"type":"move","x":12,"y":34}\n';
  const count = Math.ceil((10000001 - header.length) / event.length);
  const text = header + event.repeat(count);
  const line = text.slice(0, 10000000).split('\n').length;
  const bytes = `new TextEncoder().encode(${JSON.stringify(header)} + ${JSON.stringify(event)}.repeat(${count}))`;
  return { bytes, expected: `too-large.jsonl:${line}: the file passes 10000000 bytes` };
}

test('every bad session gets the native side\'s verdict in its words, the page left as it was', async () => {
  const { browser } = session;
  const view = await openProgram(browser, session.url);
  await play(browser, view, drag(steps(60, 200, 7, -6, 6)));
  await frames(browser, 2);
  const before = await browser.eval("window.axisdragStayed = true; document.getElementById('report').textContent");
  const cases = [...bad.map(([name, expected]) => ({ name, expected, bytes: bytesFor(readFileSync(join(sessions, 'bad', name))) })),
    { name: 'too-large.jsonl', ...tooLarge() }];
  for (const { name, expected, bytes } of cases) {
    await browser.eval("axisdragPage.statusLine = ''");
    await dropFile(browser, name, bytes);
    const said = await browser.waitFor('axisdragPage.statusLine', Boolean, { timeout: 30000 });
    assert.equal(said, expected, name);
  }
  await frames(browser, 2);
  assert.equal(await browser.eval('window.axisdragStayed === true && !axisdragPage.replaying'), true, 'no reload');
  assert.equal(await browser.eval("document.getElementById('report').textContent"), before, 'the report');
});

// Files made from the good and bad sessions by a few random edits each
// (bytes dropped, changed or put in, JSON's own tokens among them, lines
// joined), seeded: the native reader's verdict on each, by the oracle, and
// the page's, in its status line, for every file the native reader refuses.
const kMutants = 400;
const kTokens = ['{', '}', '[', ']', ',', ':', '"', '\\', '\\ud800', '1e400', '-0', '1.0', '18446744073709551616',
  '\n', '\r', '\u00ff', '\u20ac', 'null', ' ', '"t"', '"type"', '"key"', '"x"', '\x00', '\xef\xbb\xbf', '"move"'];

function mutants(seed) {
  const random = seeded(seed);
  const pick = (list) => list[Math.floor(random() * list.length)];
  const sources = [...good.map((name) => join(sessions, 'good', name)), ...bad.map(([name]) => join(sessions, 'bad', name))]
    .map((file) => readFileSync(file));
  return Array.from({ length: kMutants }, () => {
    let bytes = Buffer.from(pick(sources));
    for (let edits = 1 + Math.floor(random() * 4); edits > 0; --edits) {
      const at = Math.floor(random() * (bytes.length + 1));
      const kind = random();
      if (kind < 0.3) bytes = Buffer.concat([bytes.subarray(0, at), bytes.subarray(at + 1)]);
      else if (kind < 0.6) bytes = Buffer.concat([bytes.subarray(0, at), Buffer.from(pick(kTokens), 'latin1'), bytes.subarray(at)]);
      else if (kind < 0.8 && bytes.length > 0) bytes[Math.min(at, bytes.length - 1)] = Math.floor(random() * 256);
      else bytes = Buffer.concat([bytes, pick(sources).subarray(Math.floor(random() * 60))]);
    }
    return bytes;
  });
}

test('files edited at random get the same verdict in the same words on both sides', async (t) => {
  const { browser } = session;
  const files = mutants(20270104).map((bytes, i) => {
    const file = join(dir, `mutant-${i}.jsonl`);
    writeFileSync(file, bytes);
    return { name: `mutant-${i}.jsonl`, file, bytes };
  });
  const verdicts = await new Promise((done, failed) => {
    const child = execFile(oracle(), ['session-verdicts'], { maxBuffer: 1 << 24 }, (error, out) => (error ? failed(error) : done(out)));
    child.stdin.end(files.map(({ file }) => file).join('\n') + '\n');
  });
  const native = verdicts.trimEnd().split('\n');
  assert.equal(native.length, files.length);
  const refused = files.filter((_, i) => !native[i].startsWith('ok '));
  t.diagnostic(`${refused.length} of ${files.length} refused natively`);
  await openProgram(browser, session.url);
  await browser.eval('window.axisdragStayed = true');
  for (const { name, bytes } of refused) {
    await browser.eval("axisdragPage.statusLine = ''");
    await dropFile(browser, name, bytesFor(bytes));
    const said = await browser.waitFor('axisdragPage.statusLine', Boolean, { timeout: 30000 });
    assert.equal(said, `${name}:${native[files.findIndex((f) => f.name === name)]}`, name);
  }
  assert.equal(await browser.eval('window.axisdragStayed === true'), true, 'no reload');
});

test('the recording stops at the largest size and says so', async () => {
  const { browser } = session;
  // A session just under the largest size, its times 0: replayed at once,
  // the page records its moves again at its own times, with more digits.
  const header = '{"format":"axisdrag-session","version":1,"window":[250,250]}\n';
  const event = '{"t":0,"type":"move","x":12,"y":34}\n';
  const count = Math.floor((10000000 - header.length) / event.length);
  await openProgram(browser, session.url);
  await dropFile(browser, 'large.jsonl',
    `new TextEncoder().encode(${JSON.stringify(header)} + ${JSON.stringify(event)}.repeat(${count}))`);
  await waitAcrossReload(browser, 'axisdragPage.replayed', (n) => n === 'large.jsonl', { timeout: 120000 });
  const said = await browser.eval('axisdragPage.statusLine');
  assert.match(said, /^Replayed large\.jsonl: \d+ events\. Recording stopped: the session reached its largest size, 10000000 bytes\./);
  const recorded = await browser.eval('axisdragPage.session().length');
  assert.ok(recorded <= 10000000 && recorded > 10000000 - 100, `${recorded} bytes recorded`);
});
