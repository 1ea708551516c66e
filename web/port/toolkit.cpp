// A GLUT and fixed-function OpenGL for one program on a web page, on
// Emscripten's html5.h and WebGL 1 alone: toolkit.cpp (the toolkit),
// input.js (the pointer), input_rules.cpp (its arithmetic), fixed_function.cpp
// (the GL) and webgl_draw.cpp (the one file that talks to WebGL), with GLU's
// arithmetic and the 9 x 15 font of ../compat/. It knows nothing of the page
// around it beyond the interface below.
//
// Implemented features:
//  [X] One window, on the page's canvas (the element with id "canvas", also
//      handed over as Module.canvas), of glutInitWindowSize's size;
//      glutGet of its width and height; glutGetWindow.
//  [X] glutDisplayFunc, glutMotionFunc, glutKeyboardFunc, glutIdleFunc.
//  [X] glutMainLoop on the browser's animation frames: a turn of the loop a
//      frame, the pending redisplay and then the idle callback once, so that
//      an animation takes one step a frame; none while the page is hidden.
//  [X] A drag with any mouse button, or a finger, from a press on the
//      picture as painted: the pointer captured until its last button is
//      released, every move the browser merged at its own position, each on
//      the window pixel painted under it (device pixels and fractional
//      positions included). A second pointer is ignored meanwhile.
//  [X] Keys while the canvas has the focus, by the character typed (with
//      the pointer's last pixel); Tab and Shift+Tab left to the browser.
//  [X] glutBitmapCharacter in GLUT_BITMAP_9_BY_15 at glRasterPos3f, in
//      the colour current when the position was set; glutWireCube.
//  [X] GL: the modelview and projection stacks (glMatrixMode,
//      glLoadIdentity, glLoadMatrixf, glPushMatrix, glPopMatrix,
//      glTranslated) in single precision, glBegin/glEnd of GL_LINES,
//      GL_LINE_LOOP and GL_LINE_STRIP with glVertex3f/3d and glColor3f,
//      glLineWidth (wider lines drawn as quads), glViewport, glClearColor,
//      glClear, glGetFloatv/glGetDoublev/glGetIntegerv of the matrices and
//      the viewport; gluLookAt, gluPerspective, gluProject.
//  [X] A lost WebGL context: nothing drawn while it is gone, and the frame
//      shown before it drawn again when the browser gives it back.
//  [ ] No mouse, passive motion, special key, reshape, entry, visibility
//      or timer callbacks; no menus, no second window, no full screen, no
//      window title or position (the page draws its own title bar).
//  [ ] No depth, stencil or alpha buffer, no antialiasing; of glBegin's
//      other modes GL_TRIANGLES alone (no quads, fans, strips or polygons);
//      no lighting, textures, blending or display lists.
//  [ ] No other font, no stroke fonts, no solid shapes.
//
// Quirks:
//  - The window is the canvas's pixels; the page may scale the canvas, and
//    a pointer is taken to the window pixel painted under it.
//  - A pointer's move that stays on the window pixel of the move before it
//    is not handed on, as an X server sends no motion within its pixel.
//  - glutSwapBuffers does nothing: the browser shows the frame when the
//    animation frame's callback returns.
//
// The interface for the page (Module, as Emscripten passes it):
//  - Module.canvas: the window's canvas, given before the program starts.
//  - Module.axisdragPortMotion(x, y): a drag's move to window pixel (x, y),
//    y downward, as the pointer's are handed on; true when a motion callback
//    took it.
//  - Module.axisdragPortTypeKey(key): the character code key typed into the
//    window, as a key is; true when a keyboard callback took it.
//  - Module.axisdragPortOnFrame(), when the page sets it: called after each
//    frame the display callback drew.
//  - Module.axisdragPortOnKey(key), when the page sets it: called after a
//    keyboard callback took a key.
// The functions exported as axisdragPort* (_axisdragPortPlace and the
// others below) are input.js's way in, not the page's.
//
// Emscripten's public APIs it relies on: from html5.h
// emscripten_webgl_create_context, emscripten_webgl_make_context_current,
// emscripten_webgl_get_drawing_buffer_size,
// emscripten_set_canvas_element_size, emscripten_set_keydown_callback,
// emscripten_set_webglcontextlost_callback,
// emscripten_set_webglcontextrestored_callback and
// emscripten_request_animation_frame; from emscripten.h
// emscripten_exit_with_live_runtime, EM_JS and EMSCRIPTEN_KEEPALIVE; the
// emscripten_gl* functions of webgl/webgl1.h; a --js-library (input.js,
// through mergeInto(LibraryManager.library, ...)); the link options
// -sAUTO_JS_LIBRARIES=0 -lGL (WebGL's library beside the core ones, no
// GLUT and no GL emulation). From the DOM, for what html5.h lacks: pointer
// events, setPointerCapture and getCoalescedEvents.
#include <GL/freeglut_std.h>
#include <GL/gl.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <vector>

