// The decision map, worked out from the program's own code: projectAxes for
// the axes on screen, once per view, and decideDrag (or another rule) for the
// action of each direction; the wedges and the overlaps from the decision's
// tolerance and order. The actions' borders are found by sampling the circle
// and bisecting every change.
#include "decision_map.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <sstream>

#include "cout_redirect.h"
#include "interaction/classify.h"
#include "report_format.h"

namespace decisionMap {

namespace {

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

// Bisects the change between lo (giving a) and hi (giving b) down to one
// border, or to several when the middle shows a third value.
// How far either side of a likely border a sweep looks first, radians.
constexpr double kLikelyBorderReach = 1e-7;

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

std::vector<SweepArc> sweep(const ValueInDirection& valueAt, const std::vector<double>& extra,
                            int samples = kSamples, const std::vector<double>& likely = {})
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

void setArrows(Map& map, const ScreenAxes& axes, bool projected)
{
    const char letters[3] = {'X', 'Y', 'Z'};
    for (int i = 0; i < 3; ++i) {
        map.axes[i] = {letters[i],
                       projected,
                       projected ? axes.x[i] : 0.0,
                       projected ? axes.y[i] : 0.0,
                       axisCommand(i, false),
                       axisCommand(i, true)};
    }
}

// The directions within halfWidth of centre, radians; none for a half-width
// of zero or less, the whole circle from half a turn on.
void addWedge(double centre, double halfWidth, MoveCommand command, std::vector<Arc>& wedges)
{
    if (halfWidth <= 0.0) {
        return;
    }
    const double half = std::min(halfWidth, M_PI);
    const double start = normalizedAngle(centre - half);
    wedges.push_back({start, start + 2.0 * half, command});
}

// Each axis alone, in the decision's order: a drag follows it when the
// angle between them is below the tolerance, and opposes it when againstPi
// less that angle is, that is within pi - (againstPi - tolerance) of the
// opposite direction. An axis of no length on screen has no direction.
std::vector<Arc> wedgesOf(const Map& map)
{
    const double along = angleTolerance();
    const double against = M_PI - (againstPi() - angleTolerance());
    std::vector<Arc> wedges;
    for (const AxisArrow& a : map.axes) {
        if (!a.projected || (a.dx == 0.0 && a.dy == 0.0)) {
            continue;
        }
        const double direction = std::atan2(a.dy, a.dx);
        addWedge(direction, along, a.along, wedges);
        addWedge(direction + M_PI, against, a.against, wedges);
    }
    return wedges;
}

bool inArc(const Arc& arc, double direction)
{
    const double t = arc.start + normalizedAngle(direction - arc.start);
    return t < arc.end;
}

// The chosen action in the low byte, the passed-over one in the next.
SweepValue overlapValue(MoveCommand chosen, MoveCommand passedOver)
{
    return static_cast<unsigned char>(chosen) | (static_cast<unsigned char>(passedOver) << 8U);
}

MoveCommand chosenOf(SweepValue overlap)
{
    return static_cast<MoveCommand>(overlap & 0xFF);
}

MoveCommand passedOverOf(SweepValue overlap)
{
    return static_cast<MoveCommand>((overlap >> 8U) & 0xFF);
}

// The runs of a value that can change only at the given edges (sorted, in
// [0, 2 pi)), each edge exactly a border where the value changes there.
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

}  // namespace

double normalizedAngle(double angle)
{
    double a = std::fmod(angle, kTwoPi);
    if (a < 0.0) {
        a += kTwoPi;
    }
    return a >= kTwoPi ? 0.0 : a;
}

MoveCommand classifyDirection(double angle)
{
    const CoutRedirect silenced(CoutRedirect::Into::Nowhere);
    return classifyDrag(std::cos(angle), std::sin(angle));
}

Map mapOfAxes(const ScreenAxes& axes, Decide decide)
{
    Map map{};
    setArrows(map, axes, true);
    map.wedges = wedgesOf(map);

    std::vector<double> edges;
    for (const Arc& w : map.wedges) {
        if (w.end - w.start < kTwoPi) {
            edges.push_back(w.start);
            edges.push_back(normalizedAngle(w.end));
        }
    }
    std::sort(edges.begin(), edges.end());

    // Every border of the program's actions is a wedge edge, so a look
    // between each two neighbouring edges finds every run however thin, and
    // the borders are found from just either side of the edges.
    std::vector<double> between;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const double next = i + 1 < edges.size() ? edges[i + 1] : edges.front() + kTwoPi;
        between.push_back(0.5 * (edges[i] + next));
    }
    const auto actionIn = [&axes, decide](double direction) {
        return static_cast<SweepValue>(decide(axes, std::cos(direction), std::sin(direction)));
    };
    for (const SweepArc& arc : sweep(actionIn, between, kSamples, edges)) {
        map.actions.push_back({arc.start, arc.end, static_cast<MoveCommand>(arc.value)});
    }

    // Where the chosen axis, left out, still leaves another axis's wedge;
    // the wedges are in the decision's order.
    const auto overlap = [&](double direction) {
        const MoveCommand chosen = decide(axes, std::cos(direction), std::sin(direction));
        const int axis = axisOf(chosen);
        if (axis < 0) {
            return SweepValue{0};
        }
        const auto other = std::find_if(map.wedges.begin(), map.wedges.end(), [&](const Arc& w) {
            return axisOf(w.command) != axis && inArc(w, direction);
        });
        return other == map.wedges.end() ? SweepValue{0} : overlapValue(chosen, other->command);
    };
    for (const SweepArc& arc : runsBetween(edges, overlap)) {
        if (arc.value != 0) {
            map.overlaps.push_back(
                {arc.start, arc.end, chosenOf(arc.value), passedOverOf(arc.value)});
        }
    }
    return map;
}

Map mapCurrentView(Decide decide)
{
    ScreenAxes axes{};
    if (projectAxes(axes)) {
        return mapOfAxes(axes, decide);
    }
    Map map{};
    setArrows(map, axes, false);
    map.actions.push_back({0.0, kTwoPi, kMoveNone});
    return map;
}

MoveCommand actionAt(const Map& map, double angle)
{
    if (map.actions.empty()) {
        return 0;
    }
    const double first = map.actions.front().start;
    const double t = first + normalizedAngle(angle - first);
    const auto arc = std::find_if(map.actions.begin(), map.actions.end(),
                                  [t](const Arc& a) { return t >= a.start && t < a.end; });
    return arc != map.actions.end() ? arc->command : map.actions.back().command;
}

std::string actionName(MoveCommand command)
{
    return reportFormat::actionName(command);
}

std::string describeView(int orbitSteps, const CameraState& cam)
{
    std::ostringstream text;
    if (orbitSteps == 0) {
        text << "starting view, eye (" << cam.eyeX << ", " << cam.eyeY << ", " << cam.eyeZ << ")";
    } else {
        text << "after " << orbitSteps << " orbit step" << (orbitSteps == 1 ? "" : "s") << ", "
             << describeOrbitAngle(cam);
    }
    return text.str();
}

std::string describeOrbitAngle(const CameraState& cam)
{
    std::ostringstream text;
    text << "orbit angle " << std::setprecision(4) << cam.orbitAngle << " rad";
    return text.str();
}

}  // namespace decisionMap
