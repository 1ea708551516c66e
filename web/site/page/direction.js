// The direction control, for the keyboard: whole degrees counter-clockwise
// from the screen's right, as the ring's labels count them; Enter or Space
// sends its step. While it has the focus, its direction is drawn over the
// map from the ring's centre.
import { map, mapRing, ring } from './map_ring.js';
import { page } from './status.js';
import { sendStep, stepOf } from './step.js';

const direction = document.getElementById('direction');
const directionText = document.getElementById('direction-text');
const dialHand = document.getElementById('dial-hand');
const aim = document.getElementById('map-aim');
const aimLine = document.getElementById('aim-line');
const aimTip = document.getElementById('aim-tip');
const kDegrees = 360;
const kDirectionKeys = {
  ArrowRight: (d) => d + 1, ArrowUp: (d) => d + 1,
  ArrowLeft: (d) => d - 1, ArrowDown: (d) => d - 1,
  PageUp: (d) => d + 15, PageDown: (d) => d - 15,
  Home: () => 0, End: () => kDegrees - 1,
};
let degrees = 0;
const radians = (d) => d * Math.PI / 180;

// The action the program gives the step of the direction in the view on
// screen, by name.
function actionOfDirection() {
  const [dx, dy] = stepOf(radians(degrees));
  return Module.UTF8ToString(Module._axisdragClassify(Math.atan2(dy, dx)));
}

export function describeDirection() {
  const action = page.ready ? actionOfDirection() : '';
  const text = action ? `${degrees}°, ${action}` : `${degrees}°`;
  if (direction.getAttribute('aria-valuetext') === text) return;
  direction.setAttribute('aria-valuenow', String(degrees));
  direction.setAttribute('aria-valuetext', text);
  directionText.textContent = action ? `${degrees}° ${action}` : `${degrees}°`;
  dialHand.setAttribute('transform', `rotate(${-degrees})`);
  drawAim();
}

function drawAim() {
  const shown = page.ready && document.activeElement === direction;
  aim.toggleAttribute('hidden', !shown);
  if (!shown) return;
  const r = ring();
  const centre = mapRing();
  // From the ring's inner edge, so that the axes inside stay seen, to a
  // little beyond its outer edge.
  const from = r.inner * r.css;
  const reach = r.outer * r.css * 1.18;
  const a = radians(degrees);
  const tipX = centre.x + reach * Math.cos(a);
  const tipY = centre.y - reach * Math.sin(a);
  aim.setAttribute('width', String(map.offsetWidth));
  aim.setAttribute('height', String(map.offsetHeight));
  aimLine.setAttribute('x1', String(centre.x + from * Math.cos(a)));
  aimLine.setAttribute('y1', String(centre.y - from * Math.sin(a)));
  aimLine.setAttribute('x2', String(tipX));
  aimLine.setAttribute('y2', String(tipY));
  aimTip.setAttribute('cx', String(tipX));
  aimTip.setAttribute('cy', String(tipY));
}

export const directionDegrees = () => degrees;

// Turns the control to d degrees, taken modulo a turn.
export function turnDirection(d) {
  degrees = ((d % kDegrees) + kDegrees) % kDegrees;
  describeDirection();
}

direction.addEventListener('keydown', (event) => {
  if (event.altKey || event.ctrlKey || event.metaKey) return;
  const turn = kDirectionKeys[event.key];
  if (turn) {
    event.preventDefault();
    turnDirection(turn(degrees));
    document.dispatchEvent(new CustomEvent('axisdrag-choice'));
  } else if (event.key === 'Enter' || event.key === ' ') {
    event.preventDefault();
    if (!event.repeat) sendStep(radians(degrees));
  }
});
direction.addEventListener('focus', drawAim);
direction.addEventListener('blur', drawAim);
new ResizeObserver(drawAim).observe(map);
