#include "view_picture.h"

#include <iomanip>
#include <sstream>
#include <string>

#include "common/decision_map.h"
#include "common/map_comparison.h"
#include "include/camera_state.h"

namespace mapTool {

namespace {

// The picture's second line: the eye, unless the title names it already.
std::string viewLine(int orbitSteps, const CameraState& cam)
{
    if (orbitSteps == 0) {
        return "drag directions as on the screen, up is up";
    }
    std::ostringstream text;
    text << std::setprecision(4) << "eye (" << cam.eyeX << ", " << cam.eyeY << ", " << cam.eyeZ
         << "); up is up on the screen";
    return text.str();
}

}  // namespace

decisionMap::Picture pictureOfCurrentView(int orbitSteps, const MapChoice& choice)
{
    const std::string title = decisionMap::describeView(orbitSteps, camera);
    if (choice.compared != nullptr) {
        decisionMap::Picture picture{decisionMap::mapCurrentView(), title,
                                     std::string("outer ring: program; inner: ") +
                                         choice.compared->name + "; dark: they differ"};
        decisionMap::Comparison comparison{decisionMap::mapCurrentView(choice.compared->decide),
                                           {}};
        comparison.differences = decisionMap::disagreements(picture.map, comparison.map);
        picture.comparison = comparison;
        return picture;
    }
    if (choice.rule == &rules::program()) {
        return {decisionMap::mapCurrentView(), title, viewLine(orbitSteps, camera)};
    }
    // Hatching marks where the program's order decides; another rule's
    // ring shows its own answers there.
    decisionMap::Picture picture{decisionMap::mapCurrentView(choice.rule->decide), title,
                                 std::string("decided by the rule ") + choice.rule->name + "; " +
                                     viewLine(orbitSteps, camera)};
    picture.map.overlaps.clear();
    return picture;
}

}  // namespace mapTool
