// The page around the program: its console report, the decision map after
// every frame, and what to say when the program cannot run here.
'use strict';

(function () {
  // Blocks kept in the report; older ones are dropped and counted.
  const kKeptBlocks = 1000;

  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const report = document.getElementById('report');
  const dropped = document.getElementById('dropped');
  const view = document.getElementById('view');
  const orbitState = document.getElementById('orbit-state');
  const orbitButton = document.getElementById('orbit');
  const zoomButtons = Array.from(document.querySelectorAll('[data-zoom]'));
  const placeholder = document.getElementById('report-empty');
  document.getElementById('kept').textContent = String(kKeptBlocks);
  // ?map=off leaves the decision map undrawn, for the benchmarks.
  const mapShown = new URLSearchParams(location.search).get('map') !== 'off';

  // What the page has seen, for anyone curious (the tests read it).
  const page = {
    linesPrinted: 0,    // lines of standard output
    blocksPrinted: 0,   // report blocks among them
    lastAction: null,   // the action of the newest block, as its action line names it
    blocksDropped: 0,   // blocks no longer in the report element
    frames: 0,          // frames the program has drawn
    firstFrameMs: null, // milliseconds from the navigation to the first frame
    ready: false,       // the program runs
    zoom: null,         // the window's size chosen: '1', '2' or 'fit'
    scale: 1,           // CSS pixels a window pixel
    failure: null,      // the message shown when it cannot
    stepsSent: 0,       // drag steps sent by the direction control or the map
    said: '',           // what the live region said last
    contextLost: false, // the window's WebGL context is lost, until the browser gives it back
  };
  window.axisdragPage = page;

  function fail(message) {
    if (page.failure) return;
    page.failure = message;
    status.textContent = message;
    status.hidden = false;
    canvas.setAttribute('aria-hidden', 'true');
  }

  // A GPU reset, or a browser that drops the WebGL context of a page in the
  // background, takes the window's drawing away: the status line says so
  // until the browser gives the context back, and the program's toolkit then
  // draws its frame again and goes on.
  canvas.addEventListener('webglcontextlost', () => {
    page.contextLost = true;
    if (page.failure) return;
    status.textContent = 'The window\'s drawing was lost: the browser took its GPU context ' +
      'away (a GPU reset, or a page long in the background). Waiting for it to come back...';
    status.hidden = false;
  });
  canvas.addEventListener('webglcontextrestored', () => {
    page.contextLost = false;
    if (page.failure) return;
    status.hidden = true;
    status.textContent = '';
  });

  // The report: a text node per whole block, and one for the block being
  // printed, so that the element's text is standard output as printed. The
  // program's side hands each line as it is printed and says where each
  // block ends (onReportLine, onReportBlock); print only logs.
  const tail = document.createTextNode('');
  report.appendChild(tail);
  // Stands in the queue where a block ends.
  const kBlockEnd = null;
  let pending = [];
  let partial = '';
  let flushRequested = false;

  function flushReport() {
    flushRequested = false;
    const items = pending;
    pending = [];
    const atBottom = report.scrollTop + report.clientHeight >= report.scrollHeight - 4;
    const blocks = document.createDocumentFragment();
    for (const item of items) {
      if (item === kBlockEnd) {
        blocks.appendChild(document.createTextNode(partial));
        partial = '';
      } else {
        partial += item + '\n';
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

  function showLater(item) {
    pending.push(item);
    if (!flushRequested) {
      flushRequested = true;
      requestAnimationFrame(flushReport);
    }
  }

  function onReportLine(line) {
    page.linesPrinted += 1;
    placeholder.hidden = true;
    showLater(line);
  }

  function onReportBlock(action) {
    page.blocksPrinted += 1;
    page.lastAction = action;
    showLater(kBlockEnd);
    tellStep(action);
  }

  // What a step did, said in words by a polite live region: at once for a
  // step sent without a drag, at most once a second for real drags (the
  // newest), so that a drag does not flood a screen reader. The report
  // itself is not a live region: a block is 14 lines.
  const said = document.getElementById('said');
  const kSayDragsEveryMs = 1000;
  let sendingStep = false;
  let cubeBefore = null;  // where the cube was before the newest block
  let saidAt = -Infinity;
  let dragWords = null;   // a real drag's words, waiting for their turn
  let dragTimer = 0;

  const cubeCentre = () => Module.UTF8ToString(Module._axisdragCubeCentre()).split(' ').map(Number);

  // The words for a block's action and the cube's move: the axis is the one
  // whose coordinate changed. The new position is said too, so that two
  // like steps are two different messages, each of them read out.
  function stepWords(action, before, after) {
    const axis = [0, 1, 2].find((i) => after[i] !== before[i]);
    if (axis === undefined) {
      return `${action}: no axis lies within ${toleranceWords} of the step, so the cube stayed where it was.`;
    }
    const amount = (v) => String(Number(Math.abs(v).toPrecision(6)));
    const change = after[axis] - before[axis];
    const name = 'XYZ'[axis];
    const at = (after[axis] < 0 ? '−' : '') + amount(after[axis]);
    return `${action}: the cube moved ${change > 0 ? '+' : '−'}${amount(change)} along ${name}, to ${name.toLowerCase()} = ${at}.`;
  }
  let toleranceWords = '';

  function say(text) {
    saidAt = performance.now();
    page.said = text;
    said.textContent = text;
  }

  function sayDragWords() {
    dragTimer = 0;
    if (dragWords !== null) say(dragWords);
    dragWords = null;
  }

  function tellStep(action) {
    const after = cubeCentre();
    const text = stepWords(action, cubeBefore, after);
    cubeBefore = after;
    if (sendingStep) {
      clearTimeout(dragTimer);
      dragTimer = 0;
      dragWords = null;
      say(text);
      return;
    }
    dragWords = text;
    if (dragTimer) return;
    const wait = saidAt + kSayDragsEveryMs - performance.now();
    if (wait <= 0) sayDragWords();
    else dragTimer = setTimeout(sayDragWords, wait);
  }

  // A drag step without a drag, from the window's centre, as the program's
  // motion callback sees a real one: the pointer is first put far outside
  // the window and then on the centre, two moves longer than any step, which
  // the program takes for jumps and prints nothing of; the step itself is a
  // move from the centre. Its vector is the whole-pixel one nearest the
  // direction at kStepPixels from the centre (its |dx| + |dy| lies in 20..28,
  // always a step). Directions are radians counter-clockwise from the
  // screen's right, y upward; window pixels grow downward.
  const kStepPixels = 20;
  const kFarAway = -100000;  // window pixels, beyond any pointer
  const stepOf = (angle) => [Math.round(kStepPixels * Math.cos(angle)), Math.round(kStepPixels * Math.sin(angle))];

  function sendStep(angle) {
    if (!page.ready) return;
    const centre = canvas.width / 2;
    const [dx, dy] = stepOf(angle);
    sendingStep = true;
    try {
      Module.axisdragMotion(kFarAway, kFarAway);
      Module.axisdragMotion(centre, centre);
      Module.axisdragMotion(centre + dx, centre - dy);
    } finally {
      sendingStep = false;
    }
    page.stepsSent += 1;
  }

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
  function describeView() {
    const orbiting = Module._axisdragOrbiting() !== 0;
    const label = orbiting ? 'Stop orbit' : 'Start orbit';
    const toggled = orbitButton.textContent !== label;
    if (toggled) {
      orbitButton.setAttribute('aria-pressed', String(orbiting));
      orbitButton.textContent = label;
      orbitState.textContent = orbiting ? 'Orbit running' : 'Orbit stopped';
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
    if (page.ready) Module.axisdragTypeKey(kOrbitKey);
  });

  // The window's size on the page, in whole device pixels a window pixel,
  // so that each window pixel is painted as the same square block in every
  // engine: 1x the whole number nearest one CSS pixel (exactly one at device
  // pixel ratios 1, 2 and 3), 2x twice that, fit the largest that leaves the
  // window within the page's width and kRoomBelow CSS pixels of the screen's
  // height for the controls and the map (on a phone, all on the first
  // screen). The canvas keeps the program's own pixels, as many as the page
  // gives it (the program's window size, filled in by the build).
  const kWindowPixels = canvas.width;
  const kBorders = 2;       // the window's frame, CSS pixels
  const kRoomBelow = 320;   // CSS pixels
  const kNarrow = 600;      // CSS pixels: a phone's screen is narrower
  const kWideFor2x = 960;   // CSS pixels: room for the 2x window beside the map

  // Device pixels a window pixel.
  function devicePixelsFor(zoom, roomWidth, roomHeight, ratio) {
    const one = Math.max(1, Math.round(ratio));
    if (zoom === '1') return one;
    if (zoom === '2') return 2 * one;
    return Math.max(1, Math.floor(Math.min(roomWidth, roomHeight) * ratio / kWindowPixels));
  }

  // The size a page opened on this screen starts with.
  function defaultZoom(width, ratio) {
    if (width < kNarrow) return 'fit';
    return ratio >= 2 && width >= kWideFor2x ? '2' : '1';
  }

  // The CSS pixels that move a position onto the nearest whole device pixel.
  function toDevicePixel(position, ratio) {
    return (Math.round(position * ratio) - position * ratio) / ratio;
  }

  // The canvas's own box, CSS pixels, before the transform scales it: a
  // whole number of device pixels, never fewer than the window's pixels,
  // and kept exactly by the layout (in 1/64 CSS pixel); a box the layout
  // rounds down to fewer device pixels than the window has loses a column
  // of the picture.
  function canvasBox(ratio) {
    if (Number.isInteger(kWindowPixels * ratio)) return kWindowPixels;
    return Math.ceil(kWindowPixels / ratio * 64) / 64;
  }

  const ratioNow = () => window.devicePixelRatio || 1;
  const roomWidth = () => document.querySelector('main').clientWidth - kBorders;

  // The canvas scaled and moved onto whole device pixels, wherever the
  // layout puts its room: the room itself is moved first (the layout keeps
  // positions in 1/64 CSS pixel, so it lands within 1/128 of a CSS pixel of
  // one), then the canvas by the rest. Moved by the transform alone from
  // half a device pixel away, the engines paint the picture a device pixel
  // off its box.
  function placeCanvas() {
    const ratio = ratioNow();
    const room = canvas.parentElement;
    // Where the layout puts the room, unmoved: right under the title bar.
    const titlebar = room.previousElementSibling.getBoundingClientRect();
    room.style.left = `${toDevicePixel(titlebar.left + window.scrollX, ratio)}px`;
    room.style.top = `${toDevicePixel(titlebar.bottom + window.scrollY, ratio)}px`;
    const placed = room.getBoundingClientRect();
    const dx = toDevicePixel(placed.left + window.scrollX, ratio);
    const dy = toDevicePixel(placed.top + window.scrollY, ratio);
    const box = canvasBox(ratio);
    room.style.setProperty('--canvas-size', `${box}px`);
    canvas.style.transform = `translate(${dx}px, ${dy}px) scale(${kWindowPixels * page.scale / box})`;
  }

  function applyZoom(zoom) {
    const ratio = ratioNow();
    const width = roomWidth();
    const fits2x = devicePixelsFor('2', 0, 0, ratio) * kWindowPixels / ratio <= width;
    if (zoom === '2' && !fits2x) zoom = 'fit';
    page.zoom = zoom;
    page.scale = devicePixelsFor(zoom, width, window.innerHeight - kRoomBelow, ratio) / ratio;
    canvas.parentElement.style.setProperty('--window-size', `${kWindowPixels * page.scale}px`);
    for (const button of zoomButtons) {
      button.setAttribute('aria-pressed', String(button.dataset.zoom === zoom));
      button.disabled = button.dataset.zoom === '2' && !fits2x;
    }
    placeCanvas();
  }

  // Whatever moves the window's room (the page's width, the fonts, the zoom)
  // moves the canvas with it.
  new ResizeObserver(placeCanvas).observe(document.body);

  // The size chosen, or the screen's default, is applied anew when the
  // screen changes: a turned phone, a zoomed page.
  let chosen = defaultZoom(window.innerWidth, ratioNow());
  for (const button of zoomButtons) {
    button.addEventListener('click', () => { chosen = button.dataset.zoom; applyZoom(chosen); });
  }
  window.addEventListener('resize', () => applyZoom(chosen));
  applyZoom(chosen);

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
    Module.ccall('axisdragCompare', 'string', ['string'], [compare.value]);
    Module._axisdragDrawMap();
    describeNewestMark();
  });

  // The map as a control: a click or a tap on it sends one step in the
  // direction from the ring's centre to the pointer, as the ring shows
  // directions. A pointer that moves more than kSlopCss before it lifts
  // sends nothing: a slip of the finger is harmless, and a finger may
  // scroll the page over the map.
  const map = document.getElementById('map');
  const kSlopCss = 8;
  let mapPress = null;

  // The layout of a map canvas of its width, canvas pixels (the program's
  // layout of the map, map_layout_json.h), and css, CSS pixels a canvas pixel.
  let ringOfWidth = null;
  function ring() {
    if (ringOfWidth === null || ringOfWidth.width !== map.width) {
      ringOfWidth = JSON.parse(Module.UTF8ToString(Module._axisdragMapLayout(map.width)));
    }
    return { ...ringOfWidth, css: map.clientWidth / map.width };
  }

  // The ring's centre in CSS pixels from the map canvas's top-left corner
  // (its border box, as getBoundingClientRect gives it).
  function mapRing() {
    const r = ring();
    return { x: map.clientLeft + r.x * r.css, y: map.clientTop + r.y * r.css };
  }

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

  // The direction control, for the keyboard: whole degrees counter-clockwise
  // from the screen's right, as the ring's labels count them; Enter or Space
  // sends its step. While it has the focus, its direction is drawn over the
  // map from the ring's centre.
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

  function describeDirection() {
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

  direction.addEventListener('keydown', (event) => {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    const turn = kDirectionKeys[event.key];
    if (turn) {
      event.preventDefault();
      degrees = ((turn(degrees) % kDegrees) + kDegrees) % kDegrees;
      describeDirection();
    } else if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      if (!event.repeat) sendStep(radians(degrees));
    }
  });
  direction.addEventListener('focus', drawAim);
  direction.addEventListener('blur', drawAim);
  new ResizeObserver(drawAim).observe(map);

  function onDisplay() {
    if (page.frames === 0) {
      page.firstFrameMs = performance.now();
      for (const rule of JSON.parse(Module.UTF8ToString(Module._axisdragRules()))) {
        compare.add(new Option(rule.name.replace(/-/g, ' '), rule.name));
        compare.lastChild.title = rule.description;
      }
    }
    page.frames += 1;
    if (mapShown) Module._axisdragDrawMap();
    describeView();
    describeNewestMark();
    describeDirection();
  }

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
    onDisplay,
    onKey: describeView,
    onRuntimeInitialized: () => {
      // The decision in the words of the map's legend.
      document.getElementById('rule').textContent = Module.UTF8ToString(Module._axisdragRuleWords());
      toleranceWords = Module.UTF8ToString(Module._axisdragToleranceWords());
      cubeBefore = cubeCentre();
      // For the tests, beside the hooks of web/hooks.js.
      Module.mapRing = mapRing;
      page.ready = true;
      orbitButton.disabled = false;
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
})();
