#ifndef AXISDRAG_MAP_DECISION_MAP_H
#define AXISDRAG_MAP_DECISION_MAP_H

// The decision map of one view: which action the program gives a drag in
// each direction, worked out from the axes the program projects and its own
// decision (decideDrag), never by a rule of its own.
//
// A direction is an angle in radians, counter-clockwise from a drag straight
// to the right, in the report's frame: window x to the right, y upward, so
// pi / 2 is a drag straight up the screen. mapCurrentView and
// classifyDirection need the program's window to be current with its
// viewport set; mapOfAxes is pure arithmetic.

#include <functional>
#include <string>
#include <vector>

#include "include/camera_state.h"
#include "include/move_command.h"
#include "src/interaction/classify.h"

namespace decisionMap {

// Borders between arcs are located to within this, radians.
constexpr double kBorderPrecision = 1e-9;

// Evenly spaced directions looked at before the borders are bisected,
// besides those between wedge edges (which alone find every run of the
// program's decision).
constexpr int kSamples = 360;

// A run of directions that share one value, from start to end
// counter-clockwise (start < end <= start + 2 pi, radians).
struct Arc {
    double start;
    double end;
    MoveCommand command;
};

// Directions that fall within the tolerance of two axes, where only the
// order X, Y, Z decides: the program gives chosen, and without the chosen
// axis passedOver would have matched.
struct Overlap {
    double start;
    double end;
    MoveCommand chosen;
    MoveCommand passedOver;
};

// One world unit along an axis from the origin, on screen.
struct AxisArrow {
    char letter;     // 'X', 'Y' or 'Z'
    bool projected;  // false when the program could not project it
    double dx;       // window pixels, to the right
    double dy;       // window pixels, upward
    MoveCommand along;
    MoveCommand against;
};

struct Map {
    // Every direction, in order round the circle from a border; one arc for
    // the whole circle when nothing changes.
    std::vector<Arc> actions;
    // For each axis the directions within tolerance of it (command along)
    // or of its opposite (command against), as if it were the only axis.
    std::vector<Arc> wedges;
    std::vector<Overlap> overlaps;
    AxisArrow axes[3];
};

// A decision of one drag step against axes already projected: the
// program's decideDrag, or a rule with its parameters and eye bound
// (rules::bound).
using Decider = std::function<MoveCommand(const ScreenAxes& axes, double motionX, double motionY)>;

// The map of a view whose axes are projected: the actions as decide gives
// them, the wedges and the overlaps of the program's tolerance and order.
Map mapOfAxes(const ScreenAxes& axes, const Decider& decide = decideDrag);

// The map of the view the current camera gives: projectAxes once, then
// mapOfAxes; when a projection fails, as the classifier then does, no
// direction gets an action.
Map mapCurrentView(const Decider& decide = decideDrag);

// What the program's classifier, classifyDrag with its projections, gives a
// unit drag in the direction angle. Its report lines go nowhere; std::cout
// gets its buffer back afterwards.
MoveCommand classifyDirection(double angle);

// The action of the map's arc holding angle (any real angle).
MoveCommand actionAt(const Map& map, double angle);

// The action's name as the report prints it (reportFormat::actionName).
std::string actionName(MoveCommand command);

// One line naming the view: the starting view with its eye, or the number
// of orbit steps taken since it and the orbit angle they reached.
std::string describeView(int orbitSteps, const CameraState& cam);

// One line naming the view from an eye given by its azimuth and elevation
// in degrees (as the atlas counts them): "eye at azimuth 30, elevation 10
// degrees".
std::string describeEye(double azimuth, double elevation);

// The orbit angle said as the view's titles say it: "orbit angle 0.7854 rad",
// four significant digits.
std::string describeOrbitAngle(const CameraState& cam);

// angle moved into [0, 2 pi).
double normalizedAngle(double angle);

}  // namespace decisionMap

#endif
