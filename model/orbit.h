#ifndef AXISDRAG_MODEL_ORBIT_H
#define AXISDRAG_MODEL_ORBIT_H

// The tests' own model of the program (facts.h says what it is). This part:
// the camera's views, the start's and the orbit's.

#include <cmath>

#include "model/vectors.h"

namespace model {

// The camera: an eye looking at the origin with +Y up.
struct View {
    Vec3 eye;
};

// The view of a fresh start.
inline View startView()
{
    return {{20.0, 20.0, 20.0}};
}

// The orbit: 720 steps a turn with pi taken as 3.14156, so one step is
// 0.008726555555555555 radian, on a circle of radius 20 at height 20, from
// the angle 0 on the +X side towards +Z.
constexpr double kOrbitPi = 3.14156;
constexpr double kOrbitStep = 2.0 * kOrbitPi / 720.0;
constexpr double kOrbitRadius = 20.0;

// The view with the eye at angle (radians) on the orbit's circle.
inline View viewAtOrbitAngle(double angle)
{
    return {{kOrbitRadius * std::cos(angle), kOrbitRadius, kOrbitRadius * std::sin(angle)}};
}

// The view after steps of the orbit from a fresh start: the first step leaves
// the diagonal for the circle.
inline View orbitView(int steps)
{
    return steps == 0 ? startView() : viewAtOrbitAngle(steps * kOrbitStep);
}

}  // namespace model

#endif
