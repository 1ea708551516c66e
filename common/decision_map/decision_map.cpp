// The decision map, worked out from the program's own code: projectAxes for
// the axes on screen, once per view, and decideDrag (or another rule) for the
// action of each direction; the wedges and the overlaps from the decision's
// tolerance and order. The actions' borders are found by the circle's sweep.
#include "decision_map.h"

#include <algorithm>
#include <cmath>

#include "circle_sweep.h"
#include "include/report_format.h"
#include "src/interaction/classify.h"

namespace decisionMap {

namespace {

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

}  // namespace

double normalizedAngle(double angle)
{
    double a = std::fmod(angle, kTwoPi);
    if (a < 0.0) {
        a += kTwoPi;
    }
    return a >= kTwoPi ? 0.0 : a;
}

Map mapOfAxes(const ScreenAxes& axes, const Decider& decide)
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
    const auto actionIn = [&axes, &decide](double direction) {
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

Map mapCurrentView(const Decider& decide)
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

}  // namespace decisionMap
