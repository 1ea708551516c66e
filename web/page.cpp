// What the page's script calls: the decision map of the view on screen
// (map_view), worked out from the program's own classification, with the
// marks of the drag steps read back from the report (marks); the program's
// state and frame. The names are the exports the page and its tests use.
#include <emscripten/emscripten.h>

#include <string>

#include "camera_state.h"
#include "decision_map.h"
#include "decision_words.h"
#include "map_json.h"
#include "map_view.h"
#include "marks.h"
#include "scene/scene.h"

extern "C" {

// The map of the view on screen with its marks, as JSON; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* axisdragMapJson()
{
    static std::string json;
    const decisionMap::Map& map = webpage::mapOfView();
    json = webpage::mapJson(map, webpage::marksOf(webpage::viewNow()));
    return json.c_str();
}

// The action the program's classification gives a drag in the direction
// angle (radians) in the view on screen, by name.
EMSCRIPTEN_KEEPALIVE const char* axisdragClassify(double angle)
{
    static std::string name;
    name = decisionMap::actionName(decisionMap::classifyDirection(angle));
    return name.c_str();
}

// The decision in words, as the map's legend says it, for the page's text.
EMSCRIPTEN_KEEPALIVE const char* axisdragRuleWords()
{
    static std::string words;
    words = decisionWords::ruleWords();
    return words.c_str();
}

// 1 while the orbit runs.
EMSCRIPTEN_KEEPALIVE int axisdragOrbiting()
{
    return orbiting ? 1 : 0;
}

// Draws the map of the view on screen, when the view or its marks changed.
EMSCRIPTEN_KEEPALIVE void axisdragDrawMap()
{
    webpage::drawMapOfView();
}

// Draws one frame as the toolkit's redisplay does, for the page's benchmarks.
EMSCRIPTEN_KEEPALIVE void axisdragDisplay()
{
    display();
}

// The camera's orbit angle, radians.
EMSCRIPTEN_KEEPALIVE double axisdragOrbitAngle()
{
    return camera.orbitAngle;
}

}  // extern "C"