#include "fixed_function.h"
#include "input_rules.h"
#include "web/compat/font_9x15.h"
#include "webgl_draw.h"

extern "C" {
// input.js: listens for the pointer on the canvas, and sets the interface's
// functions on Module.
void axisdragPortListen();
}

namespace {

const char* const kCanvas = "#canvas";

// The window's size, pixels, from glutInitWindowSize (the native default
// until then).
int windowWidth = 300;
int windowHeight = 300;

void (*displayFunc)() = nullptr;
void (*motionFunc)(int, int) = nullptr;
void (*keyboardFunc)(unsigned char, int, int) = nullptr;
void (*idleFunc)() = nullptr;

// The pointer's last window pixel, y downward, which keys report too.
int pointerX = 0;
int pointerY = 0;

bool redisplayPending = false;
bool frameRequested = false;

// The interface's callbacks, each called when it is set on Module.
// clang-format off
EM_JS(void, announceFrame, (), {
    if (Module["axisdragPortOnFrame"]) Module["axisdragPortOnFrame"]();
});
EM_JS(void, announceKey, (int key), {
    if (Module["axisdragPortOnKey"]) Module["axisdragPortOnKey"](key);
});
// clang-format on

EM_BOOL runFrame(double /*time*/, void* /*data*/);

void requestFrame()
{
    if (frameRequested) {
        return;
    }
    frameRequested = true;
    emscripten_request_animation_frame(runFrame, nullptr);
}

// One turn of the native loop: the pending redisplay, then the idle callback
// once, so that the orbit takes one step a frame, as on a display with
// vertical sync. No frame comes while the page is hidden.
EM_BOOL runFrame(double /*time*/, void* /*data*/)
{
    frameRequested = false;
    if (redisplayPending && displayFunc != nullptr) {
        redisplayPending = false;
        displayFunc();
        announceFrame();
    }
    if (idleFunc != nullptr) {
        idleFunc();
        requestFrame();
    }
    return EM_FALSE;
}

EM_BOOL keyDown(int /*type*/, const EmscriptenKeyboardEvent* event, void* /*data*/);

EM_BOOL contextLost(int /*type*/, const void* /*reserved*/, void* /*data*/)
{
    webport::contextLost();
    // Prevented, so that the browser may give the context back.
    return EM_TRUE;
}

EM_BOOL contextRestored(int /*type*/, const void* /*reserved*/, void* /*data*/)
{
    webport::contextRestored();
    return EM_TRUE;
}

// The raster position in window pixels (y upward), whether it lies inside
// the view volume, and the colour it took when it was set.
struct RasterPosition {
    float x = 0.0F;
    float y = 0.0F;
    bool valid = true;
    float colour[4] = {1.0F, 1.0F, 1.0F, 1.0F};
};

RasterPosition raster;

}  // namespace

