#ifndef AXISDRAG_TESTS_START_STATE_H
#define AXISDRAG_TESTS_START_STATE_H

#include <GL/gl.h>

#include "app/graphics.h"
#include "camera/camera.h"
#include "cube_state.h"

// Puts back what the program's start-up leaves, for tests that change it: the
// cube at the origin, the starting camera, line width 1, an identity
// modelview, and last the fixed projection selected with white current.
inline void restoreStartUpState()
{
    cubeX = 0.0;
    cubeY = 0.0;
    cubeZ = 0.0;
    initCamera();
    glLineWidth(1.0F);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    initGraphics();
}

#endif
