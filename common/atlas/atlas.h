#ifndef AXISDRAG_MAP_ATLAS_H
#define AXISDRAG_MAP_ATLAS_H

// The atlas: how the rules fare with the eye anywhere on the sphere round
// the origin, looking at the origin with +Y up, at the distance of the
// program's orbit. For each eye direction, the share of drag directions
// each rule answers UNKNOWN, and the share the program's rule decides by
// its order X, Y, Z alone (within two wedges or more).
//
// Eye directions are in degrees: azimuth from +X towards +Z (the orbit's
// sense), elevation from the XZ plane towards +Y. The sphere is cut into
// cells of 2 by 2 degrees and each cell is looked at from its centre, so
// the elevations run from -89 to 89 degrees and no eye lies on the Y axis,
// where up would be parallel to the line of sight and the view undefined;
// the rows next to the poles show the view as it is 1 degree off them.

#include <functional>
#include <vector>

#include "common/rules/rule.h"
#include "include/camera_state.h"
#include "src/interaction/classify.h"

namespace atlas {

constexpr double kCellDegrees = 2.0;
constexpr int kColumns = 180;  // azimuths 1, 3, ..., 359 degrees
constexpr int kRows = 90;      // elevations 89, 87, ..., -89 degrees, top first

struct Direction {
    double azimuth;    // degrees
    double elevation;  // degrees
};

// The centre of the cell in that column (0 at azimuth 0 to 2) and row (0 at
// elevation 90 to 88).
Direction cellCentre(int column, int row);

// The eye's direction seen from the origin, and its distance from it.
Direction directionOf(const CameraState& cam);
double distanceOf(const CameraState& cam);

// base with the eye moved to the direction at the distance; it keeps
// base's centre (the origin) and up (+Y).
CameraState eyeAt(const CameraState& base, Direction direction, double distance);

// How far the program's orbit keeps the eye from the origin.
double orbitDistance();

struct Figures {
    // Per rule at its defaults, in the order of rules::all(): the share, 0 to 1, of the drag
    // directions it answers UNKNOWN.
    std::vector<double> unknown;
    // The share the program's rule decides by its order alone.
    double ordered;
};

// The figures for axes already projected from the eye; pure arithmetic,
// from the decision maps of the axes under each rule at its defaults.
Figures figuresOf(const ScreenAxes& axes, const rules::Eye& eye);

// Every cell's figures, row by row from the top, each column from azimuth
// 0; made under the program's own camera and projection (the camera set to
// each eye, then projectAxes), and the camera put back afterwards. A view
// whose projection fails answers UNKNOWN everywhere, as the classifier does.
// progress is told each row as it starts. Needs the program's window
// current, as mapCurrentView does.
std::vector<Figures> measure(const std::function<void(int row)>& progress);

}  // namespace atlas

#endif
