/*
 * The map's hooks for the tests and the benchmarks, not for the page.
 * Module.mapPixels(name, points) resolves to the pixels at points of the
 * canvas of that name (the page's element "map") once what was drawn is on
 * it, Module.mapDrawnBy says where it is drawn ('worker' or 'page'),
 * Module.mapWork() resolves to the milliseconds each list took in the
 * worker since it was last asked, and Module.mapStretch(rate) makes the
 * worker's drawing take rate times as long, as on a CPU that much slower (a
 * throttle of the page's thread does not reach a worker).
 */
mergeInto(LibraryManager.library, {
  // The hooks, on Module; mapHome (map_worker.js) installs them as it starts.
  $mapHooks__deps: ['$mapPixelsOf'],
  $mapHooks: {
    // The map drawn on the page's thread until the worker starts.
    install: function() {
      Module['mapDrawnBy'] = 'page';
      Module['mapPixels'] = mapHooks.pixels;
      Module['mapWork'] = (function() { return mapHome.ask(function(id) { return ['work', id]; }); });
      Module['mapStretch'] = (function(rate) {
        if (mapHome.worker) mapHome.worker.postMessage(['stretch', rate]);
      });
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
