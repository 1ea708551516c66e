#ifndef AXISDRAG_TESTS_MODEL_AXES_H
#define AXISDRAG_TESTS_MODEL_AXES_H

// The axes on screen as the tests' model projects them, in the shape the
// rules and the maps take them (ScreenAxes: window pixels, y upward).

#include "model/projection.h"
#include "model/vectors.h"
#include "src/interaction/classify.h"

inline ScreenAxes screenAxesOf(const model::AxisVectors& vectors)
{
    ScreenAxes axes{};
    for (int i = 0; i < 3; ++i) {
        axes.x[i] = vectors.of[i].x;
        axes.y[i] = vectors.of[i].y;
    }
    return axes;
}

inline ScreenAxes screenAxesOf(const model::View& view)
{
    return screenAxesOf(model::axisVectors(view));
}

#endif
