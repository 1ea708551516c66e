// The page's session: every move, key and orbit step the program receives,
// told to the page's script as it happens (Module.onSessionEvent), so that
// the script can write them as a session file; and a session's events fed
// to the program's own callbacks, as axisdrag-replay feeds them.
//
// The page's script calls axisdragStartSession once the program's main has
// set its callbacks and before its first frame: the callbacks are wrapped
// then, as axisdrag-record wraps them, and the link's orbit steps taken. A
// replay feeds the program's callbacks directly; the input the page's
// pointer and keys bring meanwhile reaches neither the program nor the
// session, and the orbit steps only as the session's orbit lines say.
#include <GL/freeglut.h>
#include <emscripten/emscripten.h>

#include "include/camera_state.h"
#include "src/camera/camera.h"
#include "src/interaction/motion.h"

namespace {

// The orbit steps taken since the starting view, the link's among them.
double stepsTaken = 0;
bool replaying = false;

// What the program received, for the page's script, by the numbers
// site/page/session_record.js names them: a move (x, y), a key (the byte),
// orbit steps (how many), or the orbit started by the keyboard callback.
enum Told { kMove = 0, kKey = 1, kOrbit = 2, kOrbitStarted = 3 };

// clang-format off
EM_JS(void, tell, (int what, int a, int b), {
    if (Module["onSessionEvent"]) Module["onSessionEvent"](what, a, b);
});
// clang-format on

void countedOrbitIdle()
{
    orbitIdle();
    stepsTaken += 1;
    tell(kOrbit, 1, 0);
}

void feedMotion(int x, int y)
{
    tell(kMove, x, y);
    mouseMotion(x, y);
}

// The program's keyboard callback, with the orbit's idle callback counted
// while the orbit runs; none during a replay, whose orbit lines step it.
void feedKey(unsigned char key)
{
    tell(kKey, key, 0);
    keyboard(key, 0, 0);
    if (orbiting && !replaying) {
        glutIdleFunc(countedOrbitIdle);
        tell(kOrbitStarted, 0, 0);
    } else {
        glutIdleFunc(nullptr);
    }
}

void recordedMotion(int x, int y)
{
    if (!replaying) {
        feedMotion(x, y);
    }
}

void recordedKeyboard(unsigned char key, int /*x*/, int /*y*/)
{
    if (!replaying) {
        feedKey(key);
    }
}

}  // namespace

extern "C" {

// Wraps the program's motion and keyboard callbacks and takes the link's
// orbit steps (0 to 1 000 000) through the program's own orbit step; a
// replay, when replay is 1, ignores the page's input until it ends.
EMSCRIPTEN_KEEPALIVE void axisdragStartSession(int linkSteps, int replay)
{
    glutMotionFunc(recordedMotion);
    glutKeyboardFunc(recordedKeyboard);
    for (int i = 0; i < linkSteps; ++i) {
        stepOrbit(camera);
    }
    stepsTaken = linkSteps;
    replaying = replay != 0;
    glutPostRedisplay();
}

// The orbit steps taken since the starting view; a double, since a long
// orbit passes what an int of the script's holds.
EMSCRIPTEN_KEEPALIVE double axisdragOrbitStepsTaken()
{
    return stepsTaken;
}

// A session's move, key or orbit line, as axisdrag-replay gives it.
EMSCRIPTEN_KEEPALIVE void axisdragReplayMove(int x, int y)
{
    feedMotion(x, y);
}

EMSCRIPTEN_KEEPALIVE void axisdragReplayKey(int key)
{
    feedKey(static_cast<unsigned char>(key));
}

EMSCRIPTEN_KEEPALIVE void axisdragReplayOrbit(int steps)
{
    for (int i = 0; i < steps; ++i) {
        stepOrbit(camera);
    }
    stepsTaken += steps;
    tell(kOrbit, steps, 0);
    glutPostRedisplay();
}

// The replay is over: the page's input reaches the program again, and an
// orbit the session left running runs on.
EMSCRIPTEN_KEEPALIVE void axisdragEndReplay()
{
    replaying = false;
    if (orbiting) {
        glutIdleFunc(countedOrbitIdle);
        tell(kOrbitStarted, 0, 0);
    }
    glutPostRedisplay();
}

}  // extern "C"
