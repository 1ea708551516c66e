// The disagreements are found between the borders of both maps: within each
// piece between two neighbouring borders both maps keep one action, so one
// look at its middle tells.
#include "map_comparison.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <numeric>

namespace decisionMap {

namespace {

constexpr double kTwoPi = 2.0 * M_PI;

}  // namespace

std::vector<Disagreement> disagreements(const Map& mine, const Map& theirs)
{
    std::vector<double> borders;
    for (const Map* map : {&mine, &theirs}) {
        if (map->actions.size() > 1) {
            std::transform(map->actions.begin(), map->actions.end(), std::back_inserter(borders),
                           [](const Arc& arc) { return normalizedAngle(arc.start); });
        }
    }
    std::sort(borders.begin(), borders.end());
    borders.erase(std::unique(borders.begin(), borders.end()), borders.end());
    if (borders.empty()) {
        borders.push_back(0.0);
    }

    std::vector<Disagreement> runs;
    for (std::size_t i = 0; i < borders.size(); ++i) {
        const double start = borders[i];
        const double end = i + 1 < borders.size() ? borders[i + 1] : borders.front() + kTwoPi;
        const double middle = 0.5 * (start + end);
        const MoveCommand a = actionAt(mine, middle);
        const MoveCommand b = actionAt(theirs, middle);
        if (a == b) {
            continue;
        }
        if (!runs.empty() && runs.back().end == start && runs.back().mine == a &&
            runs.back().theirs == b) {
            runs.back().end = end;
        } else {
            runs.push_back({start, end, a, b});
        }
    }
    // A run that ends where the first begins, a turn on, is one with it.
    if (runs.size() > 1 && runs.back().end == runs.front().start + kTwoPi &&
        runs.back().mine == runs.front().mine && runs.back().theirs == runs.front().theirs) {
        runs.back().end = runs.front().end + kTwoPi;
        runs.erase(runs.begin());
    }
    return runs;
}

double widthOf(const std::vector<Arc>& arcs, MoveCommand command)
{
    return std::accumulate(arcs.begin(), arcs.end(), 0.0, [command](double sum, const Arc& arc) {
        return sum + (arc.command == command ? arc.end - arc.start : 0.0);
    });
}

double widthOf(const std::vector<Overlap>& overlaps)
{
    return std::accumulate(
        overlaps.begin(), overlaps.end(), 0.0,
        [](double sum, const Overlap& overlap) { return sum + (overlap.end - overlap.start); });
}

}  // namespace decisionMap
