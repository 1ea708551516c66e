// The link of the view: the page's state in the URL's fragment,
//   #v=1&orbit=N&compare=RULE&scale=1|2|fit&direction=DEG
// read and written with URLSearchParams, each key left out at its default:
// orbit the orbit steps taken since the starting view, compare the
// compared rule as the command line spells it, scale the window's size as
// the zoom buttons choose it, direction the direction control's degrees. A
// link carries the view and the choices, not the steps made in it: that is
// what a session is for. The address bar follows the state once it settles
// (the orbit stopped, a choice made), never once a frame.
//
// It is part of session.js, which page.js loads apart: the page's controls
// are reached through window.axisdragParts and its state through
// window.axisdragPage.
import { tell } from './status_line.js';

const page = window.axisdragPage;
const parts = window.axisdragParts;

const kVersion = '1';
const kMaxFragment = 2000;       // characters after the '#'
const kMaxOrbitSteps = 1000000;
const kMaxQuoted = 40;           // characters of a value the status line quotes
const kSettleMs = 200;           // a slider's run of choices written once

const linkField = document.getElementById('link-text');
const quote = (text) => JSON.stringify(text.length > kMaxQuoted ? `${text.slice(0, kMaxQuoted)}…` : text);
const whole = (text, most) => (/^\d{1,7}$/.test(text) && Number(text) <= most ? Number(text) : null);

// The link's state, { orbit, compare, scale, direction }, each null when
// the link does not give it, and what was left out, in words.
function readFragment(fragment) {
  const state = { orbit: null, compare: null, scale: null, direction: null };
  const leftOut = [];
  if (fragment.length > kMaxFragment) {
    return { state, leftOut: [`the whole link: it is over ${kMaxFragment} characters, and was not read`] };
  }
  if (fragment === '') return { state, leftOut };
  const params = new URLSearchParams(fragment);
  const seen = new Set();
  if (!params.has('v')) leftOut.push('no version (v=1): the rest read as version 1');
  for (const [key, value] of params) {
    if (seen.has(key)) {
      leftOut.push(`${quote(key)} given again`);
      continue;
    }
    seen.add(key);
    if (key === 'v') {
      if (value !== kVersion) leftOut.push(`v=${quote(value)}: version 1 is the one known, the rest read as that`);
    } else if (key === 'orbit') {
      state.orbit = whole(value, kMaxOrbitSteps);
      if (state.orbit === null) leftOut.push(`orbit=${quote(value)}: not 0 to ${kMaxOrbitSteps} steps`);
    } else if (key === 'direction') {
      state.direction = whole(value, 359);
      if (state.direction === null) leftOut.push(`direction=${quote(value)}: not 0 to 359 degrees`);
    } else if (key === 'scale') {
      state.scale = ['1', '2', 'fit'].includes(value) ? value : null;
      if (state.scale === null) leftOut.push(`scale=${quote(value)}: not 1, 2 or fit`);
    } else if (key === 'compare') {
      state.compare = value;
    } else {
      leftOut.push(`${quote(key)}: not a key of the link`);
    }
  }
  return { state, leftOut };
}

const fragmentNow = () => location.hash.replace(/^#/, '');
let link = readFragment(fragmentNow());

// The orbit steps the link takes before the program's first frame.
export const linkOrbitSteps = () => link.state.orbit ?? 0;

// Applies the link's scale and direction, which need no program.
export function applyLinkControls() {
  const { scale, direction } = link.state;
  if (direction !== null) parts.turnDirection(direction);
  if (scale !== null && parts.chooseZoom(scale) !== scale) {
    link.leftOut.push(`scale=${scale}: this screen cannot take it, the window is at ${page.zoom === 'fit' ? 'Fit' : `${page.zoom}×`}`);
  }
}

// Applies the link's compared rule, once the rules are listed, and says
// what was left out of the link.
export function applyLinkRule() {
  const { compare } = link.state;
  if (compare !== null) {
    const refused = parts.compareWithSpelling(compare);
    if (refused) link.leftOut.push(`compare=${quote(compare)}: ${refused}`);
  }
  if (link.leftOut.length > 0) tell(`Left out of the link: ${link.leftOut.join('; ')}.`);
}

// The link of the view on screen.
export function linkNow() {
  const params = new URLSearchParams();
  const orbit = page.ready ? Module._axisdragOrbitStepsTaken() : 0;
  const compare = page.ready ? parts.comparedSpelling() : '';
  if (orbit > 0) params.set('orbit', String(orbit));
  if (compare) params.set('compare', compare);
  if (parts.zoomChosen() !== parts.zoomDefault()) params.set('scale', parts.zoomChosen());
  if (parts.directionDegrees() !== 0) params.set('direction', String(parts.directionDegrees()));
  const base = location.href.replace(/#.*$/, '');
  if ([...params.keys()].length === 0) return base;
  return `${base}#v=${kVersion}&${params}`;
}

let settleTimer = 0;
export function settle() {
  clearTimeout(settleTimer);
  settleTimer = setTimeout(() => {
    if (page.ready && !page.replaying) history.replaceState(history.state, '', linkNow());
  }, kSettleMs);
}
document.addEventListener('axisdrag-choice', settle);
document.addEventListener('axisdrag-orbit-stopped', settle);


export async function copyLink() {
  const text = linkNow();
  page.link = text;
  const fromDisk = location.protocol === 'file:'
    ? ' It was opened from disk, so the link reopens only this file, on a computer that has it at the same place.'
    : '';
  try {
    await navigator.clipboard.writeText(text);
    linkField.hidden = true;
    tell(`Link copied.${fromDisk}`);
  } catch {
    // No clipboard offered here (or not to this page): the link is shown,
    // selected for copying.
    linkField.value = text;
    linkField.hidden = false;
    linkField.focus();
    linkField.select();
    tell(`The browser offers no clipboard here: copy the link selected beside the button.${fromDisk}`);
  }
}
