// The views' names, as the maps' titles and the page's line say them.
#include <iomanip>
#include <sstream>

#include "decision_map.h"

namespace decisionMap {

std::string describeView(int orbitSteps, const CameraState& cam)
{
    std::ostringstream text;
    if (orbitSteps == 0) {
        text << "starting view, eye (" << cam.eyeX << ", " << cam.eyeY << ", " << cam.eyeZ << ")";
    } else {
        text << "after " << orbitSteps << " orbit step" << (orbitSteps == 1 ? "" : "s") << ", "
             << describeOrbitAngle(cam);
    }
    return text.str();
}

std::string describeEye(double azimuth, double elevation)
{
    std::ostringstream text;
    text << "eye at azimuth " << azimuth << ", elevation " << elevation << " degrees";
    return text.str();
}

std::string describeOrbitAngle(const CameraState& cam)
{
    std::ostringstream text;
    text << "orbit angle " << std::setprecision(4) << cam.orbitAngle << " rad";
    return text.str();
}

}  // namespace decisionMap
