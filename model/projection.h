#ifndef AXISDRAG_MODEL_PROJECTION_H
#define AXISDRAG_MODEL_PROJECTION_H

// The tests' own model of the program (facts.h says what it is). This part:
// world points into the window through the tests' own viewing arithmetic
// (view_math.h: a look-at camera, the 90-degree perspective with aspect 1,
// the window viewport), the axes' window vectors, the cube's edges, pixels.

#include <cmath>
#include <vector>

#include "model/facts.h"
#include "model/orbit.h"
#include "model/vectors.h"
#include "model/view_math.h"

namespace model {

// Projects a world point into the window, kWindowSize square unless it was resized:
// the viewport is always the whole window, the projection's aspect stays 1.
inline Point project(const View& view, const Vec3& p, int width = kWindowSize,
                     int height = kWindowSize)
{
    const viewMath::Mat4 lookAt =
        viewMath::lookAt({view.eye.x, view.eye.y, view.eye.z}, {0, 0, 0}, {0, 1, 0});
    const viewMath::Vec3 window =
        viewMath::project(lookAt, viewMath::fixedProjection(), width, height, {p.x, p.y, p.z});
    return {window.x, window.y};
}

// The on-screen vectors of one world unit along X, Y and Z (index 0, 1, 2)
// from the projected origin, window pixels, y upward.
struct AxisVectors {
    Point of[3];
};

inline AxisVectors axisVectors(const View& view, int width = kWindowSize, int height = kWindowSize)
{
    const Point origin = project(view, {0, 0, 0}, width, height);
    const Vec3 ends[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    AxisVectors axes{};
    for (int i = 0; i < 3; ++i) {
        axes.of[i] = project(view, ends[i], width, height) - origin;
    }
    return axes;
}

// The pixel a window point falls in, as image column and row (rows from the top).
struct Pixel {
    int col, row;
};

inline Pixel pixelOf(Point p, int height = kWindowSize)
{
    return {static_cast<int>(std::floor(p.x)), height - 1 - static_cast<int>(std::floor(p.y))};
}

// The twelve edges of the wire cube centred at centre, projected.
inline std::vector<Segment> cubeEdges(const View& view, const Vec3& centre, int width = kWindowSize,
                                      int height = kWindowSize)
{
    const double h = kCubeEdge / 2.0;
    std::vector<Segment> edges;
    for (int axis = 0; axis < 3; ++axis) {
        for (int i = 0; i < 4; ++i) {
            const double s1 = (i & 1) != 0 ? h : -h;
            const double s2 = (i & 2) != 0 ? h : -h;
            Vec3 a{};
            Vec3 b{};
            if (axis == 0) {
                a = {-h, s1, s2};
                b = {h, s1, s2};
            } else if (axis == 1) {
                a = {s1, -h, s2};
                b = {s1, h, s2};
            } else {
                a = {s1, s2, -h};
                b = {s1, s2, h};
            }
            edges.push_back({project(view, centre + a, width, height),
                             project(view, centre + b, width, height)});
        }
    }
    return edges;
}

}  // namespace model

#endif
