// The page around the program: its console report, the decision map after
// every frame, and what to say when the program cannot run here. This file
// loads the program and hands each of its frames to the page's parts; the
// build bundles it with the files it imports into the site's page.js.
import { comparedSpelling, compareWithSpelling, describeNewestMark, listRules } from './compare.js';
import { describeDirection, directionDegrees, turnDirection } from './direction.js';
import './map_clicks.js';
import { mapRing } from './map_ring.js';
import { onReportBlock, onReportLine } from './report.js';
import { startSaying } from './said.js';
import { sessions, sessionsFirst } from './session_open.js';
import { kStoppedWords, onSessionEvent, sessionEvents, sessionText, startRecording } from './session_record.js';
import { canvas, fail, page } from './status.js';
import { describeView, enableOrbitButton } from './view_line.js';
import { chooseZoom, zoomChosen, zoomDefault } from './zoom.js';

// What session.js, loaded apart, takes of the page's parts.
window.axisdragParts = {
  comparedSpelling, compareWithSpelling, directionDegrees, turnDirection, chooseZoom, zoomChosen, zoomDefault,
  sessionText, sessionEvents, stoppedWords: kStoppedWords,
};
// session.js's work, once loaded before the first frame for a link or a
// session to replay; null otherwise until after it.
let later = null;

const kSessionsAfterMs = 1000;

// ?map=off leaves the decision map undrawn, for the benchmarks.
const mapShown = new URLSearchParams(location.search).get('map') !== 'off';

// After each frame the program drew.
function onFrame() {
  if (page.frames === 0) {
    page.firstFrameMs = performance.now();
    listRules();
    later?.applyLinkRule();
    // Loaded a while after the first frame, so that its download is never
    // among the first frame's, and its controls then answer at once.
    setTimeout(sessions, kSessionsAfterMs);
  }
  page.frames += 1;
  if (mapShown) Module._axisdragDrawMap();
  describeView();
  describeNewestMark();
  describeDirection();
}

// Once the program's main has set its callbacks, before its first frame:
// the session recorded from here, and the link's orbit steps taken, or a
// session replayed instead on this fresh start.
function startSession(pending) {
  startRecording();
  Module._axisdragStartSession(pending ? 0 : later?.linkOrbitSteps() ?? 0, pending ? 1 : 0);
  if (pending) later.replay(pending);
}

// Starts the program, unless it cannot run here.
async function load() {
  // The page made one file (scripts/web --single-file) carries the program
  // in it, the WebAssembly gzipped in base64 and the program's script as text; the
  // served page fetches both. Opened as a file, a browser lets a page fetch
  // nothing, so only the one file can start there.
  const embeddedWasm = document.getElementById('axisdrag-wasm');
  const embeddedProgram = document.getElementById('axisdrag-js');
  if (location.protocol === 'file:' && !embeddedWasm) {
    fail('This page was opened as a file (file://), and browsers do not let such a page ' +
         'load the program\'s WebAssembly. Serve the folder over HTTP instead: ' +
         'scripts/web serves it at http://127.0.0.1:8000/, and any static web server will do.');
    return;
  }

  // The program draws with WebGL, through the page's own toolkit.
  const probe = document.createElement('canvas').getContext('webgl');
  if (!probe) {
    fail('This browser gives the page no WebGL, which the program draws with. ' +
         'Turn on WebGL (or hardware acceleration) in the browser\'s settings, or open ' +
         'the page in another browser.');
    return;
  }
  probe.getExtension('WEBGL_lose_context')?.loseContext();

  if (sessionsFirst()) later = await sessions();
  later?.applyLinkControls();
  const pending = await later?.stashedReplay() ?? null;

  const wasmFailed = (what) => {
    fail('The program could not run: its WebAssembly (axisdrag.wasm) failed to load or ' +
         `stopped (${what}). Reload the page; if this stays, rebuild the site (scripts/web --build).`);
  };

  window.Module = {
    // The WebAssembly fetched and started here: the toolkit's own loader
    // leaves a failed download unanswered, and the page would stay blank.
    instantiateWasm: (imports, receive) => {
      const bytes = embeddedWasm
        ? Promise.resolve().then(() => {
          const text = atob(embeddedWasm.textContent);
          const packed = new Uint8Array(text.length);
          for (let i = 0; i < text.length; ++i) packed[i] = text.charCodeAt(i);
          return new Response(new Blob([packed]).stream()
            .pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
        })
        : fetch('axisdrag.wasm', { credentials: 'same-origin' }).then((response) => {
          if (!response.ok) throw new Error(`HTTP ${response.status} for axisdrag.wasm`);
          return response.arrayBuffer();
        });
      bytes
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => receive(result.instance, result.module))
        .catch((error) => wasmFailed(error.message || String(error)));
      return {};
    },
    canvas,
    print: (line) => console.log(line),
    printErr: (line) => console.error(line),
    onReportLine,
    onReportBlock,
    // The port's callbacks (port/toolkit.cpp says what it gives the page).
    axisdragPortOnFrame: onFrame,
    axisdragPortOnKey: describeView,
    onSessionEvent,
    onRuntimeInitialized: () => {
      // The decision in the words of the map's legend.
      document.getElementById('rule').textContent = Module.UTF8ToString(Module._axisdragRuleWords());
      startSaying();
      // For the tests, beside the hooks of web/hooks.js.
      Module.mapRing = mapRing;
      page.ready = true;
      enableOrbitButton();
      // The program's main runs right after this, in the same task; the
      // microtask after it, before any frame.
      queueMicrotask(() => startSession(pending));
    },
    onAbort: wasmFailed,
  };

  const script = document.createElement('script');
  if (embeddedProgram) {
    script.textContent = embeddedProgram.textContent;
    document.body.appendChild(script);
    return;
  }
  script.src = 'axisdrag.js';
  script.onerror = () => {
    fail('The program\'s script (axisdrag.js) could not be loaded. Reload the page; if this ' +
         'stays, rebuild the site (scripts/web --build).');
  };
  document.body.appendChild(script);
}

load();
