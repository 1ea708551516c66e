/*
 * Mends to the GLUT emulation (library_glut.js) of the Emscripten that
 * web/emscripten.version names, for the program's page. They replace whole library functions and use the emulation's
 * own state (GLUT.*, Browser.*), which belongs to that version: the build
 * refuses any other. Each piece says what it mends and how to see the fault
 * without it.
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
  //   Delete, which type characters natively, do nothing.
  // Here a press on the canvas captures the pointer, as the native window's
  // pointer grab does: every move until the last button is released reaches
  // the motion callback, inside the window or not, each merged move at its
  // own position. The canvas takes keys while it has the focus, which a press
  // on it gives, and a key toggles when it types a character, as natively.
  glutInit__deps: ['$GLUT', '$Browser'],
  glutInit: function(argcp, argv) {
    GLUT.initTime = Date.now();
    var canvas = Module['canvas'];
    var captured = false;

    canvas.addEventListener('pointerdown', function(event) {
      Browser.calculateMouseEvent(event);
      captured = true;
      canvas.setPointerCapture(event.pointerId);
      // No text selection or drag of the picture; the focus comes here.
      event.preventDefault();
      canvas.focus();
    });

    canvas.addEventListener('pointermove', function(event) {
      if (!captured) return;
      if (event.buttons === 0) { captured = false; return; }
      var moves = event.getCoalescedEvents ? event.getCoalescedEvents() : [];
      if (moves.length === 0) moves = [event];
      for (var i = 0; i < moves.length; ++i) {
        var lastX = Browser.mouseX;
        var lastY = Browser.mouseY;
        Browser.calculateMouseEvent(moves[i]);
        if (!GLUT.motionFunc || (Browser.mouseX == lastX && Browser.mouseY == lastY)) continue;
        GLUT.saveModifiers(event);
        // The window pixel under the pointer: positions in the page are CSS
        // pixels, fractional where the layout puts the canvas between pixels.
        {{{ makeDynCall('vii', 'GLUT.motionFunc') }}}(Math.floor(Browser.mouseX), Math.floor(Browser.mouseY));
      }
    });

    var release = function(event) { if (event.buttons === 0) captured = false; };
    canvas.addEventListener('pointerup', release);
    canvas.addEventListener('pointercancel', function() { captured = false; });

    // A right-button drag is a drag, as natively, not a menu.
    canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });

    canvas.addEventListener('keydown', function(event) {
      var key = GLUT.typedCharacter(event);
      if (key === null || !GLUT.keyboardFunc) return;
      event.preventDefault();
      GLUT.saveModifiers(event);
      {{{ makeDynCall('viii', 'GLUT.keyboardFunc') }}}(key, Browser.mouseX, Browser.mouseY);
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
    '    case "Enter": return 13; case "Tab": return 9; case "Backspace": return 8;' +
    '    case "Delete": return 127; case "Escape": return 27;' +
    '  }' +
    '  return null;' +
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
