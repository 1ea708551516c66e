#ifndef AXISDRAG_MAP_CIRCLE_SWEEP_H
#define AXISDRAG_MAP_CIRCLE_SWEEP_H

// The circle of drag directions swept for the runs of one value: samples
// round it, then every change bisected down to its border. Directions are
// radians, counter-clockwise, as in decision_map.h.

#include <cmath>
#include <functional>
#include <vector>

#include "decision_map.h"

namespace decisionMap {

// A full turn, radians.
constexpr double kTwoPi = 2.0 * M_PI;

// What a sweep tells apart in each direction: an action, or for the
// overlaps the chosen and the passed-over action packed into one value.
using SweepValue = int;
using ValueInDirection = std::function<SweepValue(double)>;

// A change of value at a direction, and the value after it counter-clockwise.
struct Border {
    double at;
    SweepValue after;
};

// Directions from start to end counter-clockwise that share one value.
struct SweepArc {
    double start;
    double end;
    SweepValue value;
};

// The runs of valueAt round the circle, from samples evenly spaced
// directions and the extra ones, each change bisected; likely holds
// directions where a border probably lies, looked at first.
std::vector<SweepArc> sweep(const ValueInDirection& valueAt, const std::vector<double>& extra,
                            int samples = kSamples, const std::vector<double>& likely = {});

// The runs of a value that can change only at the given edges (sorted, in
// [0, 2 pi)), each edge exactly a border where the value changes there.
std::vector<SweepArc> runsBetween(const std::vector<double>& edges,
                                  const ValueInDirection& valueAt);

}  // namespace decisionMap

#endif
