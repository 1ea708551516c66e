#include "stability.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "common/atlas/atlas.h"
#include "src/camera/camera.h"

namespace stability {

const char* pathName(Path path)
{
    return path == Path::orbit ? "orbit" : "equator";
}

bool pathNamed(const std::string& name, Path& path)
{
    const Path paths[] = {Path::orbit, Path::equator};
    const auto found = std::find_if(std::begin(paths), std::end(paths),
                                    [&name](Path p) { return name == pathName(p); });
    if (found == std::end(paths)) {
        return false;
    }
    path = *found;
    return true;
}

std::vector<CameraState> camerasOf(Path path, const CameraState& base)
{
    std::vector<CameraState> cameras;
    cameras.reserve(kViews);
    CameraState cam = base;
    const double distance = atlas::orbitDistance();
    for (int k = 0; k < kViews; ++k) {
        if (path == Path::orbit) {
            stepOrbit(cam);
            cameras.push_back(cam);
        } else {
            cameras.push_back(atlas::eyeAt(base, {0.25 + 0.5 * k, 0.0}, distance));
        }
    }
    return cameras;
}

std::vector<View> project(const std::vector<CameraState>& cameras)
{
    const CameraState saved = camera;
    std::vector<View> views;
    views.reserve(cameras.size());
    for (const CameraState& cam : cameras) {
        camera = cam;
        View view{};
        view.projected = projectAxes(view.axes);
        view.eye = rules::eyeOf(cam);
        views.push_back(view);
    }
    camera = saved;
    return views;
}

void dragOf(int direction, double& motionX, double& motionY)
{
    const double angle = direction * M_PI / 180.0;
    motionX = std::cos(angle);
    motionY = std::sin(angle);
}

std::vector<MoveCommand> actionsAlong(const std::vector<View>& views, const rules::Choice& choice)
{
    double dragX[kDirections];
    double dragY[kDirections];
    for (int d = 0; d < kDirections; ++d) {
        dragOf(d, dragX[d], dragY[d]);
    }
    std::vector<MoveCommand> actions(views.size() * kDirections, kMoveNone);
    for (std::size_t v = 0; v < views.size(); ++v) {
        if (!views[v].projected) {
            continue;
        }
        for (int d = 0; d < kDirections; ++d) {
            actions[v * kDirections + d] =
                rules::decide(choice, views[v].axes, views[v].eye, dragX[d], dragY[d]);
        }
    }
    return actions;
}

Figures figuresOf(const std::vector<MoveCommand>& actions, int views)
{
    Figures figures{0.0, 0.0, 0.0, 0, -1};
    long changes = 0;
    long sign = 0;
    long unknown = 0;
    for (int d = 0; d < kDirections; ++d) {
        int changesHere = 0;
        for (int v = 0; v < views; ++v) {
            const MoveCommand now = actions[static_cast<std::size_t>(v) * kDirections + d];
            const MoveCommand next =
                actions[static_cast<std::size_t>((v + 1) % views) * kDirections + d];
            unknown += axisOf(now) < 0 ? 1 : 0;
            if (now != next) {
                ++changesHere;
                sign += axisOf(now) >= 0 && axisOf(now) == axisOf(next) ? 1 : 0;
            }
        }
        changes += changesHere;
        if (changesHere > figures.worstChanges) {
            figures.worstChanges = changesHere;
            figures.worstDirection = d;
        }
    }
    figures.changes = static_cast<double>(changes) / kDirections;
    figures.sign = static_cast<double>(sign) / kDirections;
    figures.unknown =
        100.0 * static_cast<double>(unknown) / (static_cast<double>(views) * kDirections);
    return figures;
}

}  // namespace stability
