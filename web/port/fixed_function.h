#ifndef AXISDRAG_WEB_PORT_FIXED_FUNCTION_H
#define AXISDRAG_WEB_PORT_FIXED_FUNCTION_H

// The fixed-function state the program's GL calls keep (the matrix stacks,
// the current colour and line width, the viewport), for the toolkit's own
// drawing: the raster position and the bitmap text.

#include "webgl_draw.h"

namespace webport {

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

// Draws triangles given in window pixels (x right, y up, z ignored),
// whatever the matrices are.
void drawInWindow(const Vertex* vertices, int count);

}  // namespace webport

#endif
