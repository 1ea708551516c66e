// The facts of the tests' own model for the browser suites and benchmarks:
// facts.json's, which the C++ model reads too (model/facts.h).
import { readFileSync } from 'node:fs';

const facts = JSON.parse(readFileSync(new URL('./facts.json', import.meta.url), 'utf8'));

// The program's window: its size in pixels (square).
export const kWindowSize = facts.windowSize;
// The most a drag's angle to an axis may be, radians, for the drag to go
// along it (or, from pi, against it).
export const kTolerance = facts.tolerance;
// The decision map's design, in its own pixels: its width and height, and
// the ring's inner and outer radii.
export const kMapWidth = facts.map.width;
export const kMapHeight = facts.map.height;
export const kMapRingInner = facts.map.ringInner;
export const kMapRingOuter = facts.map.ringOuter;
