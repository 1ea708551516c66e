#ifndef AXISDRAG_WEB_IMMEDIATE_H
#define AXISDRAG_WEB_IMMEDIATE_H

#include <GL/gl.h>

// Immediate-mode drawing kept on this side of the emulation. Its own
// glBegin/glEnd packs the attributes of each vertex in the order they were
// given, assuming every vertex gets the same ones: the axes, a colour once for
// two vertices, came out garbled (and software rendering then took seconds a
// frame), and it stores colours by truncating to 8 bits where GL rounds. Here
// every vertex carries the colour current when it was given, and glEnd draws
// them as arrays, which the emulation handles. WebGL draws no line wider than
// a pixel, so the 5-pixel colour circles come out thin without the quads
// here; glVertex3d and glGetDoublev are missing from the emulation. The
// picture shows each fault: web.frame compares it with the native frame.

namespace webcompat {

// One vertex as glEnd hands it on: object coordinates and a colour.
struct Vertex {
    float x;
    float y;
    float z;
    float r;
    float g;
    float b;
    float a;
};

// A point in clip coordinates.
struct Clip {
    float x;
    float y;
    float z;
    float w;
};

// The current matrices and viewport, and points carried through them as GL
// carries vertices, in single precision.
struct Transform {
    float modelview[16];
    float projection[16];
    int viewport[4];  // x, y, width, height, pixels

    static Transform current();
    Clip clip(float x, float y, float z) const;
};

// The current colour, as the last glColor left it (white at start).
const float* currentColour();

// Draws count vertices with the current matrices, one colour each.
void drawVertices(GLenum mode, const Vertex* vertices, int count);

// Draws triangles given in window pixels (x right, y up, z ignored),
// whatever the matrices are, leaving them and the matrix mode as they were.
void drawInWindow(const Vertex* vertices, int count);

}  // namespace webcompat

#endif
