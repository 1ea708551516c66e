// The page's static server: what it serves and refuses, and its command line
// as scripts/web uses it.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveSite } from '../../web/serve.mjs';

const server = resolve(fileURLToPath(import.meta.url), '../../../web/serve.mjs');

let dir;
let site;
before(async () => {
  dir = mkdtempSync(join(tmpdir(), 'axisdrag-serve-'));
  mkdirSync(join(dir, 'site'));
  writeFileSync(join(dir, 'site', 'index.html'), '<!doctype html><title>t</title>');
  writeFileSync(join(dir, 'site', 'axisdrag.wasm'), Buffer.from([0, 97, 115, 109]));
  writeFileSync(join(dir, 'secret.txt'), 'outside the site');
  site = await serveSite(join(dir, 'site'));
});
after(async () => {
  await site?.close();
  rmSync(dir, { recursive: true, force: true });
});

// A raw request, the path sent as written.
function get(path, method = 'GET') {
  return new Promise((done, fail) => {
    const url = new URL(site.url);
    const req = request({ host: url.hostname, port: url.port, path, method }, (res) => {
      let body = '';
      res.on('data', (chunk) => { body += chunk; });
      res.on('end', () => done({ status: res.statusCode, type: res.headers['content-type'], body }));
    });
    req.on('error', fail);
    req.end();
  });
}

const cases = [
  ['/', 200, /text\/html/],
  ['/index.html', 200, /text\/html/],
  ['/axisdrag.wasm', 200, /application\/wasm/],
  ['/missing.js', 404, null],
  ['/../secret.txt', 404, null],
  ['/%2e%2e/secret.txt', 404, null],
  ['/..%2fsecret.txt', 404, null],
  ['/%00', 404, null],
  ['/%zz', 404, null],
];
for (const [path, status, type] of cases) {
  test(`GET ${path} gives ${status}`, async () => {
    const got = await get(path);
    assert.equal(got.status, status);
    if (type) assert.match(got.type, type);
    assert.doesNotMatch(got.body, /outside the site/);
  });
}

test('only GET and HEAD are served', async () => {
  assert.equal((await get('/', 'POST')).status, 405);
  assert.equal((await get('/', 'HEAD')).status, 200);
});

test('a path made to fail is dropped unanswered until restored, the others served', async () => {
  const restore = site.fail('/axisdrag.wasm');
  try {
    await assert.rejects(get('/axisdrag.wasm'), /socket hang up|ECONNRESET/);
    assert.equal((await get('/')).status, 200);
    await assert.rejects(get('/axisdrag.wasm?v=1'), /socket hang up|ECONNRESET/, 'the query is no part of the path');
  } finally {
    restore();
  }
  assert.equal((await get('/axisdrag.wasm')).status, 200);
});

// The command: its standard output, standard error and exit status.
function runServer(args, { stopWhenListening = false } = {}) {
  return new Promise((done) => {
    const child = spawn(process.execPath, [server, ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    let err = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      if (stopWhenListening && out.endsWith('\n')) child.kill('SIGINT');
    });
    child.stderr.on('data', (chunk) => { err += chunk; });
    child.on('exit', (code) => done({ code, out, err }));
  });
}

test('the command takes the first free port from 8000, prints the URL as its only line and stops cleanly on Ctrl-C', async () => {
  const { code, out } = await runServer([join(dir, 'site')], { stopWhenListening: true });
  assert.equal(code, 0);
  assert.match(out, /^http:\/\/127\.0\.0\.1:80\d\d\/\n$/);
});

const refusals = [
  [['--port', 'x'], 2, /--port takes a number/],
  [['--port', '70000'], 2, /--port takes a number/],
  [[], 2, /no site folder/],
  [['--bogus'], 2, /unknown argument/],
  [['/nonexistent-folder'], 1, /holds no index\.html/],
];
for (const [args, status, message] of refusals) {
  test(`the command with ${JSON.stringify(args)} exits ${status}`, async () => {
    const { code, out, err } = await runServer(args);
    assert.equal(code, status);
    assert.equal(out, '');
    assert.match(err, message);
  });
}

test('a port in use is named', async () => {
  const port = new URL(site.url).port;
  const { code, err } = await runServer([join(dir, 'site'), '--port', port]);
  assert.equal(code, 1);
  assert.match(err, new RegExp(`port ${port}`));
});
