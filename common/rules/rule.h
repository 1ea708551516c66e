#ifndef AXISDRAG_RULES_RULE_H
#define AXISDRAG_RULES_RULE_H

// Rules that turn one drag step into an action, given the world axes as the
// program projects them on screen. The program's own rule is one of them,
// its decideDrag unchanged; the others exist to be compared with it on the
// decision maps and the page, and never reach the program's report.
//
// Each rule is defined in a file of its own (program.cpp, nearest_axis.cpp,
// ...) and listed once, by one line of the registry, registry.def.

#include <string>
#include <vector>

#include "include/move_command.h"
#include "src/interaction/classify.h"

namespace rules {

struct Rule {
    const char* name;         // as the command line and the page name it: lower case, dashes
    std::string description;  // one line, no full stop
    Decide decide;            // kMoveNone for UNKNOWN; no GL, toolkit or printing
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
