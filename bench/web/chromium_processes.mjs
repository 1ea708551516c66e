// This run's Chromium processes, told apart from any other Chromium by the
// profile folder on their command line, with a figure read from /proc for
// each, summed by process type (renderer, gpu-process, ...).
import { readdirSync, readFileSync } from 'node:fs';

export function sumByType(profile, figureOf) {
  const kinds = {};
  for (const pid of readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const cmdline = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      const type = /--type=([a-z-]+)/.exec(cmdline)?.[1];
      if (!type || !cmdline.includes(profile)) continue;
      kinds[type] = (kinds[type] ?? 0) + figureOf(pid);
    } catch {
      // gone meanwhile
    }
  }
  return kinds;
}
