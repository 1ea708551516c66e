#include "view_picture.h"

#include <iomanip>
#include <sstream>
#include <string>

#include "common/decision_map/decision_map.h"
#include "common/decision_map/map_comparison.h"
#include "include/camera_state.h"

namespace mapTool {

namespace {

std::string titleOf(const ViewId& view, const CameraState& cam)
{
    return view.eye ? decisionMap::describeEye(view.eye->azimuth, view.eye->elevation)
                    : decisionMap::describeView(view.orbitSteps, cam);
}

// The picture's second line: the eye, unless the title names it already.
std::string viewLine(const ViewId& view, const CameraState& cam)
{
    if (view.orbitSteps == 0 && !view.eye) {
        return "drag directions as on the screen, up is up";
    }
    std::ostringstream text;
    text << std::setprecision(4) << "eye (" << cam.eyeX << ", " << cam.eyeY << ", " << cam.eyeZ
         << "); up is up on the screen";
    return text.str();
}

}  // namespace

decisionMap::Picture pictureOfCurrentView(const ViewId& view, const MapChoice& choice)
{
    const std::string title = titleOf(view, camera);
    const rules::Eye eye = rules::eyeOf(camera);
    if (choice.compared) {
        decisionMap::Picture picture{decisionMap::mapCurrentView(), title,
                                     "outer ring: program; inner: " +
                                         rules::spelling(*choice.compared) + "; dark: they differ"};
        decisionMap::Comparison comparison{
            decisionMap::mapCurrentView(rules::bound(*choice.compared, eye)), {}};
        comparison.differences = decisionMap::disagreements(picture.map, comparison.map);
        picture.comparison = comparison;
        return picture;
    }
    if (choice.rule == rules::programChoice()) {
        return {decisionMap::mapCurrentView(), title, viewLine(view, camera)};
    }
    // Hatching marks where the program's order decides; another rule's
    // ring shows its own answers there.
    decisionMap::Picture picture{
        decisionMap::mapCurrentView(rules::bound(choice.rule, eye)), title,
        "decided by the rule " + rules::spelling(choice.rule) + "; " + viewLine(view, camera)};
    picture.map.overlaps.clear();
    return picture;
}

}  // namespace mapTool
