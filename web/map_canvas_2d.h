#ifndef AXISDRAG_WEB_MAP_CANVAS_2D_H
#define AXISDRAG_WEB_MAP_CANVAS_2D_H

#include <string>
#include <vector>

#include "map_canvas.h"

namespace webpage {

// The map's canvas over a 2D context: of the page's canvas element with the
// given id, or of a canvas of the page's own outside the document (offscreen),
// kept under its name for the next Canvas2d of that name. The 2D context
// keeps a path after fill, stroke and clip, and cairo does not; each of
// those begins a new path here.
//
// The context's colour and font are set only when they change, and text is
// measured once for each font: the 2D context parses every colour and font it
// is given, and measuring lays the text out.
class Canvas2d : public decisionMap::Canvas {
public:
    explicit Canvas2d(const std::string& elementId);

    // An offscreen canvas of the given size in pixels, blank when it is new
    // or its size changed.
    static Canvas2d offscreen(const std::string& name, int width, int height);

    void save() override;
    void restore() override;
    void translate(double x, double y) override;
    void scale(double x, double y) override;
    void newPath() override;
    void moveTo(double x, double y) override;
    void lineTo(double x, double y) override;
    void arc(double x, double y, double radius, double from, double to) override;
    void arcNegative(double x, double y, double radius, double from, double to) override;
    void closePath() override;
    void rectangle(double x, double y, double width, double height) override;
    void setSourceRgb(double r, double g, double b) override;
    void setSourceRgba(double r, double g, double b, double alpha) override;
    void setLineWidth(double width) override;
    void setDash(const std::vector<double>& lengths) override;
    void setLineCap(decisionMap::LineCap cap) override;
    void paint() override;
    void fill() override;
    void stroke() override;
    void clip() override;
    void clipPreserve() override;
    void selectFont(double size, bool bold) override;
    decisionMap::TextExtents textExtents(const std::string& text) const override;
    void showText(double x, double y, const std::string& text) override;

    // Every pixel of source, at the same place, over this canvas whatever
    // its frame and clip.
    void copyFrom(const Canvas2d& source);

    // The canvas's size in its own pixels; 0 without a context.
    int width() const;
    int height() const;

private:
    explicit Canvas2d(int context);

    int context_;  // the context's index in the page's list of them
};

}  // namespace webpage

#endif
