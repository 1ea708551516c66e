#include "glut_spy.h"

#include <GL/freeglut.h>

#include "glwindow/frame_readback.h"

// The real toolkit functions, as the linker's --wrap names them.
extern "C" {
void __real_glutPostRedisplay();                             // NOLINT(bugprone-reserved-identifier)
void __real_glutIdleFunc(void (*callback)());                // NOLINT(bugprone-reserved-identifier)
void __real_glutSwapBuffers();                               // NOLINT(bugprone-reserved-identifier)
void __real_glutBitmapCharacter(void* font, int character);  // NOLINT(bugprone-reserved-identifier)
}

namespace {

int redisplayCount = 0;
int idleCount = 0;
glutSpy::Callback idleInstalled = nullptr;
bool captureRequested = false;
bool captured = false;
glutSpy::Frame frame;
std::vector<glutSpy::BitmapCharacter> characters;

}  // namespace

extern "C" {

void __wrap_glutPostRedisplay()  // NOLINT(bugprone-reserved-identifier)
{
    ++redisplayCount;
    __real_glutPostRedisplay();
}

void __wrap_glutIdleFunc(void (*callback)())  // NOLINT(bugprone-reserved-identifier)
{
    ++idleCount;
    // A null callback is recorded and counted too, so a null here can mean removed or not set
    // since the reset.
    idleInstalled = callback;
    __real_glutIdleFunc(callback);
}

void __wrap_glutSwapBuffers()  // NOLINT(bugprone-reserved-identifier)
{
    // Pixels are read before the real swap because the back buffer is undefined after it. One
    // request catches one swap.
    if (captureRequested) {
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        frame.width = viewport[2];
        frame.height = viewport[3];
        frame.rgb = glwindow::readBackBuffer(frame.width, frame.height);
        captureRequested = false;
        captured = true;
    }
    __real_glutSwapBuffers();
}

void __wrap_glutBitmapCharacter(void* font, int character)  // NOLINT(bugprone-reserved-identifier)
{
    characters.push_back({font, character});
    __real_glutBitmapCharacter(font, character);
}

}  // extern "C"

namespace glutSpy {

int redisplayRequests()
{
    return redisplayCount;
}
int idleFuncCalls()
{
    return idleCount;
}
Callback installedIdle()
{
    return idleInstalled;
}

const std::vector<BitmapCharacter>& bitmapCharacters()
{
    return characters;
}

// Clears the records only: the toolkit keeps its idle function, and a pending capture or stored
// frame stays.
void reset()
{
    redisplayCount = 0;
    idleCount = 0;
    idleInstalled = nullptr;
    characters.clear();
}

void captureNextSwap()
{
    captureRequested = true;
    // Makes frameCaptured false until the next swap; the previous frame's pixels remain until
    // then.
    captured = false;
}

const Frame& capturedFrame()
{
    return frame;
}
bool frameCaptured()
{
    return captured;
}

}  // namespace glutSpy
