#include "map_view.h"

#include <optional>
#include <vector>

#include "common/decision_map/map_painter.h"
#include "comparison.h"
#include "map_canvas_2d.h"
#include "marks.h"
#include "src/camera/camera.h"

namespace webpage {

namespace {

// The page's canvas element of the map, and the offscreen one of its backdrop.
const char* const kMapElement = "map";
const char* const kBackdropCanvas = "map-backdrop";

const char* const kSubtitle = "the view on screen, now";

struct MadeMap {
    bool made = false;
    ViewKey view{};
    decisionMap::Map map;
};
MadeMap made;

// What the map on the page shows now.
struct Drawn {
    bool drawn = false;
    int generation = 0;  // Canvas2d's, when it was drawn
    ViewKey view{};
    std::size_t marks = 0;  // marks made when it was drawn
    std::optional<rules::Choice> compared;
};
Drawn drawn;

// What the backdrop canvas holds.
struct Backdrop {
    bool painted = false;
    int generation = 0;  // Canvas2d's, when it was painted
    int width = 0;
    int height = 0;
    decisionMap::Picture of;
};
Backdrop backdrop;

std::optional<rules::Choice> comparedNow()
{
    return comparedRule() != nullptr ? std::optional<rules::Choice>(*comparedRule()) : std::nullopt;
}

decisionMap::Picture pictureOfView()
{
    decisionMap::Picture picture;
    picture.map = mapOfView();
    picture.title = titleOf(camera);
    picture.subtitle = kSubtitle;
    if (comparedRule() != nullptr) {
        picture.comparison = comparisonOfView();
        picture.subtitle +=
            "; inner ring: " + rules::spelling(*comparedRule()) + ", dark: it differs";
    }
    for (const Mark& mark : marksOf(made.view)) {
        picture.marks.push_back({mark.angle, mark.action, comparedAnswer(mark)});
    }
    return picture;
}

void draw()
{
    Canvas2d canvas(kMapElement);
    const int width = canvas.width();
    const int height = canvas.height();
    if (width == 0) {
        return;
    }
    const decisionMap::Picture picture = pictureOfView();
    const decisionMap::Layout layout = decisionMap::layoutFor(width);
    // The same size as the element, so that the copy covers it as the
    // backdrop's background would.
    Canvas2d behind = Canvas2d::offscreen(kBackdropCanvas, width, height);
    if (!backdrop.painted || backdrop.generation != Canvas2d::generation() ||
        backdrop.width != width || backdrop.height != height ||
        !decisionMap::sameBackdrop(backdrop.of, picture)) {
        decisionMap::paintBackdrop(behind, picture, layout);
        backdrop = {true, Canvas2d::generation(), width, height, picture};
    }
    canvas.copyFrom(behind);
    decisionMap::paintView(canvas, picture, layout);
}

}  // namespace

const decisionMap::Map& mapOfView()
{
    const ViewKey view = viewNow();
    if (!made.made || view != made.view) {
        made = {true, view, decisionMap::mapCurrentView()};
    }
    return made.map;
}

std::string titleOf(const CameraState& cam)
{
    if (isStartingView(cam)) {
        return decisionMap::describeView(0, cam);
    }
    return decisionMap::describeOrbitAngle(cam);
}

void drawMapOfView()
{
    const ViewKey view = viewNow();
    if (drawn.drawn && drawn.generation == Canvas2d::generation() && view == drawn.view &&
        drawn.marks == marksMade() && drawn.compared == comparedNow()) {
        return;
    }
    // Drawn when the map before it is, from the view on screen then.
    if (Canvas2d::busy()) {
        return;
    }
    draw();
    drawn = {true, Canvas2d::generation(), view, marksMade(), comparedNow()};
}

}  // namespace webpage
