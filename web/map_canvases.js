/*
 * The map's canvases, kept by name for web/map_canvas_2d.cpp, and the text
 * measured for it. Their drawing goes where map_worker.js says.
 */
mergeInto(LibraryManager.library, {
  // The canvas of that name, kept under it: the page's element of that id
  // when width is negative (0 when the page has none), else one of the
  // map's own of that size, blank when it is new or its size changed.
  canvas2dKeep__deps: ['$mapDrawing'],
  canvas2dKeep: function(name, width, height) {
    const key = UTF8ToString(name);
    let at = mapDrawing.canvases.findIndex(function(c) { return c !== null && c.name === key; });
    if (at < 0) {
      const element = width < 0 ? document.getElementById(key) : null;
      if (width < 0 && !element) return 0;
      const canvas = {
        name: key, element: element,
        width: element ? element.width : width, height: element ? element.height : height,
      };
      at = mapDrawing.canvases.push(canvas) - 1;
      if (mapDrawing.worker) {
        const handed = element ? element.transferControlToOffscreen() : null;
        mapDrawing.worker.postMessage(['keep', at, handed, width, height], handed ? [handed] : []);
      } else {
        mapDrawing.contexts[at] = mapContextOf(element || document.createElement('canvas'), width, height);
      }
      return at;
    }
    const canvas = mapDrawing.canvases[at];
    if (width >= 0 && (canvas.width !== width || canvas.height !== height)) {
      canvas.width = width;
      canvas.height = height;
      if (mapDrawing.worker) mapDrawing.worker.postMessage(['keep', at, null, width, height]);
      else mapContextOf(mapDrawing.contexts[at].canvas, width, height);
    }
    return at;
  },

  canvas2dWidth__deps: ['$mapDrawing'],
  canvas2dWidth: function(c) { return c ? mapDrawing.canvases[c].width : 0; },
  canvas2dHeight__deps: ['$mapDrawing'],
  canvas2dHeight: function(c) { return c ? mapDrawing.canvases[c].height : 0; },

  // Draws count operations at ops, naming the textBytes bytes at texts.
  canvas2dRun__deps: ['$mapDrawing', '$mapRunOps'],
  canvas2dRun: function(c, ops, count, texts, textBytes) {
    const list = HEAPF64.slice(ops >> 3, (ops >> 3) + count);
    const bytes = HEAPU8.slice(texts, texts + textBytes);
    if (mapDrawing.worker) {
      mapDrawing.lists += 1;
      mapDrawing.worker.postMessage(['run', c, list, bytes], [list.buffer, bytes.buffer]);
      return;
    }
    mapRunOps(mapDrawing.contexts[c], list, bytes, function(index) { return mapDrawing.contexts[index].canvas; });
  },

  // 1 while the worker draws what it was handed; the map waits, and is
  // drawn when it is done.
  canvas2dBusy__deps: ['$mapDrawing'],
  canvas2dBusy: function() {
    if (mapDrawing.lists === 0) return 0;
    mapDrawing.wanted = true;
    return 1;
  },

  // Counts the changes of where the map is drawn: a canvas kept before one
  // holds nothing since.
  canvas2dGeneration__deps: ['$mapDrawing'],
  canvas2dGeneration: function() { return mapDrawing.generation; },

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
