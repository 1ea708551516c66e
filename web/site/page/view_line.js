// The line naming the view, and the orbit button with its spoken state.
import { page } from './status.js';

const view = document.getElementById('view');
const orbitState = document.getElementById('orbit-state');
const orbitButton = document.getElementById('orbit');

// Called every frame of the orbit. While the orbit runs, the line naming
// the view is written anew at most every kViewLineMs (the map's title
// follows every frame): a line written every frame costs the page half a
// millisecond a frame in layout and paint, and no one reads it at that
// rate. The line keeps its text node
// and its box (its style contains it), so that only it is laid out anew.
// The button and the spoken state change when the orbit starts or stops,
// and the line with them.
const kViewLineMs = 250;
const viewText = view.appendChild(document.createTextNode(''));
let viewLineAt = -Infinity;
export function describeView() {
  const orbiting = Module._axisdragOrbiting() !== 0;
  const label = orbiting ? 'Stop orbit' : 'Start orbit';
  const toggled = orbitButton.textContent !== label;
  if (toggled) {
    orbitButton.setAttribute('aria-pressed', String(orbiting));
    orbitButton.textContent = label;
    orbitState.textContent = orbiting ? 'Orbit running' : 'Orbit stopped';
    if (!orbiting) document.dispatchEvent(new CustomEvent('axisdrag-orbit-stopped'));
  }
  const now = performance.now();
  if (!toggled && orbiting && now - viewLineAt < kViewLineMs) return;
  viewLineAt = now;
  const where = Module.UTF8ToString(Module._axisdragViewTitle());
  const line = `Orbit ${orbiting ? 'running' : 'stopped'}: ${where}.`;
  if (viewText.data !== line) viewText.data = line;
}

// The orbit button types a space into the program, as a key does: the
// program's own keyboard callback toggles its orbit.
const kOrbitKey = 32;
orbitButton.addEventListener('click', () => {
  if (page.ready) Module.axisdragPortTypeKey(kOrbitKey);
});


// Once the program runs, the button works.
export function enableOrbitButton() {
  orbitButton.disabled = false;
}
