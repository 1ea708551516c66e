// The decision map, worked out from the program's own code: classifyDrag for
// the action of each direction, projectToWindow for the axes on screen, and
// decideMove with unitAngle for the tolerance wedges and the overlaps. The
// borders are found by sampling the circle and bisecting every change.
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
#include "interaction/projection.h"
#include "report_format.h"

namespace decisionMap {

namespace {

constexpr double kTwoPi = 2.0 * M_PI;

// An angle the program's decision never takes as a match, along or against.
constexpr double kNoMatch = M_PI / 2.0;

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

// The axes as the classifier sees them: one world unit from the origin,
// projected, and normalised the way the classifier normalises.
struct ScreenAxes {
    AxisArrow arrows[3];
    double unitX[3];
    double unitY[3];
};

ScreenAxes projectAxes()
{
    ScreenAxes axes{};
    const double ends[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const char letters[3] = {'X', 'Y', 'Z'};
    double originX = 0.0;
    double originY = 0.0;
    double depth = 0.0;
    const bool originProjected = projectToWindow(0.0, 0.0, 0.0, originX, originY, depth);
    for (int i = 0; i < 3; ++i) {
        AxisArrow& arrow = axes.arrows[i];
        arrow.letter = letters[i];
        // The commands of the axis, as the decision names them when only
        // this axis lies along, or against, the drag.
        double angles[3] = {kNoMatch, kNoMatch, kNoMatch};
        angles[i] = 0.0;
        arrow.along = decideMove(angles[0], angles[1], angles[2]);
        angles[i] = M_PI;
        arrow.against = decideMove(angles[0], angles[1], angles[2]);

        double endX = 0.0;
        double endY = 0.0;
        arrow.projected = originProjected &&
                          projectToWindow(ends[i][0], ends[i][1], ends[i][2], endX, endY, depth);
        if (arrow.projected) {
            arrow.dx = endX - originX;
            arrow.dy = endY - originY;
        }
        // An axis of no length on screen matches no drag: its angles are NaN.
        const double len = std::sqrt(arrow.dx * arrow.dx + arrow.dy * arrow.dy);
        axes.unitX[i] = arrow.projected ? arrow.dx / len : std::nan("");
        axes.unitY[i] = arrow.projected ? arrow.dy / len : std::nan("");
    }
    return axes;
}

struct Angles {
    double of[3];
};

// The angles between a unit drag in the direction and the three axes.
Angles anglesTo(const ScreenAxes& axes, double direction)
{
    const double x = std::cos(direction);
    const double y = std::sin(direction);
    const double len = std::sqrt(x * x + y * y);
    Angles angles{};
    for (int i = 0; i < 3; ++i) {
        angles.of[i] = unitAngle(axes.unitX[i], axes.unitY[i], x / len, y / len);
    }
    return angles;
}

MoveCommand decide(const Angles& angles)
{
    return decideMove(angles.of[0], angles.of[1], angles.of[2]);
}

// Which axis a command moves along; -1 for none.
int axisOf(const ScreenAxes& axes, MoveCommand command)
{
    for (int i = 0; i < 3; ++i) {
        if (command != 0 &&
            (command == axes.arrows[i].along || command == axes.arrows[i].against)) {
            return i;
        }
    }
    return -1;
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

MoveCommand classifyDirection(double angle)
{
    const CoutRedirect silenced(CoutRedirect::Into::Nowhere);
    return classifyDrag(std::cos(angle), std::sin(angle));
}

Map mapCurrentView(int classifiedSamples)
{
    Map map{};
    const ScreenAxes axes = projectAxes();
    std::copy(std::begin(axes.arrows), std::end(axes.arrows), std::begin(map.axes));

    // Each axis alone: the other two angles put where nothing matches.
    std::vector<double> edges;
    for (int i = 0; i < 3; ++i) {
        const auto alone = [&axes, i](double direction) {
            Angles angles = anglesTo(axes, direction);
            for (int j = 0; j < 3; ++j) {
                if (j != i) {
                    angles.of[j] = kNoMatch;
                }
            }
            return static_cast<SweepValue>(decide(angles));
        };
        for (const SweepArc& arc : sweep(alone, {})) {
            if (arc.value != 0) {
                map.wedges.push_back({arc.start, arc.end, static_cast<MoveCommand>(arc.value)});
                edges.push_back(normalizedAngle(arc.start));
                edges.push_back(normalizedAngle(arc.end));
            }
        }
    }

    // Every border of the actions and the overlaps is a wedge edge, so a
    // look between each two neighbouring edges finds every run however thin.
    std::sort(edges.begin(), edges.end());
    std::vector<double> between;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const double next = i + 1 < edges.size() ? edges[i + 1] : edges.front() + kTwoPi;
        between.push_back(0.5 * (edges[i] + next));
    }

    {
        const CoutRedirect silenced(CoutRedirect::Into::Nowhere);
        const auto classify = [](double direction) {
            return static_cast<SweepValue>(classifyDrag(std::cos(direction), std::sin(direction)));
        };
        // The classification is the costly probe; its borders are wedge edges
        // wherever the decision is as the wedges say, and are then found
        // from just either side of them.
        for (const SweepArc& arc : sweep(classify, between, classifiedSamples, edges)) {
            map.actions.push_back({arc.start, arc.end, static_cast<MoveCommand>(arc.value)});
        }
    }

    // Where the chosen axis, left out, still leaves another match.
    const auto overlap = [&axes](double direction) {
        Angles angles = anglesTo(axes, direction);
        const MoveCommand chosen = decide(angles);
        const int axis = axisOf(axes, chosen);
        if (axis < 0) {
            return SweepValue{0};
        }
        angles.of[axis] = kNoMatch;
        const MoveCommand passedOver = decide(angles);
        return passedOver == 0 ? SweepValue{0} : overlapValue(chosen, passedOver);
    };
    for (const SweepArc& arc : sweep(overlap, between)) {
        if (arc.value != 0) {
            map.overlaps.push_back(
                {arc.start, arc.end, chosenOf(arc.value), passedOverOf(arc.value)});
        }
    }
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

double alongTolerance()
{
    const MoveCommand along = decideMove(0.0, kNoMatch, kNoMatch);
    double lo = 0.0;
    double hi = kNoMatch;
    while (hi - lo > 1e-12) {
        const double mid = 0.5 * (lo + hi);
        (decideMove(mid, kNoMatch, kNoMatch) == along ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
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
        text << "after " << orbitSteps << " orbit step" << (orbitSteps == 1 ? "" : "s")
             << ", orbit angle " << std::setprecision(4) << cam.orbitAngle << " rad";
    }
    return text.str();
}

}  // namespace decisionMap
