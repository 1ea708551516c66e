// The native side of the comparisons (axisdrag-web-oracle): the program
// given the same input, and the tests' model of the view.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { oracle, program } from './session.mjs';

const run = promisify(execFile);

// What the native program prints for the same events.
export async function nativeReport(events) {
  const script = events.map((e) => e.join(' ')).join('\n') + '\n';
  const child = run(oracle(), ['replay', program()], { maxBuffer: 1 << 28 });
  child.child.stdin.end(script);
  const { stdout } = await child;
  return stdout;
}

// What the tests' model says of the view after steps orbit steps: one orbit
// step (radians), the axes' on-screen unit vectors, and the action of a drag
// in each direction given.
export async function modelOf(steps, angles = []) {
  const { stdout } = await run(oracle(), ['model', String(steps), ...angles.map(String)]);
  return JSON.parse(stdout);
}

// The lines where a report block differs from the model's for the view after
// steps orbit steps; empty when it matches.
export async function checkBlock(steps, block) {
  const child = run(oracle(), ['check-block', String(steps)]);
  child.child.stdin.end(block);
  try {
    await child;
    return '';
  } catch (error) {
    return error.stdout || error.message;
  }
}
