#ifndef AXISDRAG_WEB_MAP_CANVAS_2D_H
#define AXISDRAG_WEB_MAP_CANVAS_2D_H

#include <string>
#include <vector>

#include "map_canvas.h"

namespace webpage {

// The map's canvas over the 2D context of the page's canvas element with the
// given id. The 2D context keeps a path after fill, stroke and clip, and
// cairo does not; each of those begins a new path here.
class Canvas2d : public decisionMap::Canvas {
public:
    explicit Canvas2d(std::string elementId);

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

    // The element's size in its own pixels.
    int width() const;
    int height() const;
};

}  // namespace webpage

#endif
