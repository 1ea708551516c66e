// The page's exports that only its tests and benchmarks call, not the page's
// script: the map as JSON, the orbit angle and one frame drawn on demand.
// They ship with the page, since the tests run against the page as served;
// hooks.js holds the JavaScript hooks of the same kind. Each is exported as
// it is marked (EMSCRIPTEN_KEEPALIVE).
#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "comparison.h"
#include "include/camera_state.h"
#include "map_json.h"
#include "map_view.h"
#include "marks.h"
#include "src/scene/scene.h"

extern "C" {

// For the tests: the map of the view on screen with its marks, as JSON;
// valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* axisdragMapJson()
{
    static std::string json;
    const decisionMap::Map& map = webpage::mapOfView();
    const std::vector<webpage::Mark> marks = webpage::marksOf(webpage::viewNow());
    webpage::ComparedJson compared{webpage::comparedRule(), nullptr, {}};
    if (compared.rule != nullptr) {
        compared.comparison = &webpage::comparisonOfView();
        for (const webpage::Mark& mark : marks) {
            compared.answers.push_back(webpage::comparedAnswer(mark));
        }
    }
    json = webpage::mapJson(map, marks, compared);
    return json.c_str();
}

// For the tests: the camera's orbit angle, radians.
EMSCRIPTEN_KEEPALIVE double axisdragOrbitAngle()
{
    return camera.orbitAngle;
}

// For the benchmarks: draws one frame as the toolkit's redisplay does.
EMSCRIPTEN_KEEPALIVE void axisdragDisplay()
{
    display();
}

}  // extern "C"
