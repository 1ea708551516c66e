/*
 * The pointer, for the toolkit of toolkit.cpp (whose opening comment lists
 * what the port implements and the interface it gives), on plain DOM APIs
 * that html5.h lacks: pointer capture and the moves a browser merges into
 * one event. A press on the picture, as painted, captures the pointer, as
 * the native window's pointer grab does: every move of that pointer until
 * its last button is released (or the browser cancels it) reaches the
 * motion callback, inside the window or not, each merged move at its own
 * position, the window pixel painted under it. Other pointers (a second
 * finger) are ignored until then. Only public names: the toolkit's exports
 * and Module. The interface's functions, Module.axisdragPortMotion and
 * Module.axisdragPortTypeKey, are set here.
 */
mergeInto(LibraryManager.library, {
  axisdragPortListen__deps: ['axisdragPortPlace', 'axisdragPortMotion', 'axisdragPortKey',
                             'axisdragPortWindowPixel'],
  axisdragPortListen: function() {
    var canvas = Module['canvas'];
    var dragging = null; // the pointerId of the pointer that drags
    var lastX = 0;
    var lastY = 0;

    // The window pixel [x, y] painted under a pointer event, y downward.
    var windowPixelOf = function(event) {
      var box = canvas.getBoundingClientRect();
      var ratio = window.devicePixelRatio || 1;
      return [_axisdragPortWindowPixel(event.clientX, box.left, box.right, ratio, canvas.width),
              _axisdragPortWindowPixel(event.clientY, box.top, box.bottom, ratio, canvas.height)];
    };

    var place = function(x, y) {
      lastX = x;
      lastY = y;
      _axisdragPortPlace(x, y);
    };

    // A drag's move to window pixel (x, y), as every move reaches the
    // program: true when a motion callback took it.
    var motion = function(x, y) {
      lastX = x;
      lastY = y;
      return _axisdragPortMotion(x, y) !== 0;
    };
    Module['axisdragPortMotion'] = function(x, y) { return motion(x | 0, y | 0); };

    // A character typed into the window: true when a keyboard callback
    // took it.
    Module['axisdragPortTypeKey'] = function(key) { return _axisdragPortKey(key) !== 0; };

    // On the document, before any element: a press on the picture's edge
    // pixels may lie just outside the canvas's box.
    document.addEventListener('pointerdown', function(event) {
      if (dragging !== null) return;
      var at = windowPixelOf(event);
      if (at[0] < 0 || at[1] < 0 || at[0] >= canvas.width || at[1] >= canvas.height) return;
      place(at[0], at[1]);
      dragging = event.pointerId;
      canvas.setPointerCapture(event.pointerId);
      // No text selection or drag of the picture; the focus comes here,
      // without scrolling the page under the pointer.
      event.preventDefault();
      canvas.focus({ preventScroll: true });
    }, true);

    canvas.addEventListener('pointermove', function(event) {
      if (event.pointerId !== dragging) return;
      if (event.buttons === 0) { dragging = null; return; }
      var moves = event.getCoalescedEvents ? event.getCoalescedEvents() : [];
      if (moves.length === 0) moves = [event];
      for (var i = 0; i < moves.length; ++i) {
        var at = windowPixelOf(moves[i]);
        if (at[0] === lastX && at[1] === lastY) continue;
        motion(at[0], at[1]);
      }
    });

    var end = function(event) {
      if (event.pointerId === dragging && (event.buttons === 0 || event.type !== 'pointerup')) dragging = null;
    };
    canvas.addEventListener('pointerup', end);
    canvas.addEventListener('pointercancel', end);
    canvas.addEventListener('lostpointercapture', end);
    // Touch moves on the canvas are drags, never scrolling or zooming (where
    // a browser heeds no touch-action).
    canvas.addEventListener('touchmove', function(event) { event.preventDefault(); }, { passive: false });

    // A right-button drag is a drag, as natively, not a menu.
    canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });
  },
});
