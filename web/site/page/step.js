// A drag step without a drag, from the window's centre, as the program's
// motion callback sees a real one: the pointer is first put far outside
// the window and then on the centre, two moves longer than any step, which
// the program takes for jumps and prints nothing of; the step itself is a
// move from the centre. Its vector is the whole-pixel one nearest the
// direction at kStepPixels from the centre (its |dx| + |dy| lies in 20..28,
// always a step). Directions are radians counter-clockwise from the
// screen's right, y upward; window pixels grow downward.
import { sayingAtOnce } from './said.js';
import { canvas, page } from './status.js';

const kStepPixels = 20;
const kFarAway = -100000;  // window pixels, beyond any pointer
export const stepOf = (angle) => [Math.round(kStepPixels * Math.cos(angle)), Math.round(kStepPixels * Math.sin(angle))];

export function sendStep(angle) {
  if (!page.ready) return;
  const centre = canvas.width / 2;
  const [dx, dy] = stepOf(angle);
  sayingAtOnce(() => {
    Module.axisdragPortMotion(kFarAway, kFarAway);
    Module.axisdragPortMotion(centre, centre);
    Module.axisdragPortMotion(centre + dx, centre - dy);
  });
  page.stepsSent += 1;
}
