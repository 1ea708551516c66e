#ifndef AXISDRAG_TESTS_START_STATE_H
#define AXISDRAG_TESTS_START_STATE_H

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "include/cube_state.h"
#include "model/facts.h"
#include "src/app/graphics.h"
#include "src/camera/camera.h"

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

// Whether GL's viewport covers the whole test window, as the toolkit sets it
// for a window of the program's size.
inline ::testing::AssertionResult viewportCoversTheWindow()
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[0] == 0 && viewport[1] == 0 && viewport[2] == model::kWindowSize &&
        viewport[3] == model::kWindowSize) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the viewport is (" << viewport[0] << ", " << viewport[1] << ", " << viewport[2]
           << ", " << viewport[3] << ")";
}

#endif
