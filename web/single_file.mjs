// The page as one file that opens from disk (file://): the built site's
// index.html with its style, its script, the program's JavaScript and its
// WebAssembly written into it. Browsers let a page opened as a file fetch
// nothing, not even beside it, so everything the page loads is in it: the
// WebAssembly gzipped, in base64 (a third the size of the WebAssembly in
// base64 alone; the page unpacks it with DecompressionStream), the
// program's JavaScript as text that the page's script runs, where the
// served page would fetch each.
// usage: node single_file.mjs SITE OUT.html
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

const [site, out] = process.argv.slice(2);
if (!site || !out) {
  process.stderr.write('usage: node single_file.mjs SITE OUT.html\n');
  process.exit(2);
}
const read = (name) => readFileSync(join(site, name), 'utf8');

// Text inside a script element ends at the first "</script": none may be in it.
function scriptText(text, what) {
  if (/<\/script/i.test(text)) throw new Error(`${what} holds "</script", which would end its element`);
  return text;
}

let html = read('index.html');
const replaceOnce = (pattern, replacement, what) => {
  if (!html.includes(pattern)) throw new Error(`index.html has no ${what} (${pattern})`);
  html = html.replace(pattern, () => replacement);
};
replaceOnce('<link rel="stylesheet" href="page.css">', `<style>${read('page.css')}</style>`, 'style link');
const wasm = gzipSync(readFileSync(join(site, 'axisdrag.wasm')), { level: 9 }).toString('base64');
replaceOnce('<script src="page.js"></script>',
  `<script type="application/gzip" id="axisdrag-wasm">${wasm}</script>\n` +
  `<script type="text/plain" id="axisdrag-js">${scriptText(read('axisdrag.js'), 'axisdrag.js')}</script>\n` +
  `<script type="text/plain" id="axisdrag-session-js">${scriptText(read('session.js'), 'session.js')}</script>\n` +
  `<script>${scriptText(read('page.js'), 'page.js')}</script>`, 'page script');
// The guide does not come with the file: the footer names it without a link.
replaceOnce('<a href="README.md">README</a>', 'README (README.md of the project)', 'guide link');
writeFileSync(out, html);
process.stderr.write(`wrote ${out} (${html.length} bytes)\n`);
