// The same drags given to the page and to the native program print the same
// report, byte for byte.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  consoleLines, drag, nativeReport, openProgram, play, reportText, seeded, start,
} from './lib/axisdrag.mjs';

// Points from (x, y) in count steps of (dx, dy).
function steps(x, y, dx, dy, count) {
  return Array.from({ length: count + 1 }, (_, i) => [x + i * dx, y + i * dy]);
}

function walk(seed, count) {
  const random = seeded(seed);
  const points = [[125, 125]];
  for (let i = 0; i < count; ++i) {
    const [x, y] = points[points.length - 1];
    const length = 1 + Math.floor(random() * 30);
    const angle = random() * 2 * Math.PI;
    const clamp = (v) => Math.min(240, Math.max(10, Math.round(v)));
    points.push([clamp(x + length * Math.cos(angle)), clamp(y + length * Math.sin(angle))]);
  }
  return drag(points);
}

const cases = [
  {
    name: 'the reference carries across drags',
    events: [...drag(steps(125, 200, 0, -8, 10)), ...drag(steps(125, 144, 0, -8, 4))],
  },
  { name: 'small steps add up', events: drag(steps(60, 60, 1, 1, 30)) },
  {
    name: 'a jump only moves the reference',
    events: drag([[40, 40], [46, 40], [120, 120], [128, 121], [128, 200], [121, 200]]),
  },
  {
    name: 'every action, and UNKNOWN straight right',
    events: [
      ...drag(steps(125, 125, 9, 5, 4)), ...drag(steps(200, 200, -9, -5, 4)),
      ...drag(steps(60, 200, 0, -8, 4)), ...drag(steps(60, 40, 0, 8, 4)),
      ...drag(steps(200, 60, -9, 5, 4)), ...drag(steps(60, 200, 9, -5, 4)),
      ...drag(steps(20, 125, 10, 0, 5)), ...drag(steps(200, 125, -10, 0, 5)),
    ],
  },
  { name: 'the middle and right buttons drag too', events: [...drag(steps(100, 100, 7, 0, 3), 2), ...drag(steps(100, 160, 0, -7, 3), 3)] },
  {
    name: 'a drag that leaves the window goes on being reported',
    events: drag([...steps(200, 125, 10, 0, 12), ...steps(320, 125, 0, 10, 15).slice(1)]),
  },
  { name: 'a long seeded walk', events: walk(20261222, 400) },
];

let session;
before(async () => { session = await start(); });
after(async () => { await session?.end(); });

for (const { name, events } of cases) {
  test(name, async () => {
    const native = nativeReport(events);
    const origin = await openProgram(session.browser, session.url);
    await play(session.browser, origin, events);
    const page = await reportText(session.browser);
    const expected = await native;
    assert.ok(expected.length > 0, 'the native program printed nothing');
    assert.equal(page, expected);
    assert.deepEqual(consoleLines(session.browser), expected.split('\n').slice(0, -1),
      'every line in the browser\'s console');
  });
}
