// Another rule beside the program's on the map, chosen under it ("Compare
// with"), its parameters set by a slider each; the report stays the
// program's. The newest step's answers, both rules'.
import { page } from './status.js';

const compare = document.getElementById('compare');
const compareNote = document.getElementById('compare-note');
const paramsBox = document.getElementById('compare-params');

// The registry as the program lists it: each rule's name, description and
// parameters (degrees), in its order.
let registry = [];

// Slider values are whole hundredths of a degree, as a rule's spelling
// writes them; the arrow keys move a tenth, Page Up and Down five degrees.
const kStep = 0.01;
const kArrowStep = 0.1;
const kPageStep = 5;

const hundredths = (degrees) => Math.round(degrees * 100) / 100;
const degreesText = (degrees) => String(hundredths(degrees));

function ruleNamed(name) {
  return registry.find((rule) => rule.name === name);
}

// The rule string of the chosen rule and its sliders: each parameter whose
// slider shows its default (to the hundredth) left at the exact default.
function chosenSpelling() {
  const rule = ruleNamed(compare.value);
  if (!rule) return '';
  const set = [];
  for (const param of rule.params) {
    const slider = document.getElementById(`param-${param.name}`);
    if (slider && Number(slider.value) !== hundredths(param.default)) {
      set.push(`${param.name}=${degreesText(Number(slider.value))}deg`);
    }
  }
  return set.length ? `${rule.name}:${set.join(',')}` : rule.name;
}

function applyChoice() {
  if (!page.ready) return;
  const refused = Module.ccall('axisdragCompare', 'string', ['string'], [chosenSpelling()]);
  if (refused) console.error(`axisdrag: ${refused}`);
  // While the orbit runs the next frame draws the map, comparison and all:
  // a slider dragged then costs no map of its own.
  if (!Module._axisdragOrbiting()) Module._axisdragDrawMap();
  describeNewestMark();
  document.dispatchEvent(new CustomEvent('axisdrag-choice'));
}

function readOut(slider, output) {
  const text = `${degreesText(Number(slider.value))}°`;
  output.value = text;
  slider.setAttribute('aria-valuetext', `${degreesText(Number(slider.value))} degrees`);
}

function nudge(slider, by) {
  const value = Math.min(Number(slider.max), Math.max(Number(slider.min), hundredths(Number(slider.value) + by)));
  if (value === Number(slider.value)) return;
  slider.value = String(value);
  slider.dispatchEvent(new Event('input', { bubbles: true }));
}

// A labelled slider for each of the rule's parameters, at the value given
// (degrees) or its default.
function showParams(rule, values = {}) {
  paramsBox.replaceChildren();
  paramsBox.hidden = !rule || rule.params.length === 0;
  if (!rule) return;
  for (const param of rule.params) {
    const row = document.createElement('p');
    row.className = 'param';
    const label = document.createElement('label');
    label.htmlFor = `param-${param.name}`;
    label.textContent = param.name;
    label.title = param.meaning;
    const slider = document.createElement('input');
    slider.type = 'range';
    slider.id = `param-${param.name}`;
    slider.min = String(param.leastExcluded ? hundredths(param.least) + kStep : hundredths(param.least));
    slider.max = String(hundredths(param.most));
    slider.step = String(kStep);
    slider.value = String(hundredths(values[param.name] ?? param.default));
    slider.setAttribute('aria-describedby', `param-${param.name}-meaning`);
    const output = document.createElement('output');
    output.htmlFor = slider.id;
    const meaning = document.createElement('span');
    meaning.id = `param-${param.name}-meaning`;
    meaning.className = 'param-meaning';
    meaning.textContent = param.meaning;
    readOut(slider, output);
    slider.addEventListener('input', () => {
      readOut(slider, output);
      applyChoice();
    });
    slider.addEventListener('keydown', (event) => {
      const by = { ArrowRight: kArrowStep, ArrowUp: kArrowStep, ArrowLeft: -kArrowStep, ArrowDown: -kArrowStep,
        PageUp: kPageStep, PageDown: -kPageStep }[event.key];
      if (by === undefined) return;
      event.preventDefault();
      nudge(slider, by);
    });
    row.append(label, slider, output, meaning);
    paramsBox.append(row);
  }
}

// The rules to choose from, once the program has drawn its first frame.
export function listRules() {
  registry = JSON.parse(Module.UTF8ToString(Module._axisdragRules()));
  for (const rule of registry) {
    compare.add(new Option(rule.name.replace(/-/g, ' '), rule.name));
    compare.lastChild.title = rule.description;
  }
}

// The compared rule in its canonical spelling; empty for none.
export function comparedSpelling() {
  return Module.UTF8ToString(Module._axisdragComparedSpelling());
}

// Compares with the rule a rule string names, its sliders set to it; the
// reason when it names none, nothing changed then.
export function compareWithSpelling(text) {
  if (text === '') {
    compare.value = '';
    showParams(null);
    applyChoice();
    return '';
  }
  const refused = Module.ccall('axisdragCompare', 'string', ['string'], [text]);
  if (refused) return refused;
  const spelled = comparedSpelling();
  const [name, list = ''] = spelled.split(':');
  const values = Object.fromEntries(list.split(',').filter(Boolean).map((item) => {
    const [param, value] = item.split('=');
    return [param, Number.parseFloat(value)];
  }));
  compare.value = name;
  showParams(ruleNamed(name), values);
  Module._axisdragDrawMap();
  describeNewestMark();
  return '';
}

export function describeNewestMark() {
  const [action, other] = Module.UTF8ToString(Module._axisdragNewestMark()).split(' ');
  const text = other ? `Newest step: the program gave ${action}; ${comparedSpelling()} would give ${other}.` : '';
  if (compareNote.textContent !== text) compareNote.textContent = text;
}
compare.addEventListener('change', () => {
  showParams(ruleNamed(compare.value));
  applyChoice();
});
