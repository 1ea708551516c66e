#include "interaction/classify.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "interaction/projection.h"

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
    std::cout << axis << " axis unit vector=(" << unit.x << ", " << unit.y << ") " << std::endl;
}

void printDegrees(const char* axis, double angle)
{
    std::cout << " Degree between " << axis << " axis and mouse motion=" << toDegrees(angle)
              << std::endl;
}

}  // namespace

double unitAngle(double ax, double ay, double bx, double by)
{
    const double dot = ax * bx + ay * by;
    return std::acos(std::clamp(dot, -1.0, 1.0));
}

MoveCommand decideMove(double angleX, double angleY, double angleZ)
{
    if (angleX < kTolerance) {
        return kMoveXUp;
    }
    if (kPi - angleX < kTolerance) {
        return kMoveXDown;
    }
    if (angleY < kTolerance) {
        return kMoveYUp;
    }
    if (kPi - angleY < kTolerance) {
        return kMoveYDown;
    }
    if (angleZ < kTolerance) {
        return kMoveZUp;
    }
    if (kPi - angleZ < kTolerance) {
        return kMoveZDown;
    }
    return kMoveNone;
}

MoveCommand classifyDrag(double motionX, double motionY)
{
    // One world unit along each axis, then the origin.
    Vec2 pointX{};
    Vec2 pointY{};
    Vec2 pointZ{};
    Vec2 origin{};
    if (!projectPoint(1.0, 0.0, 0.0, pointX) || !projectPoint(0.0, 1.0, 0.0, pointY) ||
        !projectPoint(0.0, 0.0, 1.0, pointZ) || !projectPoint(0.0, 0.0, 0.0, origin)) {
        return kMoveNone;
    }

    const Vec2 drag{motionX, motionY};
    const Vec2 axisX{pointX.x - origin.x, pointX.y - origin.y};
    const Vec2 axisY{pointY.x - origin.x, pointY.y - origin.y};
    const Vec2 axisZ{pointZ.x - origin.x, pointZ.y - origin.y};

    // An axis this short on screen runs along the line of sight.
    if (length(drag) < kMinLength || length(axisX) < kMinLength || length(axisY) < kMinLength ||
        length(axisZ) < kMinLength) {
        return kMoveNone;
    }

    const Vec2 d = normalized(drag);
    const Vec2 unitX = normalized(axisX);
    const Vec2 unitY = normalized(axisY);
    const Vec2 unitZ = normalized(axisZ);

    const double angleX = unitAngle(unitX.x, unitX.y, d.x, d.y);
    const double angleY = unitAngle(unitY.x, unitY.y, d.x, d.y);
    const double angleZ = unitAngle(unitZ.x, unitZ.y, d.x, d.y);

    std::cout << std::endl << std::endl;
    printUnitVector("X", unitX);
    printUnitVector("Y", unitY);
    printUnitVector("Z", unitZ);
    printDegrees("X", angleX);
    printDegrees("Y", angleY);
    printDegrees("Z", angleZ);

    return decideMove(angleX, angleY, angleZ);
}
