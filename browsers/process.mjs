// Browser and driver processes in process groups of their own: started,
// their output matched, ended with everything they started.
import { spawn } from 'node:child_process';

// A browser or driver process in a process group of its own, so that close()
// ends it with everything it started.
export function spawnGroup(file, args, env = process.env) {
  return spawn(file, args, { stdio: ['ignore', 'pipe', 'pipe'], detached: true, env });
}

export async function endGroup(child) {
  if (child && child.exitCode === null && child.signalCode === null) {
    const exited = new Promise((done) => child.once('exit', done));
    try { process.kill(-child.pid, 'SIGKILL'); } catch { /* already gone */ }
    await exited;
  }
}

// The first match of pattern in what child writes (either stream), within
// timeout ms; the streams keep being read afterwards.
export function matchOutput(child, pattern, what, timeout = 30000) {
  return new Promise((done, fail) => {
    let text = '';
    const timer = setTimeout(() => fail(new Error(`${what} did not start: ${text.slice(-2000)}`)), timeout);
    const onData = (chunk) => {
      text += chunk;
      const m = pattern.exec(text);
      if (m) { clearTimeout(timer); done(m); }
    };
    child.stdout.on('data', onData);
    child.stderr.on('data', onData);
    child.on('exit', (code) => { clearTimeout(timer); fail(new Error(`${what} exited (${code}): ${text.slice(-2000)}`)); });
  });
}
