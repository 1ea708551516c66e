#ifndef AXISDRAG_MAP_MAP_PEN_H
#define AXISDRAG_MAP_MAP_PEN_H

// What the map's painter and its legend draw with: a canvas at a layout's
// scale, with text set in the palette's colours, wrapped text, the ring's
// frame, pieces of the ring and the overlaps' hatching.

#include <optional>
#include <string>

#include "common/colour.h"
#include "decision_map.h"
#include "map_canvas.h"
#include "map_layout.h"

namespace decisionMap {

// "+X" along an axis, "−X" against it (with the minus sign, U+2212), "?"
// for no axis: what the ring and the legend's swatches are labelled with.
std::string shortName(const Map& map, MoveCommand command);

// Whether the command moves against one of the map's axes.
bool isAgainst(const Map& map, MoveCommand command);

// A box in a frame with y upward.
struct Box {
    double left;
    double bottom;
    double right;
    double top;
};

class Pen {
public:
    Pen(Canvas& canvas, const Layout& layout) : canvas_(canvas), l_(layout), k_(layout.scale) {}

protected:
    void setColour(common::Colour c);

    // Text with its start, middle or end at x and its baseline at y.
    void text(const std::string& s, double x, double y, double size, bool bold, common::Colour c,
              TextAlign align = TextAlign::Start);

    // Text centred, both ways, on a point.
    void centredText(const std::string& s, double x, double y, double size, bool bold,
                     common::Colour c);

    // Enters the frame of the directions: origin at the centre, y upward.
    void enterRingFrame();

    void leave();

    // A piece of a ring between two directions, as the current path; the
    // ring of the map's actions unless other radii are given.
    void sectorPath(double start, double end);
    void sectorPath(double start, double end, double inner, double outer);

    // Lines x - y = c over the square of the given side from (x, y), in the
    // current frame; the caller clips them. Given a box the clip lies in,
    // the lines that pass the box by more than their width and a pixel are
    // left out.
    void hatchLines(double x, double y, double side, std::optional<Box> within = std::nullopt);

    // A name in bold and the words that explain it from x on, wrapped at
    // the right-hand margin onto lines that start at indent; gives the last
    // line's baseline.
    double flow(const std::string& name, const std::string& words, double x, double y,
                double indent);

    Canvas& canvas_;
    Layout l_;
    double k_;
};

}  // namespace decisionMap

#endif
