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
 * The worker is made from the functions below, as compiled: it needs no
 * file of its own. It draws a list at a time; while it draws, the map waits
 * (Canvas2d::busy) and is drawn when it is done, so a slow worker shows
 * fewer maps, the newest view's, rather than falling behind.
 *
 * For the tests and the benchmarks, Module.mapPixels(name, points)
 * resolves to the pixels at points of the canvas of that name (the page's
 * element "map") once what was drawn is on it,
 * Module.mapDrawnBy says where it is drawn ('worker' or 'page'),
 * Module.mapWork() resolves to the milliseconds each list took in the
 * worker since it was last asked, and Module.mapStretch(rate) makes the
 * worker's drawing take rate times as long, as on a CPU that much slower (a
 * throttle of the page's thread does not reach a worker).
 */
mergeInto(LibraryManager.library, {
  // The first four run in the worker too, made of their source: each is
  // self-contained, and written without what a minifier targeting older
  // engines turns into helpers of its own (destructuring, spreading,
  // for-of), which the worker would not have.
  //
  // Runs the count operations of ops (a Float64Array) on ctx. texts holds
  // the UTF-8 of the texts the operations name, end to end, each named by
  // where it starts in bytes and its length; canvasOf(index) is the canvas
  // of the context of that index, for a copy.
  $mapRunOps: function(ctx, ops, texts, canvasOf) {
    const decoder = new TextDecoder();
    const text = function(at) { return decoder.decode(texts.subarray(ops[at], ops[at] + ops[at + 1])); };
    const channel = function(x) { return Math.round(Math.min(1, Math.max(0, x)) * 255); };
    const style = function(at) { return 'rgba(' + channel(ops[at]) + ', ' + channel(ops[at + 1]) + ', ' +
        channel(ops[at + 2]) + ', ' + Math.min(1, Math.max(0, ops[at + 3])) + ')'; };
    let i = 0;
    while (i < ops.length) {
      switch (ops[i]) {
      case 0: ctx.save(); i += 1; break;
      case 1: ctx.restore(); i += 1; break;
      case 2: ctx.translate(ops[i + 1], ops[i + 2]); i += 3; break;
      case 3: ctx.scale(ops[i + 1], ops[i + 2]); i += 3; break;
      case 4: ctx.beginPath(); i += 1; break;
      case 5: ctx.moveTo(ops[i + 1], ops[i + 2]); i += 3; break;
      case 6: ctx.lineTo(ops[i + 1], ops[i + 2]); i += 3; break;
      case 7: ctx.arc(ops[i + 1], ops[i + 2], ops[i + 3], ops[i + 4], ops[i + 5], ops[i + 6] !== 0); i += 7; break;
      case 8: ctx.closePath(); i += 1; break;
      case 9: ctx.rect(ops[i + 1], ops[i + 2], ops[i + 3], ops[i + 4]); i += 5; break;
      case 10: ctx.fillStyle = style(i + 1); i += 5; break;
      case 11: ctx.lineWidth = ops[i + 1]; i += 2; break;
      case 12: ctx.setLineDash(Array.from(ops.subarray(i + 2, i + 2 + ops[i + 1]))); i += 2 + ops[i + 1]; break;
      case 13: ctx.lineCap = 'butt'; i += 1; break;
      case 14:
        ctx.save();
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.fillRect(0, 0, ctx.canvas.width, ctx.canvas.height);
        ctx.restore();
        i += 1;
        break;
      case 15: ctx.fill(); ctx.beginPath(); i += 1; break;
      case 16: ctx.stroke(); ctx.beginPath(); i += 1; break;
      case 17: ctx.clip(); ctx.beginPath(); i += 1; break;
      case 18: ctx.clip(); i += 1; break;
      case 19: ctx.font = text(i + 1); i += 3; break;
      case 20: ctx.fillText(text(i + 3), ops[i + 1], ops[i + 2]); i += 5; break;
      case 21:
        ctx.save();
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.drawImage(canvasOf(ops[i + 1]), 0, 0);
        ctx.restore();
        i += 2;
        break;
      case 22: ctx.strokeStyle = style(i + 1); i += 5; break;
      case 23: ctx.textAlign = ['left', 'center', 'right'][ops[i + 1]]; i += 2; break;
      default: throw new Error('map drawing: no operation ' + ops[i]);
      }
    }
  },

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
  // leaves unnamed.
  $mapWorkerBody: function(runOps, contextOf, pixelsOf) {
    const contexts = [];
    const work = [];
    let stretch = 1;
    const canvasOf = function(index) { return contexts[index].canvas; };
    self.onmessage = function(event) {
      const m = event.data;
      const ctx = contexts[m[1]];
      if (m[0] === 'keep') {
        contexts[m[1]] = contextOf(m[2] || (ctx ? ctx.canvas : new OffscreenCanvas(1, 1)), m[3], m[4]);
      } else if (m[0] === 'run') {
        const start = performance.now();
        runOps(ctx, m[2], m[3], canvasOf);
        // Rasterised now rather than when the frame is handed on, so that
        // the time is the map's whole cost.
        ctx.getImageData(0, 0, 1, 1);
        const spent = performance.now() - start;
        while (performance.now() - start < spent * stretch) {
          // a slower CPU's remaining time
        }
        work.push(spent);
        self.postMessage(['done']);
      } else if (m[0] === 'pixels') {
        self.postMessage(['answer', m[2], pixelsOf(ctx, m[3])]);
      } else if (m[0] === 'work') {
        self.postMessage(['answer', m[1], work.splice(0)]);
      } else if (m[0] === 'stretch') {
        stretch = m[1];
      }
    };
  },

  // The canvases the map draws on, by index (0 is none), and where their
  // drawing goes: the page's contexts, or the worker's.
  $mapHome__deps: ['$mapRunOps', '$mapContextOf', '$mapPixelsOf', '$mapWorkerBody'],
  $mapHome: {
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
      Module['mapDrawnBy'] = 'page';
      Module['mapPixels'] = mapHome.pixels;
      Module['mapWork'] = (function() { return mapHome.ask(function(id) { return ['work', id]; }); });
      Module['mapStretch'] = (function(rate) {
        if (mapHome.worker) mapHome.worker.postMessage(['stretch', rate]);
      });
      if (typeof OffscreenCanvas !== 'function' || typeof Worker !== 'function' ||
          !('transferControlToOffscreen' in HTMLCanvasElement.prototype)) {
        return;
      }
      const source = '(' + mapWorkerBody + ')(' + mapRunOps + ', ' + mapContextOf + ', ' + mapPixelsOf + ');';
      const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
      // The URL is kept for the page's life: an engine may fetch the
      // worker's source after the constructor returns.
      try {
        mapHome.worker = new Worker(url);
      } catch (error) {
        console.warn('axisdrag: the decision map is drawn on the page\'s thread: ' + error.message);
        return;
      }
      Module['mapDrawnBy'] = 'worker';
      mapHome.worker.onmessage = mapHome.heard;
      mapHome.worker.onerror = function(event) {
        event.preventDefault();
        mapHome.leaveWorker(event.message || 'it could not start (the page\'s Content-Security-Policy may allow no workers) or it stopped');
      };
    },

    // The worker cannot draw any longer: the page's canvases it had are
    // given fresh ones in their place, and everything is drawn anew here.
    leaveWorker: function(why) {
      console.warn('axisdrag: the decision map is drawn on the page\'s thread from now on: ' + why);
      mapHome.worker.terminate();
      mapHome.worker = null;
      Module['mapDrawnBy'] = 'page';
      mapHome.canvases.forEach(function(canvas) {
        if (canvas && canvas.element) canvas.element.replaceWith(canvas.element.cloneNode(false));
      });
      // Nothing to draw anew before anything was drawn (and the program
      // may not run yet).
      mapHome.wanted = mapHome.canvases.length > 1;
      mapHome.canvases = [null];
      mapHome.contexts = [null];
      mapHome.lists = 0;
      mapHome.generation += 1;
      Object.keys(mapHome.asked).forEach(function(id) {
        mapHome.asked[id].fail(new Error('the map\'s worker stopped: ' + why));
      });
      mapHome.asked = {};
      mapHome.drawWanted();
    },

    heard: function(event) {
      const m = event.data;
      if (m[0] === 'done') {
        mapHome.lists -= 1;
        mapHome.drawWanted();
      } else if (m[0] === 'answer') {
        mapHome.asked[m[1]].done(m[2]);
        delete mapHome.asked[m[1]];
      }
    },

    // The map that waited, drawn once nothing is being drawn; then what
    // waited for everything to be drawn.
    drawWanted: function() {
      if (mapHome.lists > 0) return;
      if (mapHome.wanted) {
        mapHome.wanted = false;
        Module['_axisdragDrawMap']();
      }
      if (mapHome.lists > 0) return;
      const waiting = mapHome.settled;
      mapHome.settled = [];
      waiting.forEach(function(done) { done(); });
    },

    // The worker's answer to the question made of an id.
    ask: function(question) {
      if (!mapHome.worker) return Promise.resolve([]);
      const id = mapHome.nextQuestion++;
      return new Promise(function(done, fail) {
        mapHome.asked[id] = { done: done, fail: fail };
        mapHome.worker.postMessage(question(id));
      });
    },

    // The pixels (red, green, blue) at points { x, y } of the canvas of that
    // name, once every map drawn or waiting is on it; null for a name not
    // kept. The points come from outside the minified code: their fields
    // are named by quotes.
    pixels: function(name, points) {
      return new Promise(function(done) {
        mapHome.settled.push(done);
        mapHome.drawWanted();
      }).then(function() {
        const at = mapHome.canvases.findIndex(function(c) { return c !== null && c.name === name; });
        if (at < 0) return null;
        const xy = points.map(function(p) { return [p['x'], p['y']]; });
        if (mapHome.worker) return mapHome.ask(function(id) { return ['pixels', at, id, xy]; });
        return mapPixelsOf(mapHome.contexts[at], xy);
      });
    },
  },
  $mapHome__postset: 'mapHome.start();',

  // The canvas of that name, kept under it: the page's element of that id
  // when width is negative (0 when the page has none), else one of the
  // map's own of that size, blank when it is new or its size changed.
  canvas2dKeep__deps: ['$mapHome'],
  canvas2dKeep: function(name, width, height) {
    const key = UTF8ToString(name);
    let at = mapHome.canvases.findIndex(function(c) { return c !== null && c.name === key; });
    if (at < 0) {
      const element = width < 0 ? document.getElementById(key) : null;
      if (width < 0 && !element) return 0;
      const canvas = {
        name: key, element: element,
        width: element ? element.width : width, height: element ? element.height : height,
      };
      at = mapHome.canvases.push(canvas) - 1;
      if (mapHome.worker) {
        const handed = element ? element.transferControlToOffscreen() : null;
        mapHome.worker.postMessage(['keep', at, handed, width, height], handed ? [handed] : []);
      } else {
        mapHome.contexts[at] = mapContextOf(element || document.createElement('canvas'), width, height);
      }
      return at;
    }
    const canvas = mapHome.canvases[at];
    if (width >= 0 && (canvas.width !== width || canvas.height !== height)) {
      canvas.width = width;
      canvas.height = height;
      if (mapHome.worker) mapHome.worker.postMessage(['keep', at, null, width, height]);
      else mapContextOf(mapHome.contexts[at].canvas, width, height);
    }
    return at;
  },

  canvas2dWidth__deps: ['$mapHome'],
  canvas2dWidth: function(c) { return c ? mapHome.canvases[c].width : 0; },
  canvas2dHeight__deps: ['$mapHome'],
  canvas2dHeight: function(c) { return c ? mapHome.canvases[c].height : 0; },

  // Draws count operations at ops, naming the textBytes bytes at texts.
  canvas2dRun__deps: ['$mapHome', '$mapRunOps'],
  canvas2dRun: function(c, ops, count, texts, textBytes) {
    const list = HEAPF64.slice(ops >> 3, (ops >> 3) + count);
    const bytes = HEAPU8.slice(texts, texts + textBytes);
    if (mapHome.worker) {
      mapHome.lists += 1;
      mapHome.worker.postMessage(['run', c, list, bytes], [list.buffer, bytes.buffer]);
      return;
    }
    mapRunOps(mapHome.contexts[c], list, bytes, function(index) { return mapHome.contexts[index].canvas; });
  },

  // 1 while the worker draws what it was handed; the map waits, and is
  // drawn when it is done.
  canvas2dBusy__deps: ['$mapHome'],
  canvas2dBusy: function() {
    if (mapHome.lists === 0) return 0;
    mapHome.wanted = true;
    return 1;
  },

  // Counts the changes of where the map is drawn: a canvas kept before one
  // holds nothing since.
  canvas2dGeneration__deps: ['$mapHome'],
  canvas2dGeneration: function() { return mapHome.generation; },

  // The extents of text in a font, measured on a context of the page's own,
  // which is handed nothing else.
  canvas2dMeasure: function(font, text, out) {
    const ctx = Module.mapMeasure || (Module.mapMeasure = document.createElement('canvas').getContext('2d'));
    ctx.font = UTF8ToString(font);
    const m = ctx.measureText(UTF8ToString(text));
    HEAPF64.set([-m.actualBoundingBoxLeft, -m.actualBoundingBoxAscent,
                 m.actualBoundingBoxLeft + m.actualBoundingBoxRight,
                 m.actualBoundingBoxAscent + m.actualBoundingBoxDescent, m.width], out >> 3);
  },
});
