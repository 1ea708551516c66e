// What the browser tests share, one file a job, re-exported here so that a
// suite imports from one place.
export * from './session.mjs';
export * from './pixels.mjs';
export * from './input.mjs';
export * from './report.mjs';
export * from './oracle.mjs';
export * from './random.mjs';
