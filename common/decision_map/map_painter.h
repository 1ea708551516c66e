#ifndef AXISDRAG_MAP_MAP_PAINTER_H
#define AXISDRAG_MAP_MAP_PAINTER_H

// The decision map as a picture: a ring of drag directions coloured by
// action round the projected axes, the tolerance wedges outside it, the
// overlaps hatched, a title and a legend. Up on the picture is up on the
// program's screen. It is drawn on a Canvas, so it needs neither cairo nor X.
// Where it puts things is map_layout.h's, its colours map_palette.h's, its
// legend map_legend.h's.

#include <optional>
#include <string>
#include <vector>

#include "decision_map.h"
#include "map_canvas.h"
#include "map_comparison.h"
#include "map_layout.h"
#include "map_palette.h"

namespace decisionMap {

// The direction of one drag step (radians, as the map's directions), the
// action the program gave it and, on a picture with a comparison, the action
// the compared rule gives the same step.
struct StepMark {
    double angle;
    MoveCommand command;
    MoveCommand other = kMoveNone;
};

// Another rule's map of the same view, drawn as a second ring inside the
// first, with a dark band between the rings where the two differ.
struct Comparison {
    Map map;
    std::vector<Disagreement> differences;
};

struct Picture {
    Map map;
    std::string title;     // the view, as describeView names it
    std::string subtitle;  // a smaller second line; may be empty
    // Drag steps taken in this view, the newest last: each a pointer outside
    // the ring in its action's colour, the newest the largest.
    std::vector<StepMark> marks{};
    std::optional<Comparison> comparison{};
};

// Draws the whole picture, background first, over the layout's width and
// height of a canvas in its starting frame: paintBackdrop, then paintView.
void paintMap(Canvas& canvas, const Picture& picture, const Layout& layout);

// What stays while the view turns, background included: the subtitle, the
// degree labels and the legend. It depends on the picture only as far as
// sameBackdrop tells pictures apart.
void paintBackdrop(Canvas& canvas, const Picture& picture, const Layout& layout);

// The rest, over a backdrop: the title, the ring of actions, the overlaps,
// the wedges, the axes and the marks.
void paintView(Canvas& canvas, const Picture& picture, const Layout& layout);

// Whether two pictures of one layout have the same backdrop.
bool sameBackdrop(const Picture& a, const Picture& b);

}  // namespace decisionMap

#endif
