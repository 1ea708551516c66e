#include "interaction/classify.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "interaction/projection.h"
#include "report_format.h"

namespace {

// Pi as used by the against tests and the degree conversion.
constexpr double kPi = 3.14159;

// Angle tolerance of a match, radians (about 28.6 degrees).
constexpr double kTolerance = 0.5;

// Shortest usable length of the drag vector and of each axis vector, pixels.
constexpr double kMinLength = 0.001;

// A 2D vector in window pixels, y upward.
struct Vec2 {
    double x;
    double y;
};

double length(Vec2 v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Divides by the length, so v must not be zero; dragAngles turns short vectors away before calling
// this. (3, 4) becomes (0.6, 0.8).
Vec2 normalized(Vec2 v)
{
    const double len = length(v);
    return {v.x / len, v.y / len};
}

bool projectPoint(double x, double y, double z, Vec2& window)
{
    double depth = 0.0;
    return projectToWindow(x, y, z, window.x, window.y, depth);
}

double toDegrees(double radians)
{
    return radians * 180.0 / kPi;
}

void printUnitVector(const char* axis, Vec2 unit)
{
    using namespace reportFormat;
    std::cout << axis << kUnitVector << unit.x << kUnitSeparator << unit.y << kUnitEnd << std::endl;
}

void printDegrees(const char* axis, double angle)
{
    using namespace reportFormat;
    std::cout << kDegreeBetween << axis << kDegreeEnd << toDegrees(angle) << std::endl;
}

}  // namespace

// acos carries no sign, so a drag 20 degrees to either side of an axis yields the same angle.
double unitAngle(double ax, double ay, double bx, double by)
{
    const double dot = ax * bx + ay * by;
    return std::acos(std::clamp(dot, -1.0, 1.0));
}

bool withinTolerance(double angle, bool against)
{
    return (against ? kPi - angle : angle) < kTolerance;
}

MoveCommand decideMove(double angleX, double angleY, double angleZ)
{
    const double angles[3] = {angleX, angleY, angleZ};
    for (int axis = 0; axis < 3; ++axis) {
        if (withinTolerance(angles[axis], false)) {
            return axisCommand(axis, false);
        }
        if (withinTolerance(angles[axis], true)) {
            return axisCommand(axis, true);
        }
    }
    return kMoveNone;
}

bool projectAxes(ScreenAxes& axes)
{
    // One world unit along each axis, then the origin.
    Vec2 pointX{};
    Vec2 pointY{};
    Vec2 pointZ{};
    Vec2 origin{};
    if (!projectPoint(1.0, 0.0, 0.0, pointX) || !projectPoint(0.0, 1.0, 0.0, pointY) ||
        !projectPoint(0.0, 0.0, 1.0, pointZ) || !projectPoint(0.0, 0.0, 0.0, origin)) {
        return false;
    }
    // Differences turn positions into directions: a point at (310, 295) with the origin at (300,
    // 300) gives (10, -5).
    axes.x[0] = pointX.x - origin.x;
    axes.y[0] = pointX.y - origin.y;
    axes.x[1] = pointY.x - origin.x;
    axes.y[1] = pointY.y - origin.y;
    axes.x[2] = pointZ.x - origin.x;
    axes.y[2] = pointZ.y - origin.y;
    return true;
}

bool dragAngles(const ScreenAxes& axes, double motionX, double motionY, DragAngles& angles)
{
    const Vec2 drag{motionX, motionY};
    const Vec2 axisX{axes.x[0], axes.y[0]};
    const Vec2 axisY{axes.x[1], axes.y[1]};
    const Vec2 axisZ{axes.x[2], axes.y[2]};

    // An axis this short on screen runs along the line of sight.
    if (length(drag) < kMinLength || length(axisX) < kMinLength || length(axisY) < kMinLength ||
        length(axisZ) < kMinLength) {
        return false;
    }

    // angles is written only from here on, so a rejected drag leaves it untouched.
    const Vec2 d = normalized(drag);
    const Vec2 units[3] = {normalized(axisX), normalized(axisY), normalized(axisZ)};
    for (int axis = 0; axis < 3; ++axis) {
        angles.unitX[axis] = units[axis].x;
        angles.unitY[axis] = units[axis].y;
        angles.angle[axis] = unitAngle(units[axis].x, units[axis].y, d.x, d.y);
    }
    return true;
}

MoveCommand decideDrag(const ScreenAxes& axes, double motionX, double motionY)
{
    DragAngles angles{};
    if (!dragAngles(axes, motionX, motionY, angles)) {
        return kMoveNone;
    }
    return decideMove(angles.angle[0], angles.angle[1], angles.angle[2]);
}

double angleTolerance()
{
    return kTolerance;
}

double againstPi()
{
    return kPi;
}

MoveCommand classifyDrag(double motionX, double motionY)
{
    ScreenAxes axes{};
    DragAngles angles{};
    if (!projectAxes(axes) || !dragAngles(axes, motionX, motionY, angles)) {
        return kMoveNone;
    }

    // Printing waits until both stages have succeeded, so a failed drag leaves no partial lines.
    std::cout << std::endl << std::endl;
    for (int axis = 0; axis < 3; ++axis) {
        printUnitVector(reportFormat::kAxisNames[axis], {angles.unitX[axis], angles.unitY[axis]});
    }
    for (int axis = 0; axis < 3; ++axis) {
        printDegrees(reportFormat::kAxisNames[axis], angles.angle[axis]);
    }

    return decideMove(angles.angle[0], angles.angle[1], angles.angle[2]);
}
