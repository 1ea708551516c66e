// Input as WebDriver's Actions API takes it, the same for classic WebDriver
// (POST /actions) and WebDriver BiDi (input.performActions): one input
// source per device, its actions in ticks, positions from the viewport's
// top-left in CSS pixels.

// WebDriver's button numbers.
const kButtons = { left: 0, middle: 1, right: 2 };

// The code points WebDriver gives keys that type nothing or a control
// character; other keys are the character they type.
const kKeys = {
  Escape: '\uE00C', Enter: '\uE007', Backspace: '\uE003', Tab: '\uE004', Delete: '\uE017',
  Shift: '\uE008', Control: '\uE009', Alt: '\uE00A', Meta: '\uE03D',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
  Home: '\uE011', End: '\uE010', PageUp: '\uE00E', PageDown: '\uE00F',
  ...Object.fromEntries(Array.from({ length: 12 }, (_, i) => [`F${i + 1}`, String.fromCharCode(0xE031 + i)])),
};

// Moves, presses and releases of the mouse; a pause of interval ms between
// them when interval is given. round: the engine takes whole CSS pixels only.
export function mouseSource(events, { interval = 0, round = false } = {}) {
  const actions = [];
  const at = (v) => (round ? Math.round(v) : v);
  for (const { type, x, y, button } of events) {
    if (actions.length > 0 && interval > 0) actions.push({ type: 'pause', duration: interval });
    // A press or release comes where the pointer is: it moves there first
    // (a move to where it already is makes no event).
    actions.push({ type: 'pointerMove', x: at(x), y: at(y), duration: 0, origin: 'viewport' });
    if (type === 'press') actions.push({ type: 'pointerDown', button: kButtons[button] });
    if (type === 'release') actions.push({ type: 'pointerUp', button: kButtons[button] });
  }
  return { type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions };
}

// One source per finger; fingers that start are moved to their place, then
// put down. A cancel is no action of Firefox's BiDi nor WebKitGTK's WebDriver.
export function touchSources(type, fingers, { round = false } = {}) {
  if (type === 'cancel') throw new Error('WebDriver actions here cannot cancel a touch');
  const at = (v) => (round ? Math.round(v) : v);
  return fingers.map(({ id, x, y }) => {
    const actions = [];
    if (type === 'start' || type === 'move') {
      actions.push({ type: 'pointerMove', x: at(x), y: at(y), duration: 0, origin: 'viewport' });
    }
    if (type === 'start') actions.push({ type: 'pointerDown', button: 0 });
    if (type === 'end') actions.push({ type: 'pointerUp', button: 0 });
    return { type: 'pointer', id: `finger${id}`, parameters: { pointerType: 'touch' }, actions };
  });
}

// A key pressed and released with modifiers (WebDriver's names of them:
// 'Shift', 'Control', 'Alt', 'Meta') held down around it.
export function keySource(key, modifiers = []) {
  const value = kKeys[key] ?? key;
  const held = modifiers.map((m) => kKeys[m]);
  return { type: 'key', id: 'keyboard', actions: [
    ...held.map((v) => ({ type: 'keyDown', value: v })),
    { type: 'keyDown', value }, { type: 'keyUp', value },
    ...held.reverse().map((v) => ({ type: 'keyUp', value: v })),
  ] };
}
