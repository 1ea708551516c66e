// Minifies the page's style for the site: node minify_css.mjs IN OUT.
// csso, from package-lock.json: comments and spaces dropped, values written
// shorter, the rules left as they are, in their order.
import { readFileSync, writeFileSync } from 'node:fs';
import { minify } from 'csso';

const [input, output] = process.argv.slice(2);
if (!input || !output) {
  process.stderr.write('usage: node minify_css.mjs IN OUT\n');
  process.exit(2);
}
writeFileSync(output, minify(readFileSync(input, 'utf8'), { restructure: false }).css + '\n');
