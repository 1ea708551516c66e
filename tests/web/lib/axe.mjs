// axe-core run in the page through the engine's own automation: its source
// put into the page as a script, then axe.run on the whole document. The
// tags are the WCAG 2.0, 2.1 and 2.2 A and AA rules; target-size (WCAG
// 2.2's 24 x 24 CSS pixel targets) is off by default in axe and turned on.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);

export const kAxeTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'];
export const kAxeOptions = {
  runOnly: { type: 'tag', values: kAxeTags },
  rules: { 'target-size': { enabled: true } },
  resultTypes: ['violations'],
};

let source;
const axeSource = () => (source ??= readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8'));

// Puts axe into the page once (a fresh page needs it again).
export async function injectAxe(browser) {
  if (await browser.eval("typeof window.axe === 'object' && typeof axe.run === 'function'")) return;
  // An indirect eval runs the source in the page's global scope, where its
  // top-level declaration makes window.axe.
  await browser.eval(`(0, eval)(${JSON.stringify(axeSource())}); undefined`);
  const version = await browser.eval('window.axe && axe.version');
  if (!version) throw new Error('axe-core did not load in the page');
}

// The violations of the page as it is now, each { id, impact, help, nodes:
// [{ target, summary }] }, and the ids of every rule axe ran (whatever its
// outcome), so that a caller can see target-size was among them.
export async function axeRun(browser, options = kAxeOptions) {
  await injectAxe(browser);
  return browser.eval(`axe.run(document, ${JSON.stringify(options)}).then((r) => ({
    version: axe.version,
    ran: [...r.violations, ...r.passes, ...r.incomplete, ...r.inapplicable].map((rule) => rule.id),
    violations: r.violations.map((v) => ({
      id: v.id, impact: v.impact, help: v.help,
      nodes: v.nodes.map((n) => ({ target: n.target.map(String), summary: n.failureSummary })),
    })),
  }))`);
}

// One line a violating node: rule, impact, target and axe's summary.
export function describeViolations(violations) {
  return violations.flatMap((v) => v.nodes.map((n) =>
    `${v.id} (${v.impact}) at ${n.target.join(' > ')}: ${v.help}. ${String(n.summary).replace(/\s+/g, ' ')}`)).join('\n');
}
