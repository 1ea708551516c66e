/*
 * The map's canvases, kept by name for web/map_canvas_2d.cpp, and the text
 * measured for it. Their drawing goes where map_worker.js says.
 */
mergeInto(LibraryManager.library, {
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
