// What the page's script calls: the decision map of the view on screen
// (map_view), worked out from the program's own classification, with the
// marks of the drag steps read back from the report (marks); the program's
// state and frame. Each is exported as it is marked (EMSCRIPTEN_KEEPALIVE);
// what only the tests and the benchmarks call is in hooks.cpp.
#include <emscripten/emscripten.h>

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "common/decision_map/decision_map.h"
#include "common/decision_map/map_painter.h"
#include "common/decision_words/decision_words.h"
#include "common/rules/choice.h"
#include "comparison.h"
#include "include/camera_state.h"
#include "include/cube_state.h"
#include "map_json.h"
#include "map_view.h"
#include "marks.h"
#include "web/map_layout_json.h"

namespace {

// text as a JSON string's contents.
std::string jsonText(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out;
}

double degrees(double radians)
{
    return radians * 180.0 / M_PI;
}

}  // namespace

extern "C" {

// The action the program's classification gives a drag in the direction
// angle (radians) in the view on screen, by name.
EMSCRIPTEN_KEEPALIVE const char* axisdragClassify(double angle)
{
    static std::string name;
    name = decisionMap::actionName(decisionMap::classifyDirection(angle));
    return name.c_str();
}

// The decision in words, as the map's legend says it, for the page's text.
// The view on screen in a few words, as the map's title names it: the
// starting view with its eye, or the orbit angle reached.
EMSCRIPTEN_KEEPALIVE const char* axisdragViewTitle()
{
    static std::string text;
    text = webpage::titleOf(camera);
    return text.c_str();
}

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

// Draws the map of the view on screen, when the view, its marks or the
// compared rule changed.
EMSCRIPTEN_KEEPALIVE void axisdragDrawMap()
{
    webpage::drawMapOfView();
}

// Every rule the map can set beside the program's, the program's own first,
// as JSON: each one's name, description, where its thresholds come from and
// its parameters (name, meaning, smallest and largest value and default in
// degrees, whether the smallest is excluded); valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* axisdragRules()
{
    static std::string json;
    std::ostringstream out;
    out << std::setprecision(17) << '[';
    const char* separator = "";
    for (const rules::Rule* rule : rules::all()) {
        out << separator << "{\"name\":\"" << rule->name << "\",\"description\":\""
            << jsonText(rule->description) << "\",\"source\":\"" << jsonText(rule->source)
            << "\",\"params\":[";
        const char* comma = "";
        for (const rules::Param& p : rule->params) {
            out << comma << "{\"name\":\"" << p.name << "\",\"meaning\":\"" << jsonText(p.meaning)
                << "\",\"least\":" << degrees(p.least)
                << ",\"leastExcluded\":" << (p.leastExcluded ? "true" : "false")
                << ",\"most\":" << degrees(p.most) << ",\"default\":" << degrees(p.defaultValue)
                << '}';
            comma = ",";
        }
        out << "]}";
        separator = ",";
    }
    out << ']';
    json = out.str();
    return json.c_str();
}

// Sets the rule a rule string names (as the command line takes it) beside
// the program's on the map, or none for an empty string. Returns "" when it
// is taken, else the reason in one line, the comparison left as it was;
// valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* axisdragCompare(const char* text)
{
    static std::string refused;
    refused.clear();
    const std::string spelled = text;
    if (spelled.empty()) {
        webpage::compareWith(std::nullopt);
        return refused.c_str();
    }
    const rules::Reading reading = rules::readChoice(spelled);
    if (reading.read) {
        webpage::compareWith(reading.choice);
    } else {
        refused = reading.refused;
    }
    return refused.c_str();
}

// The compared rule's canonical spelling; empty while none is compared.
EMSCRIPTEN_KEEPALIVE const char* axisdragComparedSpelling()
{
    static std::string spelled;
    const rules::Choice* choice = webpage::comparedRule();
    spelled = choice != nullptr ? rules::spelling(*choice) : "";
    return spelled.c_str();
}

// The newest mark in the view on screen as "action other", the program's
// action and the compared rule's; the action alone while none is compared,
// and empty without a mark.
EMSCRIPTEN_KEEPALIVE const char* axisdragNewestMark()
{
    static std::string text;
    const std::vector<webpage::Mark> marks = webpage::marksOf(webpage::viewNow());
    text.clear();
    if (!marks.empty()) {
        text = decisionMap::actionName(marks.back().action);
        if (webpage::comparedRule() != nullptr) {
            text += " " + decisionMap::actionName(webpage::comparedAnswer(marks.back()));
        }
    }
    return text.c_str();
}

// The layout of a map canvas of that width, as JSON (map_layout_json.h: its
// size and its ring); valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* axisdragMapLayout(int width)
{
    static std::string json;
    json = webpage::mapLayoutJson(width);
    return json.c_str();
}

// The cube's centre, world units, as "x y z"; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* axisdragCubeCentre()
{
    static std::string text;
    std::ostringstream out;
    out.precision(17);
    out << cubeX << ' ' << cubeY << ' ' << cubeZ;
    text = out.str();
    return text.c_str();
}

// The angle tolerance of the decision in words, "0.5 rad (28.6°)".
EMSCRIPTEN_KEEPALIVE const char* axisdragToleranceWords()
{
    static std::string words;
    words = decisionWords::toleranceRadians() + " rad (" + decisionWords::toleranceDegrees() + "°)";
    return words.c_str();
}

}  // extern "C"
