#include "comparison.h"

#include "common/map_comparison.h"
#include "map_view.h"

namespace webpage {

namespace {

const rules::Rule* compared = nullptr;

struct MadeComparison {
    bool made = false;
    ViewKey view{};
    const rules::Rule* rule = nullptr;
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

const rules::Rule* comparedRule()
{
    return compared;
}

void compareWith(const rules::Rule* rule)
{
    compared = rule;
}

const decisionMap::Comparison& comparisonOfView()
{
    const decisionMap::Map& map = mapOfView();
    const ViewKey view = viewNow();
    if (!made.made || view != made.view || made.rule != compared) {
        decisionMap::Comparison comparison{decisionMap::mapOfAxes(axesOf(map), compared->decide),
                                           {}};
        comparison.differences = decisionMap::disagreements(map, comparison.map);
        made = {true, view, compared, comparison};
    }
    return made.comparison;
}

MoveCommand comparedAnswer(const Mark& mark)
{
    return compared == nullptr ? kMoveNone
                               : compared->decide(axesOf(mapOfView()), mark.motionX, mark.motionY);
}

}  // namespace webpage
