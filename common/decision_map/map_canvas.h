#ifndef AXISDRAG_MAP_MAP_CANVAS_H
#define AXISDRAG_MAP_MAP_CANVAS_H

// What a decision map is drawn on: the operations the map's painter uses, each
// one that cairo and the Canvas 2D API of a web page both have. The cairo
// canvas (map_picture.cpp) makes the tools' PNG and SVG files; a canvas over
// a CanvasRenderingContext2D shows the same drawing in a browser.
//
// The conventions are cairo's. Lengths are in the units of the current frame,
// which starts as the picture's pixels from its top-left corner, y downward.
// Angles are radians from the frame's x axis towards its y axis. A path is
// built, then fill, stroke or clip uses it up; clipPreserve keeps it for what
// follows. Over a 2D context, whose fill(), stroke() and clip() keep their
// path, each of those three begins a new path afterwards.

#include <string>
#include <vector>

namespace decisionMap {

// The family the map's text is set in. The cairo canvas selects it through
// driver::selectFont; a browser asks for "DejaVu Sans", sans-serif.
constexpr const char* kFontFamily = "DejaVu Sans";

// The ends of stroked lines. Butt, the only one the map uses, ends a line
// flat at its end points (the 2D context's lineCap "butt").
enum class LineCap { Butt };

// Which part of a text's advance is set at the point given.
enum class TextAlign { Start, Middle, End };

// Where a piece of text set at a point lies round it, with the point on the
// baseline at the text's start; x to the right, y downward, in the current
// units. A 2D context with textBaseline "alphabetic" measures the same:
//   xBearing = -actualBoundingBoxLeft
//   yBearing = -actualBoundingBoxAscent
//   width    = actualBoundingBoxLeft + actualBoundingBoxRight
//   height   = actualBoundingBoxAscent + actualBoundingBoxDescent
//   xAdvance = width (of measureText's result)
struct TextExtents {
    double xBearing;  // from the point to the left edge of the ink
    double yBearing;  // from the point to the top of the ink, negative above
    double width;     // of the ink
    double height;
    double xAdvance;  // from the point to where text set after it would start
};

class Canvas {
public:
    Canvas() = default;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    virtual ~Canvas() = default;

    // The frame, source, line width, dash, line cap, clip and font; restore
    // brings back what the matching save kept. The path is not part of it.
    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void translate(double x, double y) = 0;
    virtual void scale(double x, double y) = 0;

    virtual void newPath() = 0;
    virtual void moveTo(double x, double y) = 0;
    virtual void lineTo(double x, double y) = 0;
    // A circular arc round (x, y) between two angles, from the first to the
    // second through growing angles (the 2D context's arc with
    // anticlockwise false) or, for arcNegative, through falling ones
    // (anticlockwise true). A line joins it to the current point if there
    // is one.
    virtual void arc(double x, double y, double radius, double from, double to) = 0;
    virtual void arcNegative(double x, double y, double radius, double from, double to) = 0;
    virtual void closePath() = 0;
    virtual void rectangle(double x, double y, double width, double height) = 0;

    // Channels from 0 to 1; alpha 1 is opaque. One source serves filling,
    // stroking, painting and text (the 2D context's fillStyle and
    // strokeStyle both).
    virtual void setSourceRgb(double r, double g, double b) = 0;
    virtual void setSourceRgba(double r, double g, double b, double alpha) = 0;
    virtual void setLineWidth(double width) = 0;
    // Lengths on and off along a stroke, from its start; none for solid.
    virtual void setDash(const std::vector<double>& lengths) = 0;
    virtual void setLineCap(LineCap cap) = 0;

    // The source over everything within the clip, whatever the frame.
    virtual void paint() = 0;
    virtual void fill() = 0;
    virtual void stroke() = 0;
    virtual void clip() = 0;
    virtual void clipPreserve() = 0;

    // kFontFamily at size units (the 2D context's font "<size>px"), bold or
    // regular.
    virtual void selectFont(double size, bool bold) = 0;
    virtual TextExtents textExtents(const std::string& text) const = 0;
    // Text in the source colour on the baseline through (x, y), with its
    // start, its middle or its end at x by its advance (the 2D context's
    // textAlign "left", "center", "right"). Cairo then leaves the current
    // point where text set after it would start; the 2D context leaves the
    // path alone.
    virtual void showText(double x, double y, const std::string& text, TextAlign align) = 0;
};

}  // namespace decisionMap

#endif
