// Another rule beside the program's on the map, chosen under it ("Compare
// with"); the report stays the program's. The newest step's answers, both
// rules'.
import { page } from './status.js';

const compare = document.getElementById('compare');
const compareNote = document.getElementById('compare-note');

// The rules to choose from, once the program has drawn its first frame.
export function listRules() {
  for (const rule of JSON.parse(Module.UTF8ToString(Module._axisdragRules()))) {
    compare.add(new Option(rule.name.replace(/-/g, ' '), String(rule.index)));
    compare.lastChild.title = rule.description;
  }
}

export function describeNewestMark() {
  const [action, other] = Module.UTF8ToString(Module._axisdragNewestMark()).split(' ');
  const name = compare.selectedOptions[0]?.textContent;
  const text = other ? `Newest step: the program gave ${action}; ${name} would give ${other}.` : '';
  if (compareNote.textContent !== text) compareNote.textContent = text;
}
compare.addEventListener('change', () => {
  if (!page.ready) return;
  Module._axisdragCompareWith(Number(compare.value));
  Module._axisdragDrawMap();
  describeNewestMark();
});
