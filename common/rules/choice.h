#ifndef AXISDRAG_RULES_CHOICE_H
#define AXISDRAG_RULES_CHOICE_H

// A rule with its parameters set: what --rule, --compare, the page's
// "Compare with" and links name, written NAME or NAME:PARAM=VALUE[,...],
// each VALUE a number of degrees, or of radians when it ends in "rad"
// ("deg" may end a number of degrees).

#include <functional>
#include <stdexcept>
#include <string>

#include "rule.h"

namespace rules {

struct Choice {
    const Rule* rule;
    Values values;  // radians, in the order of rule->params; 0 past them
};

// The rule at its defaults.
Choice defaultsOf(const Rule& rule);

// The program's own rule at its defaults: the program's decision itself.
Choice programChoice();

// Whether both are one rule with the same values.
bool operator==(const Choice& a, const Choice& b);
bool operator!=(const Choice& a, const Choice& b);

// A rule string that names no rule, or sets its parameters wrongly; what()
// names the rule, what is wrong and what the rule takes, in one line.
class RuleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a rule string names: the choice, or, when it names none, why not
// (one line naming the rule, what is wrong and what the rule takes). Throws
// nothing, for the page's build has no exceptions.
struct Reading {
    bool read;
    Choice choice;
    std::string refused;
};
Reading readChoice(const std::string& text);

// The choice a rule string names; RuleError with readChoice's reason when
// it names none.
Choice parseChoice(const std::string& text);

// The canonical spelling: the name, then the parameters not at their
// default in the rule's order, each in degrees with at most two decimals
// ("program:tolerance=20deg"); the name alone at the defaults.
std::string spelling(const Choice& choice);

// An angle in radians as the spelling writes it: degrees, at most two
// decimals, no trailing zeros ("8.11", "45", "0").
std::string degreesText(double radians);

// What the rule takes, as errors and --help say it: "program takes hide
// (0 to 45 deg, default 0) and tolerance (above 0 up to 90 deg, default
// 28.65)"; "nearest-axis takes hide (...)".
std::string takes(const Rule& rule);

// One parameter's range and default in those words: "0 to 45 deg, default 0".
std::string rangeText(const Param& param);

// The action the choice gives a drag step, axes projected from the eye.
MoveCommand decide(const Choice& choice, const ScreenAxes& axes, const Eye& eye, double motionX,
                   double motionY);

// The choice's decision with the eye fixed, as the decision maps take one.
std::function<MoveCommand(const ScreenAxes&, double, double)> bound(const Choice& choice,
                                                                    const Eye& eye);

}  // namespace rules

#endif
