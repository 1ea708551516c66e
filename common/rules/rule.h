#ifndef AXISDRAG_RULES_RULE_H
#define AXISDRAG_RULES_RULE_H

// Rules that turn one drag step into an action, given the world axes as the
// program projects them on screen, the eye they are seen from and the
// rule's parameters. The program's own rule is one of them, its decideDrag
// unchanged at its defaults; the others exist to be compared with it on the
// decision maps and the page, and never reach the program's report.
//
// Each rule is defined in a file of its own (program.cpp, nearest_axis.cpp,
// ...) and listed once, by one line of the registry, registry.def.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "include/camera_state.h"
#include "include/move_command.h"
#include "src/interaction/classify.h"

namespace rules {

// The eye less the point the axes are projected from (the origin), world
// units: the line of sight runs from it to the origin.
struct Eye {
    double x;
    double y;
    double z;
};

// The eye of a camera, seen from the point it looks at.
Eye eyeOf(const CameraState& cam);

// An angle a rule is tuned by. Values are radians inside the code and
// degrees wherever a person reads or writes them.
struct Param {
    const char* name;     // as a rule string names it: lower case, dashes
    const char* meaning;  // one line, no full stop, for --help and the page
    double defaultValue;  // radians
    double least;         // radians: the smallest value taken, or the bound above
    bool leastExcluded;   // which the values must lie, when true
    double most;          // radians, the largest value taken
};

// The most parameters one rule takes.
constexpr std::size_t kMaxParams = 3;

// A rule's parameter values in the order of its params, radians; the slots
// past them are unused.
using Values = std::array<double, kMaxParams>;

// kMoveNone for UNKNOWN; no GL, toolkit or printing.
using RuleDecide = MoveCommand (*)(const ScreenAxes& axes, const Eye& eye, const Values& values,
                                   double motionX, double motionY);

// A rule's parameters, at most kMaxParams, held in place: a rule is
// constant data, with nothing to build when the program starts.
struct Params {
    Param items[kMaxParams];
    std::size_t count;

    const Param* begin() const { return items; }
    const Param* end() const { return items + count; }
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    const Param& front() const { return items[0]; }
    const Param& operator[](std::size_t i) const { return items[i]; }
};

struct Rule {
    const char* name;         // as the command line and the page name it: lower case, dashes
    const char* description;  // what it decides, one line, no full stop
    const char* source;       // where its thresholds come from, one line, no full stop
    Params params;            // in the order --help lists them and a spelling writes them
    RuleDecide decide;
};

// Every rule, the program's first.
const std::vector<const Rule*>& all();

// The rule of that name; nullptr when there is none.
const Rule* find(const std::string& name);

// The program's own rule.
const Rule& program();

// The names of every rule, in the order of all(), joined by separator.
std::string names(const std::string& separator);

}  // namespace rules

#endif
