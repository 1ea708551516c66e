#ifndef AXISDRAG_MAP_STABILITY_H
#define AXISDRAG_MAP_STABILITY_H

// How steady a rule's answers stay as the view turns: along a closed camera
// path of 720 views, the action of each of the 360 drag directions at whole
// degrees (counter-clockwise from straight right, window y upward), and how
// often it changes from one view to the next, the last view followed by
// the first.

#include <string>
#include <vector>

#include "common/rules/choice.h"
#include "include/camera_state.h"
#include "src/interaction/classify.h"

namespace stability {

constexpr int kViews = 720;
constexpr int kDirections = 360;

enum class Path {
    // One turn of the program's orbit: the views after orbit steps 1 to 720.
    orbit,
    // Eyes at the orbit's distance on the XZ plane, at 0.25 + 0.5 k degrees
    // from +X towards +Z, k = 0 ... 719, with +Y up: each passes a quarter
    // degree from the X and the Z axis's line of sight.
    equator,
};

// The path's name as --path takes it, and the path of a name; false for none.
const char* pathName(Path path);
bool pathNamed(const std::string& name, Path& path);

// The path's cameras in order, made from base (the program's start values)
// by the program's own orbit step or with the eye moved.
std::vector<CameraState> camerasOf(Path path, const CameraState& base);

struct View {
    bool projected;  // false where a projection failed: every direction UNKNOWN there
    ScreenAxes axes;
    rules::Eye eye;
};

// The views of those cameras under the program's projection (projectAxes);
// needs the program's window current. The camera is put back afterwards.
std::vector<View> project(const std::vector<CameraState>& cameras);

// The unit drag of a direction in whole degrees, window pixels, y upward.
void dragOf(int direction, double& motionX, double& motionY);

// The choice's action for each view and direction: [view * kDirections + direction].
std::vector<MoveCommand> actionsAlong(const std::vector<View>& views, const rules::Choice& choice);

struct Figures {
    double changes;      // neighbouring views whose action differs, per direction per turn
    double sign;         // of those, along and against one axis, per direction per turn
    double unknown;      // per cent of the direction-views answered UNKNOWN
    int worstDirection;  // the direction with the most changes, the smallest of a tie
    int worstChanges;    // its changes in one turn
};

// The figures of a choice's actions over a closed path of views.
Figures figuresOf(const std::vector<MoveCommand>& actions, int views);

}  // namespace stability

#endif
