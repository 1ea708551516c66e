/*
 * The page's hooks for its tests and benchmarks, on Module, none of which
 * the page's own script calls; they ship with the page, since the tests run
 * against the page as served. The exports of the same kind are in
 * hooks.cpp (_axisdragMapJson, _axisdragOrbitAngle, _axisdragDisplay).
 * One more is the page's script's own: Module.mapRing(), the ring's centre
 * in CSS pixels as the script's clicks on the map take it, set by site/page/loader.js.
 *
 * Module.axisdragMotion(x, y) moves a drag to window pixel (x, y) as a
 * pointer's move does (port/input.js hands its motion over).
 * Module.mapPixels(name, points) resolves to the pixels at points of the
 * canvas of that name (the page's element "map") once what was drawn is on
 * it, Module.mapDrawnBy says where it is drawn ('worker' or 'page'),
 * Module.mapWork() resolves to the milliseconds each list took in the
 * worker since it was last asked, and Module.mapStretch(rate) makes the
 * worker's drawing take rate times as long, as on a CPU that much slower (a
 * throttle of the page's thread does not reach a worker).
 */
mergeInto(LibraryManager.library, {
  // The hooks, on Module; mapHome (map_worker.js) installs the map's as it
  // starts, port/input.js the drag's as it listens.
  $pageHooks__deps: ['$mapPixelsOf'],
  $pageHooks: {
    // The map drawn on the page's thread until the worker starts.
    install: function() {
      Module['mapDrawnBy'] = 'page';
      Module['mapPixels'] = pageHooks.pixels;
      Module['mapWork'] = (function() { return mapHome.ask(function(id) { return ['work', id]; }); });
      Module['mapStretch'] = (function(rate) {
        if (mapHome.worker) mapHome.worker.postMessage(['stretch', rate]);
      });
    },

    // The drag's move as the pointer makes it, motion(x, y) true when a
    // motion callback took it.
    motion: function(motion) {
      Module['axisdragMotion'] = function(x, y) { return motion(x | 0, y | 0); };
    },

    // Where the map is drawn from now on: 'worker' or 'page'.
    drawnBy: function(where) { Module['mapDrawnBy'] = where; },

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
    }
  },
});
