#include "atlas.h"

#include <cmath>

#include "common/decision_map/decision_map.h"
#include "common/decision_map/map_comparison.h"
#include "common/rules/choice.h"
#include "src/camera/camera.h"

namespace atlas {

namespace {

constexpr double kTwoPi = 2.0 * M_PI;

double radians(double degrees)
{
    return degrees * M_PI / 180.0;
}

double degrees(double radians)
{
    return radians * 180.0 / M_PI;
}

// Every direction UNKNOWN, none decided by the order.
Figures noDirection()
{
    return {std::vector<double>(rules::all().size(), 1.0), 0.0};
}

}  // namespace

Direction cellCentre(int column, int row)
{
    return {(column + 0.5) * kCellDegrees, 90.0 - (row + 0.5) * kCellDegrees};
}

Direction directionOf(const CameraState& cam)
{
    const double x = cam.eyeX - cam.centerX;
    const double y = cam.eyeY - cam.centerY;
    const double z = cam.eyeZ - cam.centerZ;
    double azimuth = degrees(std::atan2(z, x));
    if (azimuth < 0.0) {
        azimuth += 360.0;
    }
    return {azimuth, degrees(std::atan2(y, std::hypot(x, z)))};
}

double distanceOf(const CameraState& cam)
{
    return std::sqrt((cam.eyeX - cam.centerX) * (cam.eyeX - cam.centerX) +
                     (cam.eyeY - cam.centerY) * (cam.eyeY - cam.centerY) +
                     (cam.eyeZ - cam.centerZ) * (cam.eyeZ - cam.centerZ));
}

CameraState eyeAt(const CameraState& base, Direction direction, double distance)
{
    CameraState cam = base;
    const double azimuth = radians(direction.azimuth);
    const double elevation = radians(direction.elevation);
    cam.eyeX = cam.centerX + distance * std::cos(elevation) * std::cos(azimuth);
    cam.eyeY = cam.centerY + distance * std::sin(elevation);
    cam.eyeZ = cam.centerZ + distance * std::cos(elevation) * std::sin(azimuth);
    return cam;
}

double orbitDistance()
{
    const CameraState saved = camera;
    initCamera();
    CameraState orbit = camera;
    camera = saved;
    stepOrbit(orbit);
    return distanceOf(orbit);
}

Figures figuresOf(const ScreenAxes& axes, const rules::Eye& eye)
{
    Figures figures{};
    for (const rules::Rule* rule : rules::all()) {
        const decisionMap::Map map =
            decisionMap::mapOfAxes(axes, rules::bound(rules::defaultsOf(*rule), eye));
        figures.unknown.push_back(decisionMap::widthOf(map.actions, kMoveNone) / kTwoPi);
        if (rule == &rules::program()) {
            figures.ordered = decisionMap::widthOf(map.overlaps) / kTwoPi;
        }
    }
    return figures;
}

std::vector<Figures> measure(const std::function<void(int row)>& progress)
{
    const CameraState saved = camera;
    const double distance = orbitDistance();
    std::vector<Figures> cells;
    cells.reserve(static_cast<std::size_t>(kColumns) * kRows);
    for (int row = 0; row < kRows; ++row) {
        progress(row);
        for (int column = 0; column < kColumns; ++column) {
            camera = eyeAt(saved, cellCentre(column, row), distance);
            ScreenAxes axes{};
            cells.push_back(projectAxes(axes) ? figuresOf(axes, rules::eyeOf(camera))
                                              : noDirection());
        }
    }
    camera = saved;
    return cells;
}

}  // namespace atlas