// The font handle's address is all that GLUT_BITMAP_9_BY_15 stands for.
void* glutBitmap9By15 = nullptr;

extern "C" {

// The pointer is at window pixel (x, y), y downward: keys report it.
EMSCRIPTEN_KEEPALIVE void axisdragPortPlace(int x, int y)
{
    pointerX = x;
    pointerY = y;
}

// A move of the pointer that drags to window pixel (x, y): 1 when a motion
// callback took it.
EMSCRIPTEN_KEEPALIVE int axisdragPortMotion(int x, int y)
{
    axisdragPortPlace(x, y);
    if (motionFunc == nullptr) {
        return 0;
    }
    motionFunc(x, y);
    return 1;
}

// A key typed into the window: 1 when a keyboard callback took it.
EMSCRIPTEN_KEEPALIVE int axisdragPortKey(int key)
{
    if (keyboardFunc == nullptr) {
        return 0;
    }
    keyboardFunc(static_cast<unsigned char>(key), pointerX, pointerY);
    announceKey(key);
    return 1;
}

EMSCRIPTEN_KEEPALIVE int axisdragPortWindowPixel(double position, double start, double end,
                                                 double ratio, int count)
{
    return webport::windowPixelAlong(position, start, end, ratio, count);
}

void glutInit(int* /*argcp*/, char** /*argv*/)
{
    axisdragPortListen();
}

void glutInitDisplayMode(unsigned int /*mode*/) {}

void glutInitWindowSize(int width, int height)
{
    windowWidth = width;
    windowHeight = height;
}

// The page places the window.
void glutInitWindowPosition(int /*x*/, int /*y*/) {}

// The window's title is drawn by the page. The canvas takes the window's
// size; the context has the buffers of a GLUT_RGB | GLUT_DOUBLE window.
int glutCreateWindow(const char* /*title*/)
{
    emscripten_set_canvas_element_size(kCanvas, windowWidth, windowHeight);
    if (!webport::openContext(kCanvas)) {
        return 0;
    }
    emscripten_set_keydown_callback(kCanvas, nullptr, EM_FALSE, keyDown);
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_FALSE, contextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_FALSE, contextRestored);
    return 1;
}

// The program has one window, and the toolkit numbers windows from 1.
int glutGetWindow()
{
    return 1;
}

int glutGet(GLenum state)
{
    switch (state) {
    case GLUT_WINDOW_WIDTH: return windowWidth;
    case GLUT_WINDOW_HEIGHT: return windowHeight;
    default: return 0;
    }
}

void glutDisplayFunc(void (*func)())
{
    displayFunc = func;
}

void glutMotionFunc(void (*func)(int, int))
{
    motionFunc = func;
}

void glutKeyboardFunc(void (*func)(unsigned char, int, int))
{
    keyboardFunc = func;
}

void glutIdleFunc(void (*func)())
{
    idleFunc = func;
    if (func != nullptr) {
        requestFrame();
    }
}

void glutPostRedisplay()
{
    redisplayPending = true;
    requestFrame();
}

// The page shows the frame when the frame's callback returns.
void glutSwapBuffers() {}

// The toolkit's first reshape, as its default: the viewport is the whole
// window; then the first frame. The loop runs on the browser's animation
// frames from here.
void glutMainLoop()
{
    glViewport(0, 0, windowWidth, windowHeight);
    glutPostRedisplay();
    emscripten_exit_with_live_runtime();
}

