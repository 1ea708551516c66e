// axisdrag-web-oracle model STEPS [ANGLE...]
//     the tests' model of the view after STEPS orbit steps, as JSON: one
//     orbit step in radians, the on-screen unit vectors of the axes, and
//     the action a drag in each direction ANGLE (radians counter-clockwise
//     from straight right) gets.
#include <cmath>
#include <iostream>
#include <vector>

#include "commands.h"
#include "model/decision.h"
#include "model/orbit.h"

namespace oracle {

int modelOf(int steps, const std::vector<double>& angles)
{
    const model::View view = model::orbitView(steps);
    std::cout.precision(17);
    const model::Classification axes = model::classify(view, 1.0, 0.0);
    std::cout << "{\"orbitStep\":" << model::kOrbitStep << ",\"axes\":[";
    for (int i = 0; i < 3; ++i) {
        std::cout << (i ? "," : "") << '[' << axes.unit[i].x << ',' << axes.unit[i].y << ']';
    }
    std::cout << "],\"actions\":[";
    for (std::size_t i = 0; i < angles.size(); ++i) {
        const model::Classification c =
            model::classify(view, std::cos(angles[i]), std::sin(angles[i]));
        std::cout << (i ? "," : "") << '"' << model::actionName(c.command) << '"';
    }
    std::cout << "]}\n";
    return 0;
}

}  // namespace oracle
