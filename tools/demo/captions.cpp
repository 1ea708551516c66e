#include "captions.h"

#include <cairo.h>

#include <cmath>
#include <memory>

#include "tools/pictures/pictures.h"

namespace demo {

namespace {

// The tools' font, at the size at which text fits the width, at most size.
void fitText(cairo_t* g, const std::string& text, double size, double width, bool bold)
{
    pictures::selectFont(g, size, bold);
    cairo_text_extents_t extents{};
    cairo_text_extents(g, text.c_str(), &extents);
    if (extents.x_advance > width) {
        cairo_set_font_size(g, size * width / extents.x_advance);
    }
}

// The drag's direction, 28 pixels long whatever its length; screen y is
// downward, the drag's upward.
void drawArrow(cairo_t* g, double cx, double cy, const Drag& d)
{
    const double length = std::hypot(d.dx, d.dy);
    // A drag of no length has no direction, and dividing by it would fail.
    if (length == 0.0) {
        return;
    }
    const double ux = d.dx / length;
    // A drag of (3, 4) gives the unit vector (0.6, -0.8), so the tip lies 8.4 right of the centre
    // and 11.2 above it.
    const double uy = -d.dy / length;
    constexpr double kHalf = 14.0;
    constexpr double kHead = 6.0;
    const double tipX = cx + ux * kHalf;
    const double tipY = cy + uy * kHalf;
    cairo_set_source_rgb(g, 1.0, 0.85, 0.2);
    cairo_set_line_width(g, 2.5);
    cairo_set_line_cap(g, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(g, cx - ux * kHalf, cy - uy * kHalf);
    // The shaft stops 3 pixels short of the tip, so its round end stays hidden inside the head.
    cairo_line_to(g, tipX - ux * kHead * 0.5, tipY - uy * kHead * 0.5);
    cairo_stroke(g);
    cairo_move_to(g, tipX, tipY);
    // The head's back corners lie 9.6 pixels behind the tip and 6 to either side of the shaft.
    cairo_line_to(g, tipX - ux * kHead * 1.6 - uy * kHead, tipY - uy * kHead * 1.6 + ux * kHead);
    cairo_line_to(g, tipX - ux * kHead * 1.6 + uy * kHead, tipY - uy * kHead * 1.6 - ux * kHead);
    cairo_close_path(g);
    cairo_fill(g);
}

}  // namespace

driver::Image captioned(const driver::Image& picture, const std::string& title,
                        const std::string& detail, const std::optional<Drag>& drag)
{
    const int width = picture.width;
    const pictures::Surface surface =
        pictures::surfaceOf(picture, picture.height + kCaptionStripHeight);

    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                                cairo_destroy);
    cairo_t* g = cr.get();
    const double top = picture.height;
    cairo_set_source_rgb(g, 0.16, 0.16, 0.18);
    cairo_rectangle(g, 0, top, width, kCaptionStripHeight);
    cairo_fill(g);
    cairo_set_source_rgb(g, 0.35, 0.35, 0.4);
    cairo_rectangle(g, 0, top, width, 1);
    cairo_fill(g);

    const double textWidth = width - (drag ? 44.0 : 12.0);
    fitText(g, title, 14.0, textWidth, true);
    cairo_set_source_rgb(g, 1.0, 1.0, 1.0);
    cairo_move_to(g, 7, top + 17);
    cairo_show_text(g, title.c_str());

    fitText(g, detail, 11.0, textWidth, false);
    cairo_set_source_rgb(g, 0.78, 0.78, 0.82);
    cairo_move_to(g, 7, top + 33);
    cairo_show_text(g, detail.c_str());

    if (drag) {
        drawArrow(g, width - 22.0, top + kCaptionStripHeight / 2.0, *drag);
    }
    return pictures::imageOf(surface.get());
}

}  // namespace demo
