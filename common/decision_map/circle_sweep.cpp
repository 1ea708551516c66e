// The sweep of the circle of directions: samples, then a bisection of every
// change down to its border.
#include "circle_sweep.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "decision_map.h"

namespace decisionMap {

namespace {

// How far either side of a likely border a sweep looks first, radians.
constexpr double kLikelyBorderReach = 1e-7;

// Bisects the change between lo (giving a) and hi (giving b) down to one
// border, or to several when the middle shows a third value.
void bisectBorders(const ValueInDirection& valueAt, double lo, SweepValue a, double hi,
                   SweepValue b, std::vector<Border>& out)
{
    while (hi - lo > kBorderPrecision) {
        const double mid = 0.5 * (lo + hi);
        const SweepValue c = valueAt(mid);
        if (c == a) {
            lo = mid;
        } else if (c == b) {
            hi = mid;
        } else {
            bisectBorders(valueAt, lo, a, mid, c, out);
            lo = mid;
            a = c;
        }
    }
    out.push_back({0.5 * (lo + hi), b});
}

// The same, looking first just either side of each likely border inside the
// interval: where the values there are a and b, the border lies between them
// and the bisection starts from there. Where they are not, nothing is
// assumed and the whole interval is bisected.
void bisectNear(const ValueInDirection& valueAt, const std::vector<double>& likely, double lo,
                SweepValue a, double hi, SweepValue b, std::vector<Border>& out)
{
    // The interval may run past a full turn; so may the guesses, a turn on.
    std::vector<double> candidates;
    for (const double guess : likely) {
        candidates.push_back(guess);
        candidates.push_back(guess + kTwoPi);
    }
    const auto brackets = [&](double at) {
        return at - kLikelyBorderReach > lo && at + kLikelyBorderReach < hi &&
               valueAt(at - kLikelyBorderReach) == a && valueAt(at + kLikelyBorderReach) == b;
    };
    const auto found = std::find_if(candidates.begin(), candidates.end(), brackets);
    if (found != candidates.end()) {
        bisectBorders(valueAt, *found - kLikelyBorderReach, a, *found + kLikelyBorderReach, b, out);
    } else {
        bisectBorders(valueAt, lo, a, hi, b, out);
    }
}

}  // namespace

std::vector<SweepArc> sweep(const ValueInDirection& valueAt, const std::vector<double>& extra,
                            int samples, const std::vector<double>& likely)
{
    std::vector<double> at;
    at.reserve(static_cast<std::size_t>(samples) + extra.size());
    for (int i = 0; i < samples; ++i) {
        at.push_back(kTwoPi * i / samples);
    }
    std::transform(extra.begin(), extra.end(), std::back_inserter(at), normalizedAngle);
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());

    std::vector<SweepValue> values(at.size());
    std::transform(at.begin(), at.end(), values.begin(), valueAt);

    std::vector<Border> borders;
    for (std::size_t i = 0; i < at.size(); ++i) {
        const std::size_t next = (i + 1) % at.size();
        if (values[i] != values[next]) {
            const double hi = next == 0 ? at[next] + kTwoPi : at[next];
            bisectNear(valueAt, likely, at[i], values[i], hi, values[next], borders);
        }
    }
    if (borders.empty()) {
        return {{0.0, kTwoPi, values.front()}};
    }
    for (Border& border : borders) {
        border.at = normalizedAngle(border.at);
    }
    std::sort(borders.begin(), borders.end(),
              [](const Border& a, const Border& b) { return a.at < b.at; });

    std::vector<SweepArc> arcs;
    for (std::size_t i = 0; i < borders.size(); ++i) {
        const double end = i + 1 < borders.size() ? borders[i + 1].at : borders.front().at + kTwoPi;
        arcs.push_back({borders[i].at, end, borders[i].after});
    }
    return arcs;
}

std::vector<SweepArc> runsBetween(const std::vector<double>& edges, const ValueInDirection& valueAt)
{
    if (edges.empty()) {
        return {{0.0, kTwoPi, valueAt(0.0)}};
    }
    std::vector<SweepArc> pieces;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const double end = i + 1 < edges.size() ? edges[i + 1] : edges.front() + kTwoPi;
        if (end > edges[i]) {
            pieces.push_back({edges[i], end, valueAt(0.5 * (edges[i] + end))});
        }
    }
    // From the first piece whose value differs from the one before it,
    // round the circle once.
    const std::size_t n = pieces.size();
    std::size_t first = 0;
    while (first < n && pieces[first].value == pieces[(first + n - 1) % n].value) {
        ++first;
    }
    if (first == n) {
        return {{0.0, kTwoPi, pieces.front().value}};
    }
    std::vector<SweepArc> runs;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = (first + k) % n;
        const double turn = i < first ? kTwoPi : 0.0;
        const SweepArc piece{pieces[i].start + turn, pieces[i].end + turn, pieces[i].value};
        if (!runs.empty() && runs.back().value == piece.value) {
            runs.back().end = piece.end;
        } else {
            runs.push_back(piece);
        }
    }
    return runs;
}

}  // namespace decisionMap
