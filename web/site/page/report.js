// The report: a text node per whole block, and one for the block being
// printed, so that the element's text is standard output as printed. The
// program's side hands each line as it is printed and says where each block
// ends (onReportLine, onReportBlock); print only logs.
import { kKeptBlocks, page } from './status.js';
import { tellStep } from './said.js';

const report = document.getElementById('report');
const dropped = document.getElementById('dropped');
const placeholder = document.getElementById('report-empty');
document.getElementById('kept').textContent = String(kKeptBlocks);

const tail = document.createTextNode('');
report.appendChild(tail);
// Stands in the queue where a block ends.
const kBlockEnd = null;
let pending = [];
let partial = '';
let flushRequested = false;

function flushReport() {
  flushRequested = false;
  const items = pending;
  pending = [];
  const atBottom = report.scrollTop + report.clientHeight >= report.scrollHeight - 4;
  const blocks = document.createDocumentFragment();
  for (const item of items) {
    if (item === kBlockEnd) {
      blocks.appendChild(document.createTextNode(partial));
      partial = '';
    } else {
      partial += item + '\n';
    }
  }
  report.insertBefore(blocks, tail);
  tail.data = partial;
  while (report.childNodes.length - 1 > kKeptBlocks) {
    report.removeChild(report.firstChild);
    page.blocksDropped += 1;
  }
  if (page.blocksDropped > 0) {
    dropped.textContent = `(${page.blocksDropped} older blocks dropped of ${page.blocksPrinted} printed)`;
  }
  if (atBottom) report.scrollTop = report.scrollHeight;
}

function showLater(item) {
  pending.push(item);
  if (!flushRequested) {
    flushRequested = true;
    requestAnimationFrame(flushReport);
  }
}

export function onReportLine(line) {
  page.linesPrinted += 1;
  placeholder.hidden = true;
  showLater(line);
}

export function onReportBlock(action) {
  page.blocksPrinted += 1;
  page.lastAction = action;
  showLater(kBlockEnd);
  tellStep(action);
}