// The labels' raster position. It is transformed as a vertex would be, in
// single precision, and is invalid outside the view volume: bitmaps drawn
// there show nothing.
void glRasterPos3f(GLfloat x, GLfloat y, GLfloat z)
{
    const webport::Transform transform = webport::Transform::current();
    const int* viewport = transform.viewport;
    const webport::Clip clip = transform.clip(x, y, z);
    const float w = clip.w;
    raster.valid =
        w > 0.0F && std::fabs(clip.x) <= w && std::fabs(clip.y) <= w && std::fabs(clip.z) <= w;
    const float* colour = webport::currentColour();
    for (int i = 0; i < 4; ++i) {
        raster.colour[i] = colour[i];
    }
    if (!raster.valid) {
        return;
    }
    const float halfWidth = static_cast<float>(viewport[2]) / 2.0F;
    const float halfHeight = static_cast<float>(viewport[3]) / 2.0F;
    raster.x = clip.x / w * halfWidth + (static_cast<float>(viewport[0]) + halfWidth);
    raster.y = clip.y / w * halfHeight + (static_cast<float>(viewport[1]) + halfHeight);
}

// The glyph's lit pixels, each drawn as a pixel-sized square in the colour
// the raster position took; then the raster position moves on.
void glutBitmapCharacter(void* font, int character)
{
    if (font != GLUT_BITMAP_9_BY_15 || character < 0 || character > 255) {
        return;
    }
    const webcompat::Glyph* glyph = webcompat::glyph9x15(static_cast<unsigned char>(character));
    if (glyph == nullptr || !raster.valid) {
        return;
    }
    const float* c = raster.colour;
    std::vector<webport::Vertex> squares;
    // A position a hair below a whole pixel counts as that pixel.
    constexpr float kEpsilon = 0.0001F;
    const float left = std::floor(raster.x + kEpsilon) + static_cast<float>(glyph->left);
    const float bottom = std::floor(raster.y + kEpsilon) + static_cast<float>(glyph->bottom);
    for (int row = 0; row < glyph->height; ++row) {
        for (int col = 0; col < glyph->width; ++col) {
            if ((glyph->rows[row] >> col & 1U) == 0) {
                continue;
            }
            const float x0 = left + static_cast<float>(col);
            const float y0 = bottom + static_cast<float>(row);
            const float x1 = x0 + 1.0F;
            const float y1 = y0 + 1.0F;
            squares.insert(squares.end(), {{x0, y0, 0, c[0], c[1], c[2], c[3]},
                                           {x1, y0, 0, c[0], c[1], c[2], c[3]},
                                           {x1, y1, 0, c[0], c[1], c[2], c[3]},
                                           {x0, y0, 0, c[0], c[1], c[2], c[3]},
                                           {x1, y1, 0, c[0], c[1], c[2], c[3]},
                                           {x0, y1, 0, c[0], c[1], c[2], c[3]}});
        }
    }
    webport::drawInWindow(squares.data(), static_cast<int>(squares.size()));
    raster.x += static_cast<float>(glyph->advance);
}

// The cube's six faces, each an outline of four corners, in the current colour.
void glutWireCube(GLdouble size)
{
    const float h = static_cast<float>(size / 2.0);
    static const int corners[8][3] = {{1, 1, 1},   {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1},
                                      {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}};
    static const int faces[6][4] = {{0, 1, 2, 3}, {0, 3, 4, 5}, {0, 5, 6, 1},
                                    {1, 6, 7, 2}, {7, 4, 3, 2}, {4, 7, 6, 5}};
    for (const auto& face : faces) {
        glBegin(GL_LINE_LOOP);
        for (const int corner : face) {
            glVertex3f(h * static_cast<float>(corners[corner][0]),
                       h * static_cast<float>(corners[corner][1]),
                       h * static_cast<float>(corners[corner][2]));
        }
        glEnd();
    }
}

}  // extern "C"

namespace {

// A key that types a character reaches the program, and its default (the
// character typed into the page) is prevented; any other, Tab among them,
// keeps what the browser does with it.
EM_BOOL keyDown(int /*type*/, const EmscriptenKeyboardEvent* event, void* /*data*/)
{
    const int key = webport::typedCharacter(event->key, event->ctrlKey != 0, event->metaKey != 0);
    if (key < 0 || keyboardFunc == nullptr) {
        return EM_FALSE;
    }
    axisdragPortKey(key);
    return EM_TRUE;
}

}  // namespace
