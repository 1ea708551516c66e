#include "params.h"

#include <algorithm>
#include <cmath>

namespace rules {

namespace {

double radians(double degrees)
{
    return degrees * M_PI / 180.0;
}

// The classifier's shortest usable vector, pixels.
constexpr double kMinLength = 0.001;

bool tooShort(double x, double y)
{
    return std::sqrt(x * x + y * y) < kMinLength;
}

}  // namespace

Eye eyeOf(const CameraState& cam)
{
    return {cam.eyeX - cam.centerX, cam.eyeY - cam.centerY, cam.eyeZ - cam.centerZ};
}

Param hideParam(double defaultRadians)
{
    return {"hide",         "an axis within this angle of the line of sight is left out",
            defaultRadians, 0.0,
            false,          radians(45.0)};
}

Param hideAwayParam(double defaultRadians)
{
    return {"hide-away",    "an axis pointing away from the eye is also left out within this angle",
            defaultRadians, 0.0,
            false,          radians(45.0)};
}

Param toleranceParam()
{
    return {"tolerance",
            "a drag follows an axis, or opposes it, within this angle of it",
            angleTolerance(),
            0.0,
            true,
            radians(90.0)};
}

bool withinAngle(double angle, bool against, double tolerance)
{
    return (against ? againstPi() - angle : angle) < tolerance;
}

double angleToSight(const Eye& eye, int axis)
{
    const double length = std::sqrt(eye.x * eye.x + eye.y * eye.y + eye.z * eye.z);
    if (length == 0.0) {
        return M_PI / 2.0;
    }
    const double along[3] = {eye.x, eye.y, eye.z};
    return std::acos(std::clamp(std::fabs(along[axis]) / length, 0.0, 1.0));
}

bool pointsAway(const Eye& eye, int axis)
{
    const double along[3] = {eye.x, eye.y, eye.z};
    return along[axis] < 0.0;
}

Hidden hiddenAxes(const Eye& eye, double hide, double hideAway)
{
    Hidden hidden{};
    for (int axis = 0; axis < 3; ++axis) {
        const double within = pointsAway(eye, axis) ? std::max(hide, hideAway) : hide;
        hidden.axis[axis] = angleToSight(eye, axis) < within;
    }
    return hidden;
}

bool seenAngles(const ScreenAxes& axes, const Hidden& hidden, double motionX, double motionY,
                SeenAngles& seen, bool dropShort)
{
    // The classifier measures every axis alike and one at a time, so an
    // axis left out is given a stand-in it never reads.
    ScreenAxes kept = axes;
    for (int axis = 0; axis < 3; ++axis) {
        seen.seen[axis] =
            !hidden.axis[axis] && !(dropShort && tooShort(axes.x[axis], axes.y[axis]));
        if (!seen.seen[axis]) {
            kept.x[axis] = 1.0;
            kept.y[axis] = 0.0;
        }
    }
    DragAngles angles{};
    if (!dragAngles(kept, motionX, motionY, angles)) {
        return false;
    }
    for (int axis = 0; axis < 3; ++axis) {
        seen.angle[axis] = angles.angle[axis];
    }
    return true;
}

}  // namespace rules
