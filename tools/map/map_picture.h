#ifndef AXISDRAG_MAP_MAP_PICTURE_H
#define AXISDRAG_MAP_MAP_PICTURE_H

// The decision map drawn with cairo: a ring of drag directions coloured by
// action round the projected axes, the tolerance wedges outside it, the
// overlaps hatched, a title and a legend. Up on the picture is up on the
// program's screen.

#include <string>

#include "decision_map.h"
#include "xdriver.h"

namespace decisionMap {

struct Picture {
    Map map;
    std::string title;     // the view, as describeView names it
    std::string subtitle;  // a smaller second line; may be empty
};

// Where a picture of the given width puts things, pixels from the top-left
// corner with y downward.
struct Layout {
    int width;
    int height;
    double scale;    // width / 500: every length below grows with it
    double centreX;  // the centre of the directions
    double centreY;
    double ringInner;  // the coloured ring of directions, radii
    double ringOuter;
};

Layout layoutFor(int width);

// The colour the ring and the legend give an action.
xdriver::Colour actionColour(MoveCommand command);

// The picture as an image, as a PNG file, as an SVG file. The files throw
// xdriver::Error when they cannot be written.
xdriver::Image renderMap(const Picture& picture, int width);
void writeMapPng(const std::string& path, const Picture& picture, int width);
void writeMapSvg(const std::string& path, const Picture& picture, int width);

}  // namespace decisionMap

#endif
