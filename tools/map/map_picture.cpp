// The decision map's canvas over a cairo context, and the images and files
// drawn on it.
#include "map_picture.h"

#include <cairo-svg.h>
#include <cairo.h>

#include "tools/pictures/pictures.h"

namespace mapTool {

namespace {

using decisionMap::Canvas;
using decisionMap::Layout;
using decisionMap::LineCap;
using decisionMap::Picture;
using decisionMap::TextAlign;
using decisionMap::TextExtents;

class CairoCanvas final : public Canvas {
public:
    explicit CairoCanvas(cairo_t* cr) : cr_(cr) {}

    void save() override { cairo_save(cr_); }
    void restore() override { cairo_restore(cr_); }
    void translate(double x, double y) override { cairo_translate(cr_, x, y); }
    void scale(double x, double y) override { cairo_scale(cr_, x, y); }

    void newPath() override { cairo_new_path(cr_); }
    void moveTo(double x, double y) override { cairo_move_to(cr_, x, y); }
    void lineTo(double x, double y) override { cairo_line_to(cr_, x, y); }
    // Runs towards increasing angles, arcNegative() towards decreasing ones. With y pointing down,
    // increasing angles turn clockwise on the screen.
    void arc(double x, double y, double radius, double from, double to) override
    {
        cairo_arc(cr_, x, y, radius, from, to);
    }
    void arcNegative(double x, double y, double radius, double from, double to) override
    {
        cairo_arc_negative(cr_, x, y, radius, from, to);
    }
    void closePath() override { cairo_close_path(cr_); }
    void rectangle(double x, double y, double width, double height) override
    {
        cairo_rectangle(cr_, x, y, width, height);
    }

    void setSourceRgb(double r, double g, double b) override { cairo_set_source_rgb(cr_, r, g, b); }
    void setSourceRgba(double r, double g, double b, double alpha) override
    {
        cairo_set_source_rgba(cr_, r, g, b, alpha);
    }
    void setLineWidth(double width) override { cairo_set_line_width(cr_, width); }
    // An empty list passes a count of 0, which makes cairo draw solid lines again.
    void setDash(const std::vector<double>& lengths) override
    {
        cairo_set_dash(cr_, lengths.data(), static_cast<int>(lengths.size()), 0);
    }
    void setLineCap(LineCap cap) override
    {
        switch (cap) {
        case LineCap::Butt: cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT); break;
        }
    }

    void paint() override { cairo_paint(cr_); }
    void fill() override { cairo_fill(cr_); }
    void stroke() override { cairo_stroke(cr_); }
    void clip() override { cairo_clip(cr_); }
    void clipPreserve() override { cairo_clip_preserve(cr_); }

    void selectFont(double size, bool bold) override { pictures::selectFont(cr_, size, bold); }
    TextExtents textExtents(const std::string& text) const override
    {
        cairo_text_extents_t e{};
        cairo_text_extents(cr_, text.c_str(), &e);
        return {e.x_bearing, e.y_bearing, e.width, e.height, e.x_advance};
    }
    void showText(double x, double y, const std::string& text, TextAlign align) override
    {
        const double share = align == TextAlign::Start    ? 0.0
                             : align == TextAlign::Middle ? 0.5
                                                          : 1.0;
        cairo_move_to(cr_, share == 0.0 ? x : x - share * textExtents(text).xAdvance, y);
        cairo_show_text(cr_, text.c_str());
    }

private:
    cairo_t* cr_;
};

void paint(cairo_surface_t* surface, const Picture& picture, const Layout& layout)
{
    cairo_t* cr = cairo_create(surface);
    CairoCanvas canvas(cr);
    decisionMap::paintMap(canvas, picture, layout);
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw driver::Error(std::string("cannot draw the map: ") + cairo_status_to_string(status));
    }
}

}  // namespace

driver::Image renderMap(const Picture& picture, int width)
{
    const Layout layout = decisionMap::layoutFor(width);
    const pictures::Surface surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, layout.width, layout.height),
        cairo_surface_destroy);
    paint(surface.get(), picture, layout);
    return pictures::imageOf(surface.get());
}

void writeMapPng(const std::string& path, const Picture& picture, int width)
{
    pictures::writePng(path, renderMap(picture, width));
}

void writeMapSvg(const std::string& path, const Picture& picture, int width)
{
    const Layout layout = decisionMap::layoutFor(width);
    cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), layout.width, layout.height);
    try {
        paint(surface, picture, layout);
    } catch (...) {
        cairo_surface_destroy(surface);
        throw;
    }
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw driver::Error("cannot write " + path + ": " + cairo_status_to_string(status));
    }
}

}  // namespace mapTool
