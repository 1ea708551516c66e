#ifndef AXISDRAG_SCENE_CIRCLE_H
#define AXISDRAG_SCENE_CIRCLE_H

#include <cmath>

// Degrees to radians with pi taken as 3.14159 (not the exact pi/180).
constexpr double kCircleDegToRad = 3.14159 / 180.0;

// The circle loop shared by the circle primitives, free of GL so that a test
// can walk it. Calls vertex(x, y) once per vertex, starting straight below the
// centre at -180 degrees and running clockwise as seen from +Z (sine to x,
// cosine to y). The angle is accumulated by repeated addition, so a count that
// does not divide 360 can yield one vertex more than segments. segments >= 1.
template <typename VertexFn>
void forEachCircleVertex(double centerX, double centerY, double radius, int segments,
                         VertexFn&& vertex)
{
    const double step = 360.0 / static_cast<double>(segments);
    // Accumulated on purpose: the running sum decides how many vertices a
    // count that does not divide 360 gives.
    // NOLINTNEXTLINE(clang-analyzer-security.FloatLoopCounter,cert-flp30-c)
    for (double angle = -180.0; angle < 180.0; angle += step) {
        const double t = angle * kCircleDegToRad;
        vertex(centerX + radius * std::sin(t), centerY + radius * std::cos(t));
    }
}

#endif
