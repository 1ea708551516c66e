// The page around the program: its console report, the decision map after
// every frame, and what to say when the program cannot run here.
'use strict';

(function () {
  // Blocks kept in the report; older ones are dropped and counted.
  const kKeptBlocks = 1000;
  const kStars = '*'.repeat(50);

  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const report = document.getElementById('report');
  const dropped = document.getElementById('dropped');
  const view = document.getElementById('view');
  document.getElementById('kept').textContent = String(kKeptBlocks);
  // ?map=off leaves the decision map undrawn, for the benchmarks.
  const mapShown = new URLSearchParams(location.search).get('map') !== 'off';

  // What the page has seen, for anyone curious (the tests read it).
  const page = {
    linesPrinted: 0,    // lines of standard output
    blocksPrinted: 0,   // report blocks among them
    blocksDropped: 0,   // blocks no longer in the report element
    frames: 0,          // frames the program has drawn
    firstFrameMs: null, // milliseconds from the navigation to the first frame
    ready: false,       // the program runs
    failure: null,      // the message shown when it cannot
  };
  window.axisdragPage = page;

  function fail(message) {
    if (page.failure) return;
    page.failure = message;
    status.textContent = message;
    status.hidden = false;
    canvas.setAttribute('aria-hidden', 'true');
  }

  // The report: a text node per whole block, and one for the block being
  // printed, so that the element's text is standard output as printed.
  const tail = document.createTextNode('');
  report.appendChild(tail);
  let pending = [];
  let partial = '';
  let stars = 0;
  let flushRequested = false;
  let printedStars = 0;

  function flushReport() {
    flushRequested = false;
    const lines = pending;
    pending = [];
    const atBottom = report.scrollTop + report.clientHeight >= report.scrollHeight - 4;
    const blocks = document.createDocumentFragment();
    for (const line of lines) {
      partial += line + '\n';
      if (line === kStars && ++stars % 2 === 0) {
        blocks.appendChild(document.createTextNode(partial));
        partial = '';
      }
    }
    report.insertBefore(blocks, tail);
    tail.data = partial;
    while (report.childNodes.length - 1 > kKeptBlocks) {
      report.removeChild(report.firstChild);
      page.blocksDropped += 1;
    }
    if (page.blocksDropped > 0) {
      dropped.textContent = `(${page.blocksDropped} older blocks dropped of ${page.blocksPrinted} printed)`;
    }
    if (atBottom) report.scrollTop = report.scrollHeight;
  }

  function print(line) {
    console.log(line);
    page.linesPrinted += 1;
    if (line === kStars && ++printedStars % 2 === 0) page.blocksPrinted += 1;
    pending.push(line);
    if (!flushRequested) {
      flushRequested = true;
      requestAnimationFrame(flushReport);
    }
  }

  function describeView() {
    const orbiting = Module._axisdragOrbiting() !== 0;
    const angle = Module._axisdragOrbitAngle();
    const where = page.orbitStarted ? `orbit angle ${angle.toFixed(3)} rad` : 'starting view, eye (20, 20, 20)';
    view.textContent = `Orbit ${orbiting ? 'running' : 'stopped'}: ${where}.`;
  }

  // Another rule beside the program's on the map, chosen under it; the
  // report stays the program's. The newest step's answers, both rules'.
  const compare = document.getElementById('compare');
  const compareNote = document.getElementById('compare-note');
  function describeNewestMark() {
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

  function onDisplay() {
    if (page.frames === 0) {
      page.firstFrameMs = performance.now();
      for (const rule of JSON.parse(Module.UTF8ToString(Module._axisdragRules()))) {
        compare.add(new Option(rule.name.replace(/-/g, ' '), String(rule.index)));
        compare.lastChild.title = rule.description;
      }
    }
    page.frames += 1;
    if (Module._axisdragOrbiting() !== 0) page.orbitStarted = true;
    if (mapShown) Module._axisdragDrawMap();
    describeView();
    describeNewestMark();
  }

  // Opened as a file, the browser lets the page load no WebAssembly.
  if (location.protocol === 'file:') {
    fail('This page was opened as a file (file://), and browsers do not let such a page ' +
         'load the program\'s WebAssembly. Serve the folder over HTTP instead: ' +
         'scripts/web serves it at http://127.0.0.1:8000/, and any static web server will do.');
    return;
  }

  // The program draws with WebGL, through the toolkit's emulation.
  const probe = document.createElement('canvas').getContext('webgl');
  if (!probe) {
    fail('This browser gives the page no WebGL, which the program draws with. ' +
         'Turn on WebGL (or hardware acceleration) in the browser\'s settings, or open ' +
         'the page in another browser.');
    return;
  }
  probe.getExtension('WEBGL_lose_context')?.loseContext();

  const wasmFailed = (what) => {
    fail('The program could not run: its WebAssembly (axisdrag.wasm) failed to load or ' +
         `stopped (${what}). Reload the page; if this stays, rebuild the site (scripts/web --build).`);
  };

  window.Module = {
    // The WebAssembly fetched and started here: the toolkit's own loader
    // leaves a failed download unanswered, and the page would stay blank.
    instantiateWasm: (imports, receive) => {
      fetch('axisdrag.wasm', { credentials: 'same-origin' })
        .then((response) => {
          if (!response.ok) throw new Error(`HTTP ${response.status} for axisdrag.wasm`);
          return response.arrayBuffer();
        })
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => receive(result.instance, result.module))
        .catch((error) => wasmFailed(error.message || String(error)));
      return {};
    },
    canvas,
    print,
    printErr: (line) => console.error(line),
    onDisplay,
    onRuntimeInitialized: () => {
      // The decision in the words of the map's legend.
      document.getElementById('rule').textContent = Module.UTF8ToString(Module._axisdragRuleWords());
      page.ready = true;
    },
    onAbort: wasmFailed,
  };

  const script = document.createElement('script');
  script.src = 'axisdrag.js';
  script.onerror = () => {
    fail('The program\'s script (axisdrag.js) could not be loaded. Reload the page; if this ' +
         'stays, rebuild the site (scripts/web --build).');
  };
  document.body.appendChild(script);
})();
