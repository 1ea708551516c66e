// A private X server for an engine that needs a display.
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { endGroup } from './process.mjs';

// The private displays' settings (driver/xvfb.settings), by name.
function xvfbSettings() {
  const text = readFileSync(new URL('../driver/xvfb.settings', import.meta.url), 'utf8');
  return Object.fromEntries(text.split('\n').filter((l) => /^[a-z]+ /.test(l))
    .map((l) => [l.slice(0, l.indexOf(' ')), l.slice(l.indexOf(' ') + 1)]));
}

// An X server of the browser's own, for an engine that needs a display:
// a window alone on its screen is never covered by another suite's browser
// (a covered WebKitGTK window all but stops drawing, and its input with it).
// The server picks its display number. Resolves to { display, end() }.
// width x height: the screen's size in device pixels, larger than the
// scripts' own for a browser window of any size the suites ask for; the
// depth and the options as everywhere.
export async function privateDisplay({ width = 1600, height = 1200 } = {}) {
  const settings = xvfbSettings();
  const child = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${width}x${height}x${settings.depth}`, ...settings.options.split(' ')],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe'], detached: true });
  const number = await new Promise((done, fail) => {
    let text = '';
    let errors = '';
    const timer = setTimeout(() => fail(new Error(`Xvfb did not start: ${errors}`)), 10000);
    child.stdio[2].on('data', (chunk) => { errors += chunk; });
    child.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) { clearTimeout(timer); done(text.trim()); }
    });
    child.on('error', (error) => { clearTimeout(timer); fail(new Error(`Xvfb did not start: ${error.message}`)); });
    child.on('exit', (code) => { clearTimeout(timer); fail(new Error(`Xvfb exited (${code}): ${errors}`)); });
  });
  child.stdio[2].resume();
  return { display: `:${number}`, end: () => endGroup(child) };
}
