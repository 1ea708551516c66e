/*
 * Where the decision map is drawn. web/map_canvas_2d.cpp writes a map down
 * as operations on a 2D context (codes as its Op numbers them) and hands
 * them over here, a list a canvas. They are drawn in a worker of the
 * page's, on the page's canvas handed to it (transferControlToOffscreen),
 * where the browser can: drawing and rasterising the map is most of what
 * the map costs a frame, and the page's own thread is what the program's
 * frames wait on (on a phone's slow cores, the difference between 60 frames
 * a second and 45). Without a canvas a worker can draw on, or when the
 * worker cannot start (a Content-Security-Policy that allows no workers) or
 * stops, they are drawn on the page's own thread, on the canvas again (a
 * fresh one in its place when the worker had it).
 *
 * The worker is made from mapRunOps and the functions below, as compiled:
 * it needs no file of its own. It draws a list at a time; while it draws,
 * the map waits (Canvas2d::busy) and is drawn when it is done, so a slow
 * worker shows fewer maps, the newest view's, rather than falling behind.
 *
 * The operations run in map_ops.js and the canvases are kept in
 * map_canvases.js. The tests' and benchmarks' hooks (hooks.js) read what
 * is here; nothing here knows of them.
 */
mergeInto(LibraryManager.library, {
  // The next two run in the worker too, made of their source, as mapRunOps
  // does (map_ops.js says how they are written).
  //
  // The 2D context of canvas as the map takes it, the canvas given the size
  // first unless width is negative (an element keeps its own); a canvas
  // whose size is set is blank and its context reset. Drawn by the CPU,
  // since without a GPU (headless Chromium) a GPU canvas is drawn by
  // SwiftShader, which spends several times the whole frame's time on the
  // map's paths; quoted, so that the minifier keeps the option's name.
  $mapContextOf: function(canvas, width, height) {
    if (width >= 0) {
      canvas.width = width;
      canvas.height = height;
    }
    const ctx = canvas.getContext('2d', { 'willReadFrequently': true });
    ctx.textBaseline = 'alphabetic';
    return ctx;
  },

  // The pixels (red, green, blue) of ctx at points [x, y].
  $mapPixelsOf: function(ctx, points) {
    return points.map(function(p) { return Array.from(ctx.getImageData(p[0], p[1], 1, 1).data.slice(0, 3)); });
  },

  // The worker's body, run there with the three functions above. Its
  // contexts by index, as the page numbers them; each message a canvas to
  // keep ('keep', index, the page's canvas handed over or null for one of
  // its own, width, height), a list to draw ('run', index, operations,
  // texts; answered 'done'), a question ('pixels', index, id, points as
  // [x, y]; 'work', id; answered 'answer', id, value) or a slower CPU to
  // stand in for ('stretch', rate). Arrays, whose parts the minifier
  // leaves unnamed. A list is timed only once a benchmark asked for the
  // times ('work') or for a slower CPU: until then it is drawn and nothing
  // more, and nothing is kept of it.
  $mapWorkerBody: function(runOps, contextOf, pixelsOf) {
    const contexts = [];
    let work = null;  // the times since the last 'work', once one came
    let stretch = 1;
    const canvasOf = function(index) { return contexts[index].canvas; };
    self.onmessage = function(event) {
      const m = event.data;
      const ctx = contexts[m[1]];
      if (m[0] === 'keep') {
        contexts[m[1]] = contextOf(m[2] || (ctx ? ctx.canvas : new OffscreenCanvas(1, 1)), m[3], m[4]);
      } else if (m[0] === 'run') {
        if (work === null && stretch === 1) {
          runOps(ctx, m[2], m[3], canvasOf);
          self.postMessage(['done']);
          return;
        }
        const start = performance.now();
        runOps(ctx, m[2], m[3], canvasOf);
        // Rasterised now rather than when the frame is handed on, so that
        // the time is the map's whole cost.
        ctx.getImageData(0, 0, 1, 1);
        const spent = performance.now() - start;
        while (performance.now() - start < spent * stretch) {
          // a slower CPU's remaining time
        }
        if (work !== null) work.push(spent);
        self.postMessage(['done']);
      } else if (m[0] === 'pixels') {
        self.postMessage(['answer', m[2], pixelsOf(ctx, m[3])]);
      } else if (m[0] === 'work') {
        self.postMessage(['answer', m[1], work || []]);
        work = [];
      } else if (m[0] === 'stretch') {
        stretch = m[1];
      }
    };
  },

  // The canvases the map draws on, by index (0 is none), and where their
  // drawing goes: the page's contexts, or the worker's.
  $mapDrawing__deps: ['$mapRunOps', '$mapContextOf', '$mapPixelsOf', '$mapWorkerBody'],
  $mapDrawing: {
    canvases: [null],  // by index: { name, element (the page's, or null), width, height }
    contexts: [null],  // by index, on the page's thread: their contexts
    worker: null,      // the worker that draws, while it does
    generation: 0,     // counts the changes of where the map is drawn
    lists: 0,          // lists handed to the worker and not yet drawn
    wanted: false,     // a map waited while the worker drew
    settled: [],       // what waits for the worker to have drawn everything
    asked: {},         // the questions to the worker unanswered, by id
    nextQuestion: 1,

    // Starts the worker, when a canvas can be drawn in one; where no
    // canvas can be handed over, or the worker cannot start, the map is
    // drawn on the page's thread.
    start: function() {
      if (typeof OffscreenCanvas !== 'function' || typeof Worker !== 'function' ||
          !('transferControlToOffscreen' in HTMLCanvasElement.prototype)) {
        return;
      }
      const source = '(' + mapWorkerBody + ')(' + mapRunOps + ', ' + mapContextOf + ', ' + mapPixelsOf + ');';
      const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
      // The URL is kept for the page's life: an engine may fetch the
      // worker's source after the constructor returns.
      try {
        mapDrawing.worker = new Worker(url);
      } catch (error) {
        console.warn('axisdrag: the decision map is drawn on the page\'s thread: ' + error.message);
        return;
      }
      mapDrawing.worker.onmessage = mapDrawing.heard;
      mapDrawing.worker.onerror = function(event) {
        event.preventDefault();
        mapDrawing.leaveWorker(event.message || 'it could not start (the page\'s Content-Security-Policy may allow no workers) or it stopped');
      };
    },

    // The worker cannot draw any longer: the page's canvases it had are
    // given fresh ones in their place, and everything is drawn anew here.
    leaveWorker: function(why) {
      console.warn('axisdrag: the decision map is drawn on the page\'s thread from now on: ' + why);
      mapDrawing.worker.terminate();
      mapDrawing.worker = null;
      mapDrawing.canvases.forEach(function(canvas) {
        if (canvas && canvas.element) canvas.element.replaceWith(canvas.element.cloneNode(false));
      });
      // Nothing to draw anew before anything was drawn (and the program
      // may not run yet).
      mapDrawing.wanted = mapDrawing.canvases.length > 1;
      mapDrawing.canvases = [null];
      mapDrawing.contexts = [null];
      mapDrawing.lists = 0;
      mapDrawing.generation += 1;
      Object.keys(mapDrawing.asked).forEach(function(id) {
        mapDrawing.asked[id].fail(new Error('the map\'s worker stopped: ' + why));
      });
      mapDrawing.asked = {};
      mapDrawing.drawWanted();
    },

    heard: function(event) {
      const m = event.data;
      if (m[0] === 'done') {
        mapDrawing.lists -= 1;
        mapDrawing.drawWanted();
      } else if (m[0] === 'answer') {
        mapDrawing.asked[m[1]].done(m[2]);
        delete mapDrawing.asked[m[1]];
      }
    },

    // The map that waited, drawn once nothing is being drawn; then what
    // waited for everything to be drawn.
    drawWanted: function() {
      if (mapDrawing.lists > 0) return;
      if (mapDrawing.wanted) {
        mapDrawing.wanted = false;
        Module['_axisdragDrawMap']();
      }
      if (mapDrawing.lists > 0) return;
      const waiting = mapDrawing.settled;
      mapDrawing.settled = [];
      waiting.forEach(function(done) { done(); });
    },

    // The worker's answer to the question made of an id.
    ask: function(question) {
      if (!mapDrawing.worker) return Promise.resolve([]);
      const id = mapDrawing.nextQuestion++;
      return new Promise(function(done, fail) {
        mapDrawing.asked[id] = { done: done, fail: fail };
        mapDrawing.worker.postMessage(question(id));
      });
    },
  },
  $mapDrawing__postset: 'mapDrawing.start();',
});
