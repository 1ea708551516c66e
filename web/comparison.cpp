#include "comparison.h"

#include "common/decision_map/map_comparison.h"
#include "include/camera_state.h"
#include "map_view.h"

namespace webpage {

namespace {

std::optional<rules::Choice> compared;

struct MadeComparison {
    bool made = false;
    ViewKey view{};
    std::optional<rules::Choice> rule;
    decisionMap::Comparison comparison;
};
MadeComparison made;

// The axes of a map as its arrows hold them; an axis that could not be
// projected has no length, so that no rule finds a direction.
ScreenAxes axesOf(const decisionMap::Map& map)
{
    ScreenAxes axes{};
    for (int i = 0; i < 3; ++i) {
        axes.x[i] = map.axes[i].projected ? map.axes[i].dx : 0.0;
        axes.y[i] = map.axes[i].projected ? map.axes[i].dy : 0.0;
    }
    return axes;
}

}  // namespace

const rules::Choice* comparedRule()
{
    return compared ? &*compared : nullptr;
}

void compareWith(const std::optional<rules::Choice>& choice)
{
    compared = choice;
}

const decisionMap::Comparison& comparisonOfView()
{
    const decisionMap::Map& map = mapOfView();
    const ViewKey view = viewNow();
    if (!made.made || view != made.view || made.rule != compared) {
        decisionMap::Comparison comparison{
            decisionMap::mapOfAxes(axesOf(map), rules::bound(*compared, rules::eyeOf(camera))), {}};
        comparison.differences = decisionMap::disagreements(map, comparison.map);
        made = {true, view, compared, comparison};
    }
    return made.comparison;
}

MoveCommand comparedAnswer(const Mark& mark)
{
    return compared ? rules::decide(*compared, axesOf(mapOfView()), rules::eyeOf(camera),
                                    mark.motionX, mark.motionY)
                    : kMoveNone;
}

}  // namespace webpage
