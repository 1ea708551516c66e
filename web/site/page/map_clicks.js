// The map as a control: a click or a tap on it sends one step in the
// direction from the ring's centre to the pointer, as the ring shows
// directions. A pointer that moves more than kSlopCss before it lifts
// sends nothing: a slip of the finger is harmless, and a finger may
// scroll the page over the map.
import { map, mapRing } from './map_ring.js';
import { sendStep } from './step.js';

const kSlopCss = 8;
let mapPress = null;

function angleOnMap(clientX, clientY) {
  const box = map.getBoundingClientRect();
  const centre = mapRing();
  return Math.atan2(-(clientY - box.top - centre.y), clientX - box.left - centre.x);
}

map.addEventListener('pointerdown', (event) => {
  if (mapPress !== null || event.button !== 0) return;
  mapPress = { id: event.pointerId, x: event.clientX, y: event.clientY, slipped: false };
});
map.addEventListener('pointermove', (event) => {
  if (mapPress === null || event.pointerId !== mapPress.id) return;
  if (Math.hypot(event.clientX - mapPress.x, event.clientY - mapPress.y) > kSlopCss) mapPress.slipped = true;
});
map.addEventListener('pointerup', (event) => {
  if (mapPress === null || event.pointerId !== mapPress.id) return;
  const slipped = mapPress.slipped || Math.hypot(event.clientX - mapPress.x, event.clientY - mapPress.y) > kSlopCss;
  mapPress = null;
  if (!slipped) sendStep(angleOnMap(event.clientX, event.clientY));
});
map.addEventListener('pointercancel', () => { mapPress = null; });

