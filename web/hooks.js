/*
 * The page's hooks for its tests and benchmarks, on Module. The page's own
 * script calls none of them; they ship with the page, since the tests run
 * against the page as served. The exports of the same kind are in hooks.cpp
 * (_axisdragMapJson, _axisdragOrbitAngle, _axisdragDisplay). One more is
 * set by the page's script for the tests: Module.mapRing(), the ring's
 * centre in CSS pixels as the script's clicks on the map take it
 * (site/page/loader.js). The port's own interface (Module.axisdragPortMotion
 * and the others, port/toolkit.cpp) is no hook: the page drives it.
 *
 * Module.mapPixels(name, points) resolves to the pixels at points of the
 * canvas of that name (the page's element "map") once what was drawn is on
 * it. Module.mapDrawnBy says where the map is drawn ('worker' or 'page').
 * Module.mapWork() resolves to the milliseconds each list took in the
 * worker since it was last asked; the first ask starts the timing, and
 * until then the worker times nothing. Module.mapStretch(rate) makes the
 * worker's drawing take rate times as long, as on a CPU that much slower
 * (a throttle of the page's thread does not reach a worker).
 */
mergeInto(LibraryManager.library, {
  // Sets the hooks on Module as the program starts. Linked by
  // DEFAULT_LIBRARY_FUNCS_TO_INCLUDE (web/CMakeLists.txt), since nothing
  // calls it: the hooks read the map's home (map_worker.js), which knows
  // nothing of them.
  axisdragInstallHooks__deps: ['$mapDrawing', '$mapPixelsOf'],
  axisdragInstallHooks: function() {
    Object.defineProperty(Module, 'mapDrawnBy', {
      get: function() { return mapDrawing.worker ? 'worker' : 'page'; },
    });

    // The pixels (red, green, blue) at points { x, y } of the canvas of that
    // name, once every map drawn or waiting is on it; null for a name not
    // kept. The points come from outside the minified code: their fields
    // are named by quotes.
    Module['mapPixels'] = function(name, points) {
      return new Promise(function(done) {
        mapDrawing.settled.push(done);
        mapDrawing.drawWanted();
      }).then(function() {
        const at = mapDrawing.canvases.findIndex(function(c) { return c !== null && c.name === name; });
        if (at < 0) return null;
        const xy = points.map(function(p) { return [p['x'], p['y']]; });
        if (mapDrawing.worker) return mapDrawing.ask(function(id) { return ['pixels', at, id, xy]; });
        return mapPixelsOf(mapDrawing.contexts[at], xy);
      });
    };
    Module['mapWork'] = function() { return mapDrawing.ask(function(id) { return ['work', id]; }); };
    Module['mapStretch'] = function(rate) {
      if (mapDrawing.worker) mapDrawing.worker.postMessage(['stretch', rate]);
    };
  },
  axisdragInstallHooks__postset: '_axisdragInstallHooks();',
});
