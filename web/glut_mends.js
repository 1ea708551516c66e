/*
 * Mends to the GLUT emulation (library_glut.js) of the Emscripten that
 * web/emscripten.version names, for the program's page. They replace whole
 * library functions and use the emulation's own state (GLUT.*, Browser.*),
 * which belongs to that version: the build refuses any other. Each piece
 * says what it mends and how to see the fault without it.
 */
mergeInto(LibraryManager.library, {
  // Input. The emulation's own handlers:
  // - call the motion callback with the position before the event, so every
  //   report lags one event (drag 10 px right in one event: nothing; then any
  //   further move reports the first one);
  // - count a button pressed anywhere on the page, so selecting the report's
  //   text drags the cube;
  // - see one position a frame: the browser merges the moves between two
  //   frames into one event, so a fast drag gives fewer, longer steps than
  //   natively;
  // - take keys from the whole page and only by keyCode, so Backspace and
  //   Delete, which type characters natively, do nothing;
  // - take positions from the canvas's box, which the layout may put between
  //   device pixels while the picture is painted on whole ones: a mouse on
  //   whole pixels then reports every y one less than the pixel under it, and
  //   a press on the picture's top row falls outside the box and starts no
  //   drag.
  // Here a press on the picture, as painted, captures the pointer, as the
  // native window's pointer grab does: every move of that pointer until its
  // last button is released (or the browser cancels it) reaches the motion
  // callback, inside the window or not, each merged move at its own position,
  // the window pixel painted under it. Other pointers (a second finger) are
  // ignored until then. The canvas takes keys while it has the focus, which a
  // press on it gives, and a key toggles when it types a character, as
  // natively; the page types one through Module.axisdragTypeKey.
  //
  // The viewport. The emulation reads it from WebGL (getParameter) for every
  // glGetIntegerv(GL_VIEWPORT), and WebGL asks the GPU process each time and
  // waits for the answer: the program asks 13 times a frame while the map is
  // drawn (each projection, each wide line and text), so the page's main
  // thread waits on the GPU process 13 times a frame. Here the program's
  // context keeps what the GPU process last answered until glViewport sets
  // it anew (see it: count getParameter calls on the context while the orbit
  // runs).
  glutInit__deps: ['$GLUT', '$Browser'],
  glutInit: function(argcp, argv) {
    GLUT.initTime = Date.now();
    var canvas = Module['canvas'];
    var dragging = null; // the pointerId of the pointer that drags

    canvas.getContext = function(type, attributes) {
      var context = HTMLCanvasElement.prototype.getContext.call(canvas, type, attributes);
      if (context && type.indexOf('webgl') >= 0 && !context.axisdragKeepsViewport) {
        context.axisdragKeepsViewport = true;
        var ask = context.getParameter;
        var set = context.viewport;
        var viewport = null;
        context.viewport = function(x, y, width, height) {
          set.call(context, x, y, width, height);
          viewport = null;
        };
        context.getParameter = function(name) {
          if (name !== context.VIEWPORT) return ask.call(context, name);
          if (viewport === null) viewport = ask.call(context, name);
          return new Int32Array(viewport);
        };
      }
      return context;
    };

    var place = function(event) {
      var at = GLUT.windowPixelOf(canvas, event);
      Browser.mouseX = at[0];
      Browser.mouseY = at[1];
    };

    // On the document, before any element: a press on the picture's edge
    // pixels may lie just outside the canvas's box.
    document.addEventListener('pointerdown', function(event) {
      if (dragging !== null) return;
      var at = GLUT.windowPixelOf(canvas, event);
      if (at[0] < 0 || at[1] < 0 || at[0] >= canvas.width || at[1] >= canvas.height) return;
      place(event);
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
        var lastX = Browser.mouseX;
        var lastY = Browser.mouseY;
        place(moves[i]);
        if (!GLUT.motionFunc || (Browser.mouseX == lastX && Browser.mouseY == lastY)) continue;
        GLUT.saveModifiers(event);
        {{{ makeDynCall('vii', 'GLUT.motionFunc') }}}(Browser.mouseX, Browser.mouseY);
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

    var typeKey = function(key) {
      if (!GLUT.keyboardFunc) return false;
      {{{ makeDynCall('viii', 'GLUT.keyboardFunc') }}}(key, Browser.mouseX, Browser.mouseY);
      if (Module['onKey']) Module['onKey'](key);
      return true;
    };
    Module['axisdragTypeKey'] = typeKey;

    // A drag step without a pointer: the program's motion callback called
    // at window pixel (x, y), as a move of a captured pointer calls it.
    Module['axisdragMotion'] = function(x, y) {
      if (!GLUT.motionFunc) return false;
      Browser.mouseX = x;
      Browser.mouseY = y;
      {{{ makeDynCall('vii', 'GLUT.motionFunc') }}}(x, y);
      return true;
    };

    canvas.addEventListener('keydown', function(event) {
      // Tab and Shift+Tab move the focus, as everywhere on the page: the
      // window is no keyboard trap. The page keeps this one key.
      if (event.key === 'Tab') return;
      var key = GLUT.typedCharacter(event);
      if (key === null || !GLUT.keyboardFunc) return;
      event.preventDefault();
      GLUT.saveModifiers(event);
      typeKey(key);
    });
  },

  $GLUT__postset: 'GLUT.typedCharacter = function(event) {' +
    // The character a key types, as the native toolkit hands it over;
    // null for keys that type none (arrows, function keys, modifiers alone).
    '  if (event.metaKey) return null;' +
    '  var k = event.key;' +
    '  if (k.length === 1) {' +
    '    var c = k.charCodeAt(0);' +
    '    if (event.ctrlKey && c >= 64 && c < 128) return c & 0x1f;' +
    '    return c < 256 ? c : null;' +
    '  }' +
    '  switch (k) {' +
    '    case "Enter": return 13; case "Backspace": return 8;' +
    '    case "Delete": return 127; case "Escape": return 27;' +
    '  }' +
    '  return null;' +
    '};' +
    // The window pixel painted at a page position, along one direction:
    // position, the box's start and end edges in CSS pixels, ratio device
    // pixels a CSS pixel, count window pixels. The browsers paint the
    // picture from the device pixel nearest its box's start edge to the one
    // nearest its end edge, its window pixels spread over those (each shown
    // by the device pixels whose centres it covers); a real pointer sits on
    // a whole device pixel, its CSS position that pixel's index over ratio,
    // give or take rounding. Where the page is handed that position rounded
    // to a whole CSS pixel (Firefox under a pixel ratio its automation
    // emulates), the device pixel nearest it is the one under the pointer
    // wherever any mapping could tell (docs/developing.md says which not).
    'GLUT.windowPixelAlong = function(position, start, end, ratio, count) {' +
    '  var device = Math.round(position * ratio);' +
    '  var first = Math.round(start * ratio);' +
    '  var span = Math.round(end * ratio) - first;' +
    '  return Math.floor((device - first + 0.5) * count / span);' +
    '};' +
    // The window pixel [x, y] painted under a pointer event.
    'GLUT.windowPixelOf = function(canvas, event) {' +
    '  var box = canvas.getBoundingClientRect();' +
    '  var ratio = window.devicePixelRatio || 1;' +
    '  return [GLUT.windowPixelAlong(event.clientX, box.left, box.right, ratio, canvas.width),' +
    '          GLUT.windowPixelAlong(event.clientY, box.top, box.bottom, ratio, canvas.height)];' +
    '};',

  // The event loop. The emulation runs the idle callback on a 4 ms timer,
  // beside the frames (about 150 orbit steps a second, 2 to 3 a frame, so the
  // orbit races and judders). Here one animation frame is one turn of the
  // native loop: the pending redisplay first, then the idle callback once, so
  // the orbit takes one step a frame as on a display with vertical sync.
  glutIdleFunc__deps: ['$GLUT', '$axisdragScheduleFrame'],
  glutIdleFunc: function(func) {
    GLUT.idleFunc = func;
    if (func) axisdragScheduleFrame();
  },

  glutPostRedisplay__deps: ['$GLUT', '$axisdragScheduleFrame'],
  glutPostRedisplay: function() {
    GLUT.redisplayPending = true;
    axisdragScheduleFrame();
  },

  $axisdragScheduleFrame__deps: ['$GLUT', '$Browser'],
  $axisdragScheduleFrame: function() {
    if (GLUT.requestedAnimationFrame) return;
    GLUT.requestedAnimationFrame = true;
    Browser.requestAnimationFrame(function() {
      GLUT.requestedAnimationFrame = false;
      Browser.mainLoop.runIter(function() {
        if (GLUT.redisplayPending && GLUT.displayFunc) {
          GLUT.redisplayPending = false;
          {{{ makeDynCall('v', 'GLUT.displayFunc') }}}();
          if (Module['onDisplay']) Module['onDisplay']();
        }
        if (GLUT.idleFunc) {
          {{{ makeDynCall('v', 'GLUT.idleFunc') }}}();
          axisdragScheduleFrame();
        }
      });
    });
  },
});
