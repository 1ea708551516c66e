#ifndef AXISDRAG_WEB_PORT_WEBGL_DRAW_H
#define AXISDRAG_WEB_PORT_WEBGL_DRAW_H

// The one place that talks to WebGL 1: a context on the window's canvas,
// one shader pair that carries each vertex through two matrices as the
// fixed-function pipeline does and paints it in its own colour, and the
// frame as drawn since its last clear, kept so that a context the browser
// lost and gave back shows again the very frame it showed.

namespace webport {

// One vertex as it is drawn: coordinates and a colour, 0 to 1 a channel.
struct Vertex {
    float x;
    float y;
    float z;
    float r;
    float g;
    float b;
    float a;
};

enum class Primitive { Lines, LineLoop, LineStrip, Triangles };

// Creates the context on the canvas that target names (a CSS selector) with
// the native window's buffers: colour without alpha, no depth, stencil or
// multisampling. False when the browser gives none.
bool openContext(const char* target);

// Draws count vertices through modelview then projection, both
// column-major.
void draw(Primitive primitive, const Vertex* vertices, int count, const float modelview[16],
          const float projection[16]);

// Clears the colour buffer to colour (red, green, blue, alpha); a new frame
// begins.
void clear(const float colour[4]);

// The viewport, window pixels from the bottom-left corner.
void setViewport(int x, int y, int width, int height);

// The context is gone: nothing is drawn until it comes back.
void contextLost();

// The context is back, without any of its objects: they are made anew and
// the frame kept is drawn again.
void contextRestored();

}  // namespace webport

#endif
