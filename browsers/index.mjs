// The browsers the page is tested in, behind one interface (see base.mjs).
// engines.json lists them: its key names the adapter (<key>.mjs here), and
// its fields say what it is and what holds in it (docs/developing.md's table
// of the engines mirrors them, and scripts/lint holds the two together):
//   browser                 the browser's name, as the documentation gives it
//   package                 the Debian package of the browser and its driver
//   automation              the protocol the adapter drives the browser by
//   display                 it needs an X display rather than running
//                           headless: the adapter starts an Xvfb of its own
//   movesMerged             the page may see fewer moves than were sent (it
//                           gets no coalesced events for the ones merged)
//   frameDifferingFraction  the most pixels of the first frame, as a fraction
//                           of the window's, that may differ from the native
//   buttons                 the mouse buttons whose press and release reach
//                           the page as pointerdown and pointerup
//   touch                   touch input reaches the page as touch (WebKitGTK's
//                           WebDriver makes mouse events of it)
//   touchCancel             the automation can cancel a touch (WebDriver's
//                           actions have no cancel)
//   keysPressButtons        Enter and Space on a focused button click it
//                           (Firefox's BiDi key actions fire the key events
//                           but never the click, on any page)
//   densities               the device pixel ratios launch() can start the
//                           browser at: 'any', or 'whole' numbers only
// AXISDRAG_ENGINE picks one; Chromium when it is not set.
import { readFileSync } from 'node:fs';

export const engines = JSON.parse(readFileSync(new URL('./engines.json', import.meta.url), 'utf8'));

export function engineName() {
  const name = process.env.AXISDRAG_ENGINE || 'chromium';
  if (!engines[name]) throw new Error(`AXISDRAG_ENGINE=${name} is none of ${Object.keys(engines).join(', ')}`);
  return name;
}

// The table's entry of the engine in use, with its name.
export function engine(name = engineName()) {
  return { name, ...engines[name] };
}

// Starts the engine's browser on a fresh profile; options as base.mjs says.
export async function launch(options = {}, name = engineName()) {
  const { Browser } = await import(`./${name}.mjs`);
  return Browser.launch(options);
}

export { waitFor } from './wait.mjs';
